#include "platform/qt_user_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace qn {

namespace {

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

    void yesNoCancelDefaultsToCancelAndEscapeIsCancel()
    {
        QtUserDialogs dialogs;
        for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
            UserDialogs::Answer answer = UserDialogs::Answer::kYes;
            // A name from a file is shown as it is written, never as markup.
            const auto ask = [&] { answer = dialogs.AskYesNoCancel("Work <b>x</b> not saved. Save?"); };
            QCOMPARE(DefaultButtonWhileAnswering(key, ask), QMessageBox::Cancel);
            QCOMPARE(answer, UserDialogs::Answer::kCancel);
        }
    }
};

}  // namespace qn

QTEST_MAIN(qn::QtUserDialogsTest)
#include "qt_user_dialogs_test.moc"
