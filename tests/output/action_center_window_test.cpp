// The Action center in the program's own windows: opened from the Actions menu and its
// button, its scope rules, every action through its Run button with the dialogs scripted,
// the printer set-up, and long actions running off the GUI thread with a progress window.
#include "ui/common/object_names.h"
#include "ui/output/action_center_window.h"
#include "platform/whole_work_lock.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "support/saved_work.h"
#include "ui/common/progress_runner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace qn {

using namespace object_names;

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
    ActionCenterWindow& window = Find<ActionCenterWindow>(program.main, action_center::kWindow);
    QComboBox& actions = Find<QComboBox>(window, action_center::kActionList);
    QGroupBox& scope = Find<QGroupBox>(window, action_center::kScopeGroup);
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
        Click(window, action_center::kRunButton);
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
        for (const char* item : {main_window::kExportItem, main_window::kPrintLibraryItem, main_window::kBackupItem,
                                 main_window::kCompletizeItem})
            QVERIFY2(!Find<QAction>(f.program.main, item).isEnabled(), item);
        QVERIFY(!Find<QToolButton>(f.program.main, main_window::kActionCenterButton).isEnabled());
        QVERIFY(Find<QAction>(f.program.main, main_window::kRestoreItem).isEnabled());
        QVERIFY(Find<QAction>(f.program.main, main_window::kPrintSetupItem).isEnabled());
        f.Open(main_window::kRestoreItem, ActionCenterWindow::kRestore);
        QVERIFY(!f.actions.isEnabled());
        QVERIFY(!f.scope.isEnabled());
        QVERIFY(!f.window.isModal());
        QCOMPARE(f.window.windowTitle(), QString("Action center"));
        Click(f.window, action_center::kCloseButton);
        QVERIFY(!f.window.isVisible());

        f.OpenWork("Tide", {"Ebb"}, "tide.qnd");
        const struct {
            const char* item;
            int action;
            bool scope;
        } items[] = {{main_window::kExportItem, 0, true},
                     {main_window::kPrintLibraryItem, 1, true},
                     {main_window::kBackupItem, 2, false},
                     {main_window::kRestoreItem, 3, false},
                     {main_window::kCompletizeItem, 4, false}};
        for (const auto& item : items) {
            f.Open(item.item, item.action);
            QVERIFY2(f.actions.isEnabled(), item.item);
            QCOMPARE(f.scope.isEnabled(), item.scope);
        }
        f.program.Button(main_window::kActionCenterButton);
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
        f.program.Menu(main_window::kCloseItem);
        QCOMPARE(f.actions.currentIndex(), int(ActionCenterWindow::kRestore));
        QVERIFY(!f.actions.isEnabled());
    }

    void exportAndPrintNeedAScopeTheOthersIgnoreIt()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb"}, "tide.qnd");
        for (const char* item : {main_window::kExportItem, main_window::kPrintLibraryItem}) {
            f.Open(item, item == std::string(main_window::kExportItem) ? 0 : 1);
            f.dialogs().Clear();
            QVERIFY(!f.Run());
            QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({kScopeMessage}));
            QCOMPARE(f.dialogs().log().size(), std::size_t(1));  // no file dialog
            QVERIFY(f.window.isVisible());
        }

        // The ticks stay through another action and through closing the window.
        f.ScopeBox(3).setChecked(true);
        f.Open(main_window::kBackupItem, ActionCenterWindow::kBackup);
        QVERIFY(f.ScopeBox(3).isChecked());
        f.dialogs().Clear();
        f.dialogs().QueueFileName(std::nullopt);  // the backup runs without ticks; cancelled
        QVERIFY(!f.Run());
        QCOMPARE(f.dialogs().Texts(Kind::SaveFile), std::vector<std::string>({"Backup work to file"}));
        QVERIFY(f.window.isVisible());
        Click(f.window, action_center::kCloseButton);
        f.Open(main_window::kExportItem, ActionCenterWindow::kExport);
        QVERIFY(f.ScopeBox(3).isChecked());
        QVERIFY(!f.ScopeBox(0).isChecked());
    }

    void exportWritesTheTickedSections()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb"}, "tide.qnd");
        f.Open(main_window::kExportItem, ActionCenterWindow::kExport);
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

    // The work file given as the output, while the work is open: refused with an error box
    // before anything is written, for the text export and the PDF alike.
    void anOutputThatIsTheWorkFileIsRefused()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb"}, "tide.qnd");
        const std::string workFile = f.program.Works("tide.qnd");
        const std::string before = test::ReadFile(workFile);

        f.Open(main_window::kExportItem, ActionCenterWindow::kExport);
        f.ScopeBox(3).setChecked(true);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(workFile);
        QVERIFY(!f.Run());
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.dialogs().Errors().size(), std::size_t(1));
        QVERIFY2(f.dialogs().Errors()[0].starts_with("Cannot write \"" + workFile + "\": it is the work file"),
                 f.dialogs().Errors()[0].c_str());
        QVERIFY(f.dialogs().Messages().empty());
        QCOMPARE(test::ReadFile(workFile), before);

        f.Open(main_window::kPrintLibraryItem, ActionCenterWindow::kPrint);
        f.window.printer().setOutputFormat(QPrinter::PdfFormat);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(workFile);
        QVERIFY(!f.Run());
        QCOMPARE(f.dialogs().Errors().size(), std::size_t(1));
        QVERIFY2(f.dialogs().Errors()[0].starts_with("Cannot write \"" + workFile + "\": it is the work file"),
                 f.dialogs().Errors()[0].c_str());
        QVERIFY(f.dialogs().Questions().empty());
        QCOMPARE(test::ReadFile(workFile), before);
        QVERIFY(f.dialogs().AllAnswersUsed());
    }

    void backupAndRestoreThroughTheWindow()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb", "Flood"}, "tide.qnd");
        const std::string backup = f.program.Works("tide.qnb");
        f.Open(main_window::kBackupItem, ActionCenterWindow::kBackup);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(backup);
        QVERIFY(f.Run());
        QVERIFY(!f.window.isVisible());
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Work backup complete."}));
        QVERIFY(fs::is_regular_file(backup));

        // The open work itself is refused, and the window closes all the same.
        f.Open(main_window::kRestoreItem, ActionCenterWindow::kRestore);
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
        f.Open(main_window::kRestoreItem, ActionCenterWindow::kRestore);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(backup);
        f.dialogs().QueueAnswer(false);
        QVERIFY(f.Run());  // declined: nothing changed, the window closes
        QCOMPARE(test::ReadFile(f.program.Works("data_Tide/chpt1/1.txt")), std::string("changed\n"));
        QCOMPARE(f.dialogs().log().back().caption, std::string("Work already exists"));
        QCOMPARE(f.dialogs().Questions(),
                 std::vector<std::string>({"Existing files of selected work will be replaced! Do you want to Continue? "}));

        f.Open(main_window::kRestoreItem, ActionCenterWindow::kRestore);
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
        f.program.Menu(main_window::kCloseItem);
        fs::remove_all(f.program.Works("data_Tide"));
        fs::remove(f.program.Works("tide.qnd"));
        f.Open(main_window::kRestoreItem, ActionCenterWindow::kRestore);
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
        f.Open(main_window::kCompletizeItem, ActionCenterWindow::kCompletize);
        f.dialogs().QueueFileName(std::nullopt);
        QVERIFY(!f.Run());
        QVERIFY(f.window.isVisible());
        f.dialogs().Clear();
        f.dialogs().QueueFileName(target);
        QVERIFY(f.Run());
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Work completized in seleted folder."}));
        QCOMPARE(test::ReadFile(target + "/chapter2.txt"), std::string("text of Flood\n"));
    }

    // With no printer, or PDF output chosen in Printer setup, every print asks for its PDF
    // file, proposed in the works folder, and asks again before it replaces one.
    void printingToAPdfFileAsksForItsName()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb"}, "tide.qnd");
        f.Open(main_window::kPrintLibraryItem, ActionCenterWindow::kPrint);
        f.ScopeBox(0).setChecked(true);
        f.ScopeBox(1).setChecked(true);
        QPrinter& printer = f.window.printer();
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
        const std::string works = f.program.app.settings.worksPath;

        f.dialogs().Clear();
        f.dialogs().QueueFileName(std::nullopt);
        QVERIFY(!f.Run());  // cancelled: nothing printed, the window stays
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.dialogs().log().size(), std::size_t(1));
        const auto& asked = f.dialogs().log().front();
        QVERIFY(asked.kind == Kind::SaveFile);
        QCOMPARE(asked.text, std::string("Print to PDF file"));
        QCOMPARE(asked.request.folder, works);
        QCOMPARE(asked.request.fileName, works + "/quillnest.pdf");
        QVERIFY(!fs::exists(works + "/quillnest.pdf"));

        // A new file is written without a question.
        const std::string pdf = f.program.app.folder / "tide.pdf";
        f.dialogs().Clear();
        f.dialogs().QueueFileName(pdf);
        QVERIFY(f.Run());
        QVERIFY(f.dialogs().Questions().empty());
        QVERIFY(test::ReadFile(pdf).starts_with("%PDF"));

        // The next print proposes that file; replacing it needs a Yes, No goes back.
        test::WriteFile(pdf, "the first print, kept");
        f.Open(main_window::kPrintLibraryItem, ActionCenterWindow::kPrint);
        f.dialogs().Clear();
        f.dialogs().QueueFileName(pdf);
        f.dialogs().QueueAnswer(false);
        f.dialogs().QueueFileName(std::nullopt);
        QVERIFY(!f.Run());
        QCOMPARE(test::ReadFile(pdf), std::string("the first print, kept"));
        QCOMPARE(f.dialogs().Questions(), std::vector<std::string>({"tide.pdf already exists.\nDo you want to replace it?"}));
        QCOMPARE(f.dialogs().Texts(Kind::SaveFile).size(), std::size_t(2));
        QCOMPARE(f.dialogs().log().front().request.fileName, pdf);
        QCOMPARE(f.dialogs().log().back().request.fileName, pdf);

        f.dialogs().Clear();
        f.dialogs().QueueFileName(pdf);
        f.dialogs().QueueAnswer(true);
        QVERIFY(f.Run());
        QVERIFY(test::ReadFile(pdf).starts_with("%PDF"));
        QVERIFY(f.dialogs().Messages().empty());  // printing itself shows nothing
        QVERIFY(f.dialogs().AllAnswersUsed());
    }

    // A description longer than a page goes on over the next pages of the PDF, whole.
    void aLongDescriptionIsPrintedWhole()
    {
        ActionCenter f;
        _engine work;
        work.NewWork();
        work.workName = "Tide";
        Description& description = test::AddIdea(work, "Moon pulls").description;
        const auto marker = [](const char* word, int k) { return word + std::to_string(100 + k); };
        for (int k = 1; k <= 40; ++k)
            description.push_back(marker("first", k) + " the tide came in over the wide grey flats while the birds "
                                  "rose and wheeled away over the harbour wall " + marker("last", k) + ".");
        f.program.SaveAndOpen(work, "tide.qnd");
        f.Open(main_window::kPrintLibraryItem, ActionCenterWindow::kPrint);
        f.ScopeBox(3).setChecked(true);
        QPrinter& printer = f.window.printer();
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
        const std::string pdf = f.program.app.folder / "tide.pdf";
        f.dialogs().QueueFileName(pdf);
        QVERIFY(f.Run());

        // The text as pdftotext (poppler-utils, which scripts/setup installs) reads it; it
        // ends every page with a form feed.
        QProcess reader;
        reader.start("pdftotext", {"-enc", "UTF-8", QString::fromStdString(pdf), "-"});
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(reader.exitCode(), 0);
        const std::string all = reader.readAllStandardOutput().toStdString();
        QVERIFY(std::count(all.begin(), all.end(), '\f') >= 2);
        for (int k = 1; k <= 40; ++k)
            for (const std::string& word : {marker("first", k), marker("last", k) + "."}) {
                const std::size_t at = all.find(word);
                QVERIFY2(at != std::string::npos, word.c_str());
                QVERIFY2(all.find(word, at + 1) == std::string::npos, word.c_str());
            }
    }

    // The program comes up without a printer (making one asks the printing system for its
    // printers); the first set-up makes it, and every later use gets that one.
    void printerSetupShowsThePrintDialogOnTheKeptPrinter()
    {
        ActionCenter f;
        QVERIFY(!f.window.HasPrinter());
        QPrinter* printer = nullptr;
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
                f.program.Menu(main_window::kPrintSetupItem);
            } else {
                f.Open(main_window::kRestoreItem, ActionCenterWindow::kRestore);
                Click(f.window, action_center::kPrinterSetupButton);
            }
            QCOMPARE(shown, QString(action_center::kPrinterSetupDialog));
            QVERIFY(used);
            if (!printer) printer = used;
            QCOMPARE(used, printer);
        }
        QCOMPARE(&f.window.printer(), printer);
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
        for (int i = 1; i <= 40; ++i) test::WriteFile(f.program.Works("data_Epic/chpt" + std::to_string(i) + "/1.txt"), page);

        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(10);

        // Another whole-work run holds the lock, so this one is long whatever the machine.
        std::optional<WholeWorkLock> otherRun(std::in_place, f.program.app.settings.userPath, LockWaiting {});
        f.Open(main_window::kBackupItem, ActionCenterWindow::kBackup);
        const std::string backup = f.program.Works("epic.qnb");
        f.dialogs().Clear();
        f.dialogs().QueueFileName(backup);
        Click(f.window, action_center::kRunButton);
        QVERIFY(f.window.IsRunning());  // the click has returned while the backup runs

        QTRY_VERIFY_WITH_TIMEOUT(f.window.findChild<QProgressDialog*>(own::progress::kWindow) &&
                                     f.window.findChild<QProgressDialog*>(own::progress::kWindow)->isVisible(),
                                 60000);
        auto* progress = f.window.findChild<QProgressDialog*>(own::progress::kWindow);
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
        QVERIFY(!f.window.findChild<QProgressDialog*>(own::progress::kWindow));
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Work backup complete."}));
        QVERIFY(fs::file_size(backup) > 40 * page.size() / 2);
    }

    // Backup and completize waiting for another run: Cancel, Escape or closing the
    // progress window stops them there, while the other run goes on, with nothing written.
    void aBackupOrCompletizeCanBeCancelledWhileItWaits()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb", "Flood"}, "tide.qnd");
        f.program.main.show();
        const std::string backup = f.program.Works("tide.qnb");
        test::WriteFile(backup, "last week's backup");
        const std::string target = f.program.app.folder / "collected";
        fs::create_directories(target);
        test::WriteFile(target + "/chapter1.txt", "an older completize");
        const std::map<std::string, std::string> collected {{"chapter1.txt", "an older completize"}};

        enum How { kButton, kEscape, kClose };
        for (const auto& [item, action, answer] :
             {std::tuple{main_window::kBackupItem, ActionCenterWindow::kBackup, backup},
              std::tuple{main_window::kCompletizeItem, ActionCenterWindow::kCompletize, target}})
            for (const How how : {kButton, kEscape, kClose}) {
                const QByteArray what = QByteArray(item) + " cancelled by " + QByteArray::number(how);
                const WholeWorkLock otherRun(f.program.app.settings.userPath, LockWaiting {});
                f.Open(item, action);
                f.dialogs().Clear();
                f.dialogs().QueueFileName(answer);
                const int runs = f.finished.count();
                Click(f.window, action_center::kRunButton);
                QTRY_VERIFY_WITH_TIMEOUT(f.window.findChild<QProgressDialog*>(own::progress::kWindow) &&
                                             f.window.findChild<QProgressDialog*>(own::progress::kWindow)->isVisible(),
                                         5000);
                auto* progress = f.window.findChild<QProgressDialog*>(own::progress::kWindow);
                QVERIFY2(progress->labelText().startsWith("Waiting for another backup"), what);
                switch (how) {
                case kButton:
                    QVERIFY2(progress->findChild<QPushButton*>(), what);
                    progress->findChild<QPushButton*>()->click();
                    break;
                case kEscape:
                    progress->activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(progress));
                    QTest::keyClick(progress, Qt::Key_Escape);
                    break;
                case kClose: progress->close(); break;
                }
                // Ended while the other run still holds the lock.
                QTRY_VERIFY2_WITH_TIMEOUT(f.finished.count() == runs + 1, what, 5000);
                QVERIFY2(!f.finished.last().at(0).toBool(), what);
                QVERIFY2(!f.window.IsRunning(), what);
                QVERIFY2(f.window.isVisible(), what);
                QCOMPARE(f.dialogs().log().size(), std::size_t(1));  // the file dialog, nothing after it
                QCOMPARE(test::ReadFile(backup), std::string("last week's backup"));
                QCOMPARE(Tree(target), collected);
                QVERIFY(test::FolderEntries(f.program.app.settings.userPath + "/tmp").empty());
            }
        // The windows take input again: the main window closes.
        QVERIFY(f.program.main.close());
    }

    // A job that cannot be cancelled keeps its progress window up until it ends; one that
    // can says it is cancelling until it reaches the point where it stops.
    void theProgressWindowStaysUntilItsJobEnds()
    {
        test::ScriptedUserDialogs dialogs;
        QWidget owner;
        owner.show();
        auto* runner = new ProgressRunner(dialogs, owner);  // owned by `owner`
        QSignalSpy ended(runner, &ProgressRunner::finished);
        for (const bool cancellable : {false, true}) {
            std::atomic<bool> release = false;
            QVERIFY(runner->Start("Job", cancellable, [&](UserDialogs&, ProgressRunner::Progress& progress) {
                while (!release) QThread::msleep(5);
                progress.CancellationPoint();
                return true;
            }));
            QTRY_VERIFY_WITH_TIMEOUT(owner.findChild<QProgressDialog*>(own::progress::kWindow) &&
                                         owner.findChild<QProgressDialog*>(own::progress::kWindow)->isVisible(),
                                     5000);
            auto* progress = owner.findChild<QProgressDialog*>(own::progress::kWindow);
            progress->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(progress));
            QTest::keyClick(progress, Qt::Key_Escape);
            progress->close();
            QTest::qWait(50);
            QVERIFY(progress->isVisible());
            QCOMPARE(progress->labelText().contains("Cancelling"), cancellable);
            release = true;
            QTRY_COMPARE(ended.count(), cancellable ? 2 : 1);
            QCOMPARE(ended.last().at(0).toBool(), !cancellable);
            QVERIFY(!owner.findChild<QProgressDialog*>(own::progress::kWindow));
        }
        QVERIFY(dialogs.log().empty());
    }

    // A restore cancelled in its progress window, before its swap, leaves the old work.
    void aRestoreCanBeCancelledBeforeItsSwap()
    {
        ActionCenter f;
        f.OpenWork("Tide", {"Ebb", "Flood"}, "tide.qnd");
        const std::string backup = f.program.Works("tide.qnb");
        f.Open(main_window::kBackupItem, ActionCenterWindow::kBackup);
        f.dialogs().QueueFileName(backup);
        QVERIFY(f.Run());
        f.program.Menu(main_window::kCloseItem);
        test::WriteFile(f.program.Works("data_Tide/chpt1/1.txt"), "newer text\n");

        // Cancelled before its question, or, with no work file to ask about, at its first
        // step: the old data folder would have been replaced.
        for (const bool withWorkFile : {true, false}) {
            if (!withWorkFile) fs::remove(f.program.Works("tide.qnd"));
            const auto before = Tree(f.program.app.settings.worksPath);
            std::optional<WholeWorkLock> otherRun(std::in_place, f.program.app.settings.userPath, LockWaiting {});
            f.Open(main_window::kRestoreItem, ActionCenterWindow::kRestore);
            f.dialogs().Clear();
            f.dialogs().QueueFileName(backup);
            const int runs = f.finished.count();
            Click(f.window, action_center::kRunButton);
            QTRY_VERIFY_WITH_TIMEOUT(f.window.findChild<QProgressDialog*>(own::progress::kWindow) &&
                                         f.window.findChild<QProgressDialog*>(own::progress::kWindow)->isVisible(),
                                     60000);
            auto* cancel = f.window.findChild<QProgressDialog*>(own::progress::kWindow)->findChild<QPushButton*>();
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
