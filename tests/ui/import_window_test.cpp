// The Import window in the program's windows: opened from the Work menu or the wizard, it
// shows the plan of the chosen manuscript, lets the writer rename, merge and split
// chapters, and makes the work that the main window then opens. A refused import writes
// nothing.
#include "import/manuscript_plan.h"
#include "model/work_engine.h"
#include "platform/whole_work_lock.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "support/widgets.h"
#include "ui/common/object_names.h"
#include "ui/work/import_window.h"
#include "words/documents/document_words.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qn {

using namespace object_names;
namespace names = object_names::own::import_window;

namespace {

namespace fs = std::filesystem;
using test::Find;

const std::string kManuscript = std::string(QN_TEST_FIXTURES) + "/import/headings.lo.docx";

struct Importing {
    test::ProgramFixture program;
    ImportWindow& window = Find<ImportWindow>(program.main, names::kWindow);

    test::ScriptedUserDialogs& dialogs() { return program.app.dialogs; }
    QTableWidget& Table() { return Find<QTableWidget>(window, names::kChapterTable); }
    QPushButton& ImportButton() { return Find<QPushButton>(window, names::kImportButton); }
    QLineEdit& WorkFile() { return Find<QLineEdit>(window, names::kWorkFileEdit); }
    QLabel& Reason() { return Find<QLabel>(window, names::kReasonLabel); }

    void Open()
    {
        program.Menu(own::main_window::kImportItem);
        if (!window.isVisible()) qFatal("the Import window did not open");
    }

    // Waits until the files are read or cut: the window does that on a worker.
    void Settle()
    {
        if (!QTest::qWaitFor([&] { return !window.IsBusy(); }, 60000)) qFatal("the Import window stays busy");
    }

    // Choose… with `file` picked in the file dialog, and its plan read.
    void Choose(const std::string& file)
    {
        dialogs().QueueFileName(file);
        test::Click(window, names::kChooseButton);
        Settle();
    }

    QStringList Column(int column)
    {
        QStringList cells;
        for (int row = 0; row < Table().rowCount(); ++row) cells << Table().item(row, column)->text();
        return cells;
    }

    std::vector<std::string> WorksFolder()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(program.app.settings.worksPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

class ImportWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The plan of the chosen file is listed; a rename and a merge are what the work gets,
    // Return imports, and the main window then shows the new work.
    void RenamedAndMergedChaptersMakeTheWork()
    {
        Importing f;
        f.Open();
        // Nothing to import yet: the button is off and the window says why.
        QVERIFY(!f.ImportButton().isEnabled());
        QVERIFY(f.Reason().isVisible() && !f.Reason().text().isEmpty());

        const ManuscriptPlan plan = PlanManuscript({kManuscript});
        QVERIFY(plan.chapters.size() >= 3);
        f.Choose(kManuscript);
        QCOMPARE(f.Table().rowCount(), static_cast<int>(plan.chapters.size()));
        QCOMPARE(f.Column(0).first(), QString::fromStdString(plan.chapters[0].name));
        QCOMPARE(f.Column(2).first(), QString::number(plan.chapters[0].words));
        QCOMPARE(f.WorkFile().text(), QStringLiteral("headings.lo.qnd"));
        QVERIFY(f.ImportButton().isEnabled());
        QVERIFY2(test::ClashingMnemonics(f.window).isEmpty(), qPrintable(test::ClashingMnemonics(f.window).join("; ")));

        // Chapter 1 renamed; chapter 2 takes in chapter 3 under its own name.
        f.Table().item(0, 0)->setText("The Beginning");
        f.Table().selectRow(1);
        auto& merge = Find<QPushButton>(f.window, names::kMergeButton);
        QVERIFY(merge.isEnabled());
        merge.click();
        QCOMPARE(f.Table().rowCount(), static_cast<int>(plan.chapters.size()) - 1);
        QCOMPARE(f.Column(0)[1], QString::fromStdString(plan.chapters[1].name));
        const std::int64_t mergedWords = plan.chapters[1].words + plan.chapters[2].headingWords + plan.chapters[2].words;
        QCOMPARE(f.Column(2)[1], QString::number(mergedWords));
        // The last chapter has none after it.
        f.Table().selectRow(f.Table().rowCount() - 1);
        QVERIFY(!merge.isEnabled());

        QTest::keyClick(&f.WorkFile(), Qt::Key_Return);
        f.Settle();
        QVERIFY(f.dialogs().Errors().empty());
        QVERIFY(!f.window.isVisible());
        const WorkSession& session = f.program.app.session;
        QVERIFY(session.HasWork());
        QCOMPARE(session.workFilePath(), f.program.Works("headings.lo.qnd"));
        QVERIFY(f.program.main.windowTitle().startsWith("headings.lo"));
        const _engine& work = session.work();
        QCOMPARE(static_cast<std::size_t>(work.chapters.count()), plan.chapters.size() - 1);
        const ChapterRecord* first = work.chapters.first();
        QCOMPARE(QString::fromStdString(first->name.str()), QStringLiteral("The Beginning"));
        const ChapterRecord* second = first->next.get();
        QCOMPARE(second->name.str(), plan.chapters[1].name);
        // The merged chapter's snapshot holds both chapters' text, the second heading's
        // words among it.
        const std::string folder = f.program.Works(work.dataFolder.str() + "/chpt" + std::to_string(second->id));
        const WordCount words = CountDocumentFileWords(folder + "/1.docx");
        QVERIFY2(words.known(), words.reason.c_str());
        QCOMPARE(*words.words, mergedWords);
    }

    // The plan is read again when the rule or the separators change; Escape closes.
    void RuleAndSeparatorsChangeThePlan()
    {
        Importing f;
        f.Open();
        f.Choose(kManuscript);
        QVERIFY(f.Table().rowCount() >= 3);
        // A new plan starts at its first chapter: Split is at hand from the keyboard.
        QCOMPARE(f.Table().currentRow(), 0);
        QVERIFY(Find<QPushButton>(f.window, names::kSplitButton).isEnabled());
        Find<QComboBox>(f.window, names::kRuleBox).setCurrentIndex(4);  // one chapter per file
        f.Settle();
        QCOMPARE(f.Table().rowCount(), 1);

        f.Choose(std::string(QN_TEST_FIXTURES) + "/import/separators.txt");
        QCOMPARE(f.Column(3), QStringList {"8"});
        auto& separators = Find<QLineEdit>(f.window, names::kSeparatorsEdit);
        QTest::keyClicks(&separators, "***");
        QTRY_COMPARE(f.Column(3), QStringList {"3"});

        QTest::keyClick(&f.Table(), Qt::Key_Escape);
        QVERIFY(!f.window.isVisible());
        QVERIFY(!f.program.app.session.HasWork());
    }

    // A refused import (the work file exists) is told, writes nothing and leaves the
    // window open with its plan.
    void RefusedImportWritesNothing()
    {
        Importing f;
        test::WriteFile(f.program.Works("headings.lo.qnd"), "the writer's own file");
        const std::vector<std::string> before = f.WorksFolder();
        f.Open();
        f.Choose(kManuscript);
        f.ImportButton().click();
        f.Settle();
        QCOMPARE(f.dialogs().Errors().size(), std::size_t {1});
        QCOMPARE(f.WorksFolder(), before);
        QCOMPARE(test::ReadFile(f.program.Works("headings.lo.qnd")), std::string("the writer's own file"));
        QVERIFY(f.window.isVisible());
        QVERIFY(f.Table().rowCount() >= 3);
        QVERIFY(!f.program.app.session.HasWork());

        // A file the plan cannot be read from is told, and nothing can be imported.
        test::WriteFile(f.program.Works("notes.pdf"), "%PDF-1.4");
        f.Choose(f.program.Works("notes.pdf"));
        QCOMPARE(f.dialogs().Errors().size(), std::size_t {2});
        QCOMPARE(f.Table().rowCount(), 0);
        QVERIFY(!f.ImportButton().isEnabled());
        QVERIFY(f.Reason().text().contains("notes.pdf"));
    }

    // An import waiting for another run's hold on the folder shows its progress window; the
    // Import window cannot be closed meanwhile, and Cancel there writes nothing and leaves
    // the window with its plan, to import once the folder is free.
    void CancelledImportWritesNothing()
    {
        Importing f;
        f.Open();
        f.Choose(kManuscript);
        const std::vector<std::string> before = f.WorksFolder();
        const std::string tmp = f.program.app.settings.userPath + "/tmp";
        auto held = std::make_unique<WholeWorkLock>(f.program.app.settings.userPath, LockWaiting {false, {}, {}});
        f.ImportButton().click();
        QProgressDialog* progress = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                progress = f.window.findChild<QProgressDialog*>(object_names::own::progress::kWindow);
                return progress != nullptr && progress->isVisible();
            },
            10000));
        f.window.close();
        QVERIFY(f.window.isVisible());
        QTest::keyClick(progress, Qt::Key_Escape);
        f.Settle();
        QVERIFY(f.dialogs().Errors().empty());
        QCOMPARE(f.WorksFolder(), before);
        QVERIFY(!fs::exists(tmp) || fs::is_empty(tmp));
        QVERIFY(f.window.isVisible());
        QVERIFY(f.Table().rowCount() >= 3);
        QVERIFY(f.ImportButton().isEnabled());

        held.reset();
        f.ImportButton().click();
        f.Settle();
        QVERIFY(f.dialogs().Errors().empty());
        QVERIFY(!f.window.isVisible());
        QVERIFY(f.program.app.session.HasWork());
    }

    // Split… offers the chapter's paragraphs, chosen by keyboard; the new chapter begins at
    // the one chosen, named by its first words, and the work gets both with their words.
    void SplitChapterMakesTwoInTheWork()
    {
        Importing f;
        f.Open();
        const std::string manuscript = std::string(QN_TEST_FIXTURES) + "/import/separators.txt";
        f.Choose(manuscript);
        QCOMPARE(f.Column(3), QStringList {"8"});
        f.Table().selectRow(0);
        auto& split = Find<QPushButton>(f.window, names::kSplitButton);
        QVERIFY(split.isEnabled());
        split.click();
        f.Settle();
        auto& chooser = Find<QDialog>(f.window, names::kSplitWindow);
        QVERIFY(chooser.isVisible());
        auto& list = Find<QListWidget>(chooser, names::kSplitList);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&list));
        QCOMPARE(list.currentItem()->text(), QStringLiteral("The second scene follows."));
        QTest::keyClicks(&list, "The fourth");
        QCOMPARE(list.currentItem()->text(), QStringLiteral("The fourth scene begins."));
        QTest::keyClick(&list, Qt::Key_Return);
        QTRY_VERIFY(!chooser.isVisible());

        QCOMPARE(f.Column(0)[1], QStringLiteral("The fourth scene begins. The fifth scene has"));
        QCOMPARE(f.Column(3), (QStringList {"3", "5"}));
        const std::int64_t words = PlanManuscript({manuscript}).words;
        QCOMPARE(f.Column(2)[0].toLongLong() + f.Column(2)[1].toLongLong(), words);

        QTest::keyClick(&f.WorkFile(), Qt::Key_Return);
        f.Settle();
        QVERIFY(f.dialogs().Errors().empty());
        const _engine& work = f.program.app.session.work();
        QCOMPARE(work.chapters.count(), 2);
        QCOMPARE(work.scenes.count(), 8);
        std::int64_t written = 0;
        for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
            const WordCount count = CountDocumentFileWords(
                f.program.Works(work.dataFolder.str() + "/chpt" + std::to_string(chapter->id) + "/1.txt"));
            QVERIFY2(count.known(), count.reason.c_str());
            written += *count.words;
        }
        QCOMPARE(written, words);
    }

    // The wizard's first page offers the import: the wizard closes and the Import window
    // opens in its place.
    void WizardHandsOverToTheImport()
    {
        Importing f;
        QVERIFY(test::OnModal(
            [&](QWidget& modal) {
                QCOMPARE(modal.objectName(), QString(wizard::kWindow));
                test::Click(modal, wizard::kImportButton);
            },
            [&] { f.program.Menu(main_window::kNewWithWizardItem); }));
        QVERIFY(!Find<QWidget>(f.program.main, wizard::kWindow).isVisible());
        QVERIFY(f.window.isVisible());
        QVERIFY(!f.program.app.session.HasWork());
    }

    // The Documents choice makes a Markdown manuscript's chapters Word documents holding
    // the planned words; the files' own format is the first, and chosen at first and each
    // time the window opens.
    void ChosenDocumentFormatMakesTheChapters()
    {
        Importing f;
        f.Open();
        const std::string markdown = std::string(QN_TEST_FIXTURES) + "/import/headings.md";
        f.Choose(markdown);
        auto& format = Find<QComboBox>(f.window, names::kFormatBox);
        QCOMPARE(format.currentIndex(), 0);
        format.setCurrentIndex(format.findData(static_cast<int>(DocumentFormat::kDocx)));
        f.ImportButton().click();
        f.Settle();
        QVERIFY(f.dialogs().Errors().empty());
        const _engine& work = f.program.app.session.work();
        const ManuscriptPlan plan = PlanManuscript({markdown});
        QCOMPARE(static_cast<std::size_t>(work.chapters.count()), plan.chapters.size());
        std::size_t i = 0;
        for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get(), ++i) {
            const std::string folder = f.program.Works(work.dataFolder.str() + "/chpt" + std::to_string(chapter->id));
            const WordCount words = CountDocumentFileWords(folder + "/1.docx");
            QVERIFY2(words.known(), words.reason.c_str());
            QCOMPARE(*words.words, plan.chapters[i].words);
        }

        // Opened again, the window has the files' own format chosen, as at first.
        f.Open();
        QCOMPARE(format.currentIndex(), 0);
    }

    // The open work's unsaved changes are asked about first; Cancel leaves the window shut.
    void UnsavedChangesAreAskedAboutFirst()
    {
        Importing f;
        f.program.app.OpenWork([](_engine& work) { test::AddChapter(work, "Kept"); });
        f.program.app.session.Edit([](_engine& work) { work.shortDescription = "changed"; });
        f.dialogs().QueueAnswer(UserDialogs::Answer::kCancel);
        f.program.Menu(own::main_window::kImportItem);
        QCOMPARE(f.dialogs().Questions().size(), std::size_t {1});
        QVERIFY(!f.window.isVisible());
    }
};

}  // namespace

}  // namespace qn

QTEST_MAIN(qn::ImportWindowTest)
#include "import_window_test.moc"
