#include "platform/qt_user_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qn {

namespace {

template <class Widget>
Widget& Find(const QObject& window, const char* name)
{
    auto* widget = window.findChild<Widget*>(name);
    if (widget == nullptr) qFatal("no %s", name);
    return *widget;
}

// Answers the question `ask` puts up with `key`, after noting its default button.
QMessageBox::StandardButton DefaultButtonWhileAnswering(int key, const std::function<void()>& ask)
{
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) qFatal("no question came up");
        defaultButton = box->standardButton(box->defaultButton());
        if (box->textFormat() != Qt::PlainText) qFatal("a question shown as markup");
        if (key == Qt::Key_Return)
            box->defaultButton()->click();
        else
            QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
    ask();
    return defaultButton;
}

}  // namespace

// A question that guards the writer's data defaults to its safe answer, and Escape or
// Return without a choice never loses anything.
class QtUserDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void yesNoDefaultsToNoAndEscapeIsNo()
    {
        QtUserDialogs dialogs;
        bool answer = true;
        QCOMPARE(DefaultButtonWhileAnswering(Qt::Key_Escape, [&] { answer = dialogs.AskYesNo("Really remove?"); }),
                 QMessageBox::No);
        QVERIFY(!answer);
        answer = true;
        DefaultButtonWhileAnswering(Qt::Key_Return, [&] { answer = dialogs.AskYesNo("Really remove?"); });
        QVERIFY(!answer);
    }

    // Yes/No/Cancel and Save/Discard/Cancel: Cancel is the default and what Escape answers.
    void threeWayQuestionsDefaultToCancelAndEscapeIsCancel()
    {
        QtUserDialogs dialogs;
        using Ask = UserDialogs::Answer (QtUserDialogs::*)(const std::string&);
        for (const Ask ask : {&QtUserDialogs::AskYesNoCancel, &QtUserDialogs::AskSaveDiscardCancel}) {
            for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
                UserDialogs::Answer answer = UserDialogs::Answer::kYes;
                // A name from a file is shown as it is written, never as markup.
                const auto question = [&] { answer = (dialogs.*ask)("Work <b>x</b> not saved. Save?"); };
                QCOMPARE(DefaultButtonWhileAnswering(key, question), QMessageBox::Cancel);
                QCOMPARE(answer, UserDialogs::Answer::kCancel);
            }
        }
    }

    void aCaptionedQuestionShowsItsCaptionAndDefaultsToNo()
    {
        QtUserDialogs dialogs;
        QString caption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) qFatal("no question came up");
            caption = box->windowTitle();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(!dialogs.AskYesNoTitled("Work already exists", "Existing files will be replaced!"));
        QCOMPARE(caption, QString("Work already exists"));
    }

    // Over the splash, which stays on top of other windows, a message box stays on top too
    // and belongs to it, so that nothing hides it while start-up waits for OK.
    void aMessageOverAWindowThatStaysOnTopStaysOnTopToo()
    {
        for (const bool onTop : {true, false}) {
            QWidget owner(nullptr, onTop ? Qt::SplashScreen | Qt::WindowStaysOnTopHint : Qt::Window);
            owner.show();
            QtUserDialogs dialogs(&owner);
            bool boxOnTop = !onTop;
            QWidget* boxParent = nullptr;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) qFatal("no message came up");
                boxOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                boxParent = box->parentWidget();
                box->defaultButton()->click();
            });
            dialogs.ShowError("Error: unable to load configuration from \"qnest.cfg\" file!");
            QCOMPARE(boxOnTop, onTop);
            QCOMPARE(boxParent, &owner);
        }
    }

    // A save dialog renews the program's own kind of file without a question, and asks
    // before it replaces anything else; No goes back to the dialog.
    void aSaveDialogAsksOnlyBeforeReplacingAFileOfAnotherKind()
    {
        QTemporaryDir folder;
        const QString backup = folder.filePath("saga.qnb");
        const QString notes = folder.filePath("notes.odt");
        for (const QString& file : {backup, notes}) {
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        QtUserDialogs dialogs;
        const UserDialogs::FileRequest request {"Backup work to file", folder.path().toStdString(), "",
                                                "Quillnest backup [*.qnb] (*.qnb)", "qnb"};
        const struct {
            QString chosen;
            std::vector<QMessageBox::StandardButton> answers;  // to the questions, in order
            std::optional<std::string> result;
        } cases[] = {
            {backup, {}, backup.toStdString()},
            {folder.filePath("new.qnb"), {}, folder.filePath("new.qnb").toStdString()},
            {notes, {QMessageBox::Yes}, notes.toStdString()},
            {notes, {QMessageBox::No}, std::nullopt},  // back in the dialog, which is then cancelled
        };
        for (const auto& c : cases) {
            std::vector<QString> seen;
            std::size_t answered = 0;
            int dialogsShown = 0;
            QFileDialog* handled = nullptr;  // the dialog already answered, until it closes
            QTimer driver;
            QObject::connect(&driver, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                    if (files == handled) return;
                    handled = files;
                    seen.push_back("dialog");
                    if (++dialogsShown > 1) {
                        files->reject();
                        return;
                    }
                    // Typed as a person types it, then accepted as by the Save button.
                    Find<QLineEdit>(*files, "fileNameEdit").setText(c.chosen);
                    static_cast<QDialog*>(files)->accept();
                } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    seen.push_back(box->text());
                    handled = nullptr;  // the next dialog is another one, also at the same address
                    box->button(c.answers.at(answered++))->click();
                }
            });
            driver.start(10);
            const auto chosen = dialogs.SaveFileName(request);
            QVERIFY2(chosen == c.result, qPrintable(c.chosen + " gave " + QString::fromStdString(chosen.value_or("nothing"))));
            QCOMPARE(answered, c.answers.size());
            if (!c.answers.empty())
                QCOMPARE(seen.at(1), QString("notes.odt already exists.\nDo you want to replace it?"));
        }
    }
};

}  // namespace qn

QTEST_MAIN(qn::QtUserDialogsTest)
#include "qt_user_dialogs_test.moc"
