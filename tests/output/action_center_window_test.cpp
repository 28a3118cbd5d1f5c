// The Action center in the program's own windows: opened from the Actions menu and its
// button, its scope rules, every action through its Run button with the dialogs scripted,
// the printer set-up, and long actions running off the GUI thread with a progress window.
#include "output/action_center_window.h"
#include "platform/whole_work_lock.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "support/saved_work.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qn {

namespace {

namespace fs = std::filesystem;
using Program = test::ProgramFixture;
using test::Click;
using test::Find;
using Kind = test::ScriptedUserDialogs::Kind;

const std::string kScopeMessage = "At least one object from scope section must be selected!";

// Every file under `folder` with its content, by relative path; folders as "<folder>".
std::map<std::string, std::string> Tree(const std::string& folder)
{
    std::map<std::string, std::string> tree;
    if (!fs::exists(folder)) return tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        tree[fs::relative(entry.path(), folder).string()] =
            entry.is_directory() ? "<folder>" : test::ReadFile(entry.path().string());
    return tree;
}

struct ActionCenter {
    Program program;
    ActionCenterWindow& window = Find<ActionCenterWindow>(program.main, "Form12");
    QComboBox& actions = Find<QComboBox>(window, "ComboBox1");
    QGroupBox& scope = Find<QGroupBox>(window, "CheckGroup1");
    QSignalSpy finished {&window, &ActionCenterWindow::runFinished};

    test::ScriptedUserDialogs& dialogs() { return program.app.dialogs; }
    QCheckBox& ScopeBox(int index)
    {
        return Find<QCheckBox>(window, QString("CheckGroup1Item%1").arg(index).toUtf8().constData());
    }

    // "Tide" on disk and open, with managed chapters whose texts are "text of <name>".
    void OpenWork(const std::string& name, std::vector<std::string> chapters, const std::string& file)
    {
        _engine work;
        work.NewWork();
        work.workName = name;
        work.dataFolder = "data_" + name;
        work.editingManagement = true;
        for (const std::string& chapter : chapters) test::AddChapter(work, chapter).snapshotCount = 1;
        test::AddIdea(work, "Moon pulls");
        program.SaveAndOpen(work, file);
        int id = 0;
        for (const std::string& chapter : chapters)
            test::WriteFile(program.Works(work.dataFolder.str() + "/chpt" + std::to_string(++id) + "/1.txt"),
                            "text of " + chapter + "\n");
        QVERIFY(program.app.session.HasWork());
        // The goals file's history is written once the work is counted; not during an action.
        program.WaitForWordCounts();
    }

    // Runs the chosen action and waits until it has ended; true when the window closed.
    bool Run()
    {
        const int before = finished.count();
        Click(window, "Button3");
        if (!QTest::qWaitFor([&] { return finished.count() > before; }, 60000)) qFatal("the action did not end");
        return finished.last().at(0).toBool();
    }

    void Open(const char* item, int expectedAction)
    {
        program.Menu(item);
        if (!window.isVisible() || actions.currentIndex() != expectedAction) qFatal("%s did not open its action", item);
    }
};

}  // namespace

class ActionCenterWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theActionsMenuAndTheButtonOpenTheWindowOnTheirAction()
    {
        ActionCenter f;
        // With no work open only the restore and the printer set-up are reachable.
        for (const char* item : {"MenuItem19", "MenuItem20", "MenuItem21", "MenuItem23"})
            QVERIFY2(!Find<QAction>(f.program.main, item).isEnabled(), item);
        QVERIFY(!Find<QToolButton>(f.program.main, "SpeedButton6").isEnabled());
        QVERIFY(Find<QAction>(f.program.main, "MenuItem22").isEnabled());
        QVERIFY(Find<QAction>(f.program.main, "MenuItem17").isEnabled());
        f.Open("MenuItem22", ActionCenterWindow::kRestore);
        QVERIFY(!f.actions.isEnabled());
        QVERIFY(!f.scope.isEnabled());
        QVERIFY(!f.window.isModal());
        QCOMPARE(f.window.windowTitle(), QString("Action center"));
        Click(f.window, "Button2");
        QVERIFY(!f.window.isVisible());

        f.OpenWork("Tide", {"Ebb"}, "tide.qnd");
        const struct {
            const char* item;
            int action;
            bool scope;
        } items[] = {{"MenuItem19", 0, true}, {"MenuItem20", 1, true}, {"MenuItem21", 2, false},
                     {"MenuItem22", 3, false}, {"MenuItem23", 4, false}};
        for (const auto& item : items) {
            f.Open(item.item, item.action);
            QVERIFY2(f.actions.isEnabled(), item.item);
            QCOMPARE(f.scope.isEnabled(), item.scope);
        }
        f.program.Button("SpeedButton6");
        QCOMPARE(f.actions.currentIndex(), int(ActionCenterWindow::kExport));
        QStringList entries;
        for (int i = 0; i < f.actions.count(); ++i) entries << f.actions.itemText(i);
        QCOMPARE(entries, QStringList({"Export to TXT file", "Print [text]", "BackUp work", "Restore work",
                                       "Completize work"}));

        // Picking another action in the list follows the same scope rule.
        f.actions.setCurrentIndex(ActionCenterWindow::kBackup);
        QVERIFY(!f.scope.isEnabled());
        f.actions.setCurrentIndex(ActionCenterWindow::kPrint);
        QVERIFY(f.scope.isEnabled());

        // Closing the work while the window is open leaves it on the restore only.
        f.program.Menu("MenuItem40");
        QCOMPARE(f.actions.currentIndex(), int(ActionCenterWindow::kRestore));
        QVERIFY(!f.actions.isEnabled());
    }

    void exportAndPrintNeedAScopeTheOthersIgnoreIt()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb"}, "tide.qnd");
        for (const char* item : {"MenuItem19", "MenuItem20"}) {
            f.Open(item, item == std::string("MenuItem19") ? 0 : 1);
            f.dialogs().Clear();
            QVERIFY(!f.Run());
            QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({kScopeMessage}));
            QCOMPARE(f.dialogs().log().size(), std::size_t(1));  // no file dialog
            QVERIFY(f.window.isVisible());
        }

        // The ticks stay through another action and through closing the window.
        f.ScopeBox(3).setChecked(true);
        f.Open("MenuItem21", ActionCenterWindow::kBackup);
        QVERIFY(f.ScopeBox(3).isChecked());
        f.dialogs().Clear();
        f.dialogs().QueueFileName(std::nullopt);  // the backup runs without ticks; cancelled
        QVERIFY(!f.Run());
        QCOMPARE(f.dialogs().Texts(Kind::SaveFile), std::vector<std::string>({"Backup work to file"}));
        QVERIFY(f.window.isVisible());
        Click(f.window, "Button2");
        f.Open("MenuItem19", ActionCenterWindow::kExport);
        QVERIFY(f.ScopeBox(3).isChecked());
        QVERIFY(!f.ScopeBox(0).isChecked());
    }

    void exportWritesTheTickedSections()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb"}, "tide.qnd");
        f.Open("MenuItem19", ActionCenterWindow::kExport);
        f.ScopeBox(3).setChecked(true);
        f.dialogs().QueueFileName(std::nullopt);
        QVERIFY(!f.Run());  // a cancelled dialog keeps the window open
        QVERIFY(f.window.isVisible());

        const std::string file = f.program.Works("tide.txt");
        f.dialogs().Clear();
        f.dialogs().QueueFileName(file);
        QVERIFY(f.Run());
        QVERIFY(!f.window.isVisible());
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Information exported to TXT file."}));
        const std::string text = test::ReadFile(file);
        QVERIFY2(text.find("Moon pulls") != std::string::npos, text.c_str());
        QVERIFY2(text.find("Ebb") == std::string::npos, text.c_str());  // chapters not ticked
    }

    void backupAndRestoreThroughTheWindow()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb", "Flood"}, "tide.qnd");
        const std::string backup = f.program.Works("tide.qnb");
        f.Open("MenuItem21", ActionCenterWindow::kBackup);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(backup);
        QVERIFY(f.Run());
        QVERIFY(!f.window.isVisible());
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Work backup complete."}));
        QVERIFY(fs::is_regular_file(backup));

        // The open work itself is refused, and the window closes all the same.
        f.Open("MenuItem22", ActionCenterWindow::kRestore);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(backup);
        QVERIFY(f.Run());
        QCOMPARE(f.dialogs().Messages(),
                 std::vector<std::string>({"Work of same name is currently open! Please, close work before restoration!"}));

        // With another work open, Tide is restored over its changed files; the session
        // keeps the other work as it was.
        const auto saved = Tree(f.program.Works("data_Tide"));
        test::WriteFile(f.program.Works("data_Tide/chpt1/1.txt"), "changed\n");
        f.OpenWork("Other", {"One"}, "other.qnd");
        const _engine* other = &f.program.app.work();
        f.Open("MenuItem22", ActionCenterWindow::kRestore);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(backup);
        f.dialogs().QueueAnswer(false);
        QVERIFY(f.Run());  // declined: nothing changed, the window closes
        QCOMPARE(test::ReadFile(f.program.Works("data_Tide/chpt1/1.txt")), std::string("changed\n"));
        QCOMPARE(f.dialogs().log().back().caption, std::string("Work already exists"));
        QCOMPARE(f.dialogs().Questions(),
                 std::vector<std::string>({"Existing files of selected work will be replaced! Do you want to Continue? "}));

        f.Open("MenuItem22", ActionCenterWindow::kRestore);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(backup);
        f.dialogs().QueueAnswer(true);
        QVERIFY(f.Run());
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Work restore complete."}));
        QCOMPARE(Tree(f.program.Works("data_Tide")), saved);
        QCOMPARE(&f.program.app.work(), other);
        QCOMPARE(f.program.app.work().workName.str(), std::string("Other"));
        QVERIFY(!f.program.app.session.IsModified());

        // With no work open, only the restore is reachable, and it runs.
        f.program.Menu("MenuItem40");
        fs::remove_all(f.program.Works("data_Tide"));
        fs::remove(f.program.Works("tide.qnd"));
        f.Open("MenuItem22", ActionCenterWindow::kRestore);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(backup);
        QVERIFY(f.Run());
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Work restore complete."}));
        QVERIFY(f.dialogs().Questions().empty());
        QCOMPARE(Tree(f.program.Works("data_Tide")), saved);
        QVERIFY(!f.program.app.session.HasWork());
        QVERIFY(f.dialogs().AllAnswersUsed());
    }

    void completizeCollectsTheLatestTexts()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb", "Flood"}, "tide.qnd");
        const std::string target = f.program.app.folder / "collected";
        fs::create_directories(target);
        f.Open("MenuItem23", ActionCenterWindow::kCompletize);
        f.dialogs().QueueFileName(std::nullopt);
        QVERIFY(!f.Run());
        QVERIFY(f.window.isVisible());
        f.dialogs().Clear();
        f.dialogs().QueueFileName(target);
        QVERIFY(f.Run());
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Work completized in seleted folder."}));
        QCOMPARE(test::ReadFile(target + "/chapter2.txt"), std::string("text of Flood\n"));
    }

    void printingUsesTheKeptPrinter()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb"}, "tide.qnd");
        f.Open("MenuItem20", ActionCenterWindow::kPrint);
        f.ScopeBox(0).setChecked(true);
        f.ScopeBox(1).setChecked(true);

        // Without a printer, a PDF printer without a file cannot print, and says so.
        QPrinter& printer = f.window.printer();
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            printer.setOutputFileName(QString());
            printer.setOutputFormat(QPrinter::PdfFormat);
            f.dialogs().Clear();
            QVERIFY(!f.Run());
            QCOMPARE(f.dialogs().Messages().size(), std::size_t(1));
            QVERIFY(f.dialogs().Messages().front().starts_with("Nothing can print"));
            QVERIFY(f.window.isVisible());
        }

        const std::string pdf = f.program.app.folder / "tide.pdf";
        printer.setOutputFileName(QString::fromStdString(pdf));
        f.dialogs().Clear();
        const bool closed = f.Run();
        if (!f.dialogs().Errors().empty() && f.dialogs().Errors().front().find("not built yet") != std::string::npos) {
            QVERIFY(!closed);
            QVERIFY(f.window.isVisible());
            QSKIP("library printing is not built yet");
        }
        QVERIFY(closed);
        QVERIFY(f.dialogs().log().empty());  // printing shows nothing
        QVERIFY(fs::file_size(pdf) > 0);
    }

    void printerSetupShowsThePrintDialogOnTheKeptPrinter()
    {
        ActionCenter f;
        QPrinter* printer = &f.window.printer();
        for (const bool fromMenu : {true, false}) {
            QString shown;
            QPrinter* used = nullptr;
            QTimer::singleShot(0, [&] {
                if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                    shown = dialog->objectName();
                    used = dialog->printer();
                    dialog->reject();
                }
            });
            if (fromMenu) {
                f.program.Menu("MenuItem17");
            } else {
                f.Open("MenuItem22", ActionCenterWindow::kRestore);
                Click(f.window, "Button4");
            }
            QCOMPARE(shown, QString("PrinterSetupDialog1"));
            QCOMPARE(used, printer);
        }
        // Told at most once a run that only a PDF file can take the pages.
        QVERIFY(f.dialogs().Messages().size() <= 1);
        if (!f.dialogs().Messages().empty()) QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
    }

    // A long backup: while it waits for another run and then packs a large work, the event
    // loop keeps running, the windows refuse input and the progress window comes up.
    void aLongBackupKeepsTheWindowsAliveAndShowsItsProgress()
    {
        ActionCenter f;
        std::vector<std::string> chapters;
        for (int i = 1; i <= 40; ++i) chapters.push_back("Chapter " + std::to_string(i));
        f.OpenWork("Epic", chapters, "epic.qnd");
        f.program.main.show();
        const std::string page(64 * 1024, 'x');
        for (int i = 1; i <= 40; ++i) test::WriteFile(f.program.Works("data_Epic/chpt" + std::to_string(i) + "/2.txt"), page);

        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(10);

        // Another whole-work run holds the lock, so this one is long whatever the machine.
        std::optional<WholeWorkLock> otherRun(std::in_place, f.program.app.settings.userPath, LockWaiting {});
        f.Open("MenuItem21", ActionCenterWindow::kBackup);
        const std::string backup = f.program.Works("epic.qnb");
        f.dialogs().Clear();
        f.dialogs().QueueFileName(backup);
        Click(f.window, "Button3");
        QVERIFY(f.window.IsRunning());  // the click has returned while the backup runs

        QTRY_VERIFY_WITH_TIMEOUT(f.window.findChild<QProgressDialog*>("ProgressDialog") &&
                                     f.window.findChild<QProgressDialog*>("ProgressDialog")->isVisible(),
                                 60000);
        auto* progress = f.window.findChild<QProgressDialog*>("ProgressDialog");
        QVERIFY(progress->labelText().startsWith("Waiting for another backup"));
        QCOMPARE(progress->windowTitle(), QString("BackUp work"));
        const int ticksSeen = ticks;
        QTRY_VERIFY_WITH_TIMEOUT(ticks > ticksSeen + 5, 60000);

        // The main window cannot be closed, nor the work changed, while the backup reads it.
        QVERIFY(!f.program.main.close());
        QVERIFY(f.program.main.isVisible());
        QVERIFY(f.program.app.session.HasWork());

        otherRun.reset();
        QTRY_VERIFY_WITH_TIMEOUT(f.finished.count() == 1, 60000);
        QVERIFY(f.finished.last().at(0).toBool());
        QVERIFY(!f.window.findChild<QProgressDialog*>("ProgressDialog"));
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Work backup complete."}));
        QVERIFY(fs::file_size(backup) > 40 * page.size() / 2);
    }

    // A restore cancelled in its progress window, before its swap, leaves the old work.
    void aRestoreCanBeCancelledBeforeItsSwap()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb", "Flood"}, "tide.qnd");
        const std::string backup = f.program.Works("tide.qnb");
        f.Open("MenuItem21", ActionCenterWindow::kBackup);
        f.dialogs().QueueFileName(backup);
        QVERIFY(f.Run());
        f.program.Menu("MenuItem40");
        test::WriteFile(f.program.Works("data_Tide/chpt1/1.txt"), "newer text\n");

        // Cancelled before its question, or, with no work file to ask about, at its first
        // step: the old data folder would have been replaced.
        for (const bool withWorkFile : {true, false}) {
            if (!withWorkFile) fs::remove(f.program.Works("tide.qnd"));
            const auto before = Tree(f.program.app.settings.worksPath);
            std::optional<WholeWorkLock> otherRun(std::in_place, f.program.app.settings.userPath, LockWaiting {});
            f.Open("MenuItem22", ActionCenterWindow::kRestore);
            f.dialogs().Clear();
            f.dialogs().QueueFileName(backup);
            const int runs = f.finished.count();
            Click(f.window, "Button3");
            QTRY_VERIFY_WITH_TIMEOUT(f.window.findChild<QProgressDialog*>("ProgressDialog") &&
                                         f.window.findChild<QProgressDialog*>("ProgressDialog")->isVisible(),
                                     60000);
            auto* cancel = f.window.findChild<QProgressDialog*>("ProgressDialog")->findChild<QPushButton*>();
            QVERIFY(cancel && cancel->isEnabled());
            cancel->click();
            otherRun.reset();
            QTRY_VERIFY_WITH_TIMEOUT(f.finished.count() == runs + 1, 60000);
            QVERIFY(!f.finished.last().at(0).toBool());
            QVERIFY(f.window.isVisible());  // not run: the window stays
            QCOMPARE(f.dialogs().log().size(), std::size_t(1));  // the open dialog, nothing after it
            QCOMPARE(Tree(f.program.app.settings.worksPath), before);
            QVERIFY(test::FolderEntries(f.program.app.settings.userPath + "/tmp").empty());
        }
    }
};

}  // namespace qn

QTEST_MAIN(qn::ActionCenterWindowTest)
#include "action_center_window_test.moc"
