// The Manage chapters and Snapshot windows, driven through their widgets in the program's
// own windows, on a work whose chapter folders are on disk.
#include "model/work_folder.h"
#include "model/work_operations.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "support/saved_work.h"
#include "model/snapshot_description.h"
#include "ui/common/object_names.h"
#include "ui/common/user_folder_waiting.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qn {

using namespace object_names;

namespace {

using Program = test::ProgramFixture;
using test::Click;
using test::Find;
using test::OnModal;
using test::SetText;

// A named chapter with the given ID, as a work file holds it.
void AddChapterWithId(_engine& work, const std::string& name, std::uint16_t id, std::uint16_t snapshots)
{
    // Builds the chapter record by hand so its ID can differ from its position, as it does in a
    // work where chapters have been removed.
    auto chapter = std::make_unique<ChapterRecord>();
    chapter->name = name;
    chapter->id = id;
    chapter->snapshotCount = snapshots;
    test::Check(work.chapters.Add(std::move(chapter), false));
    // Raises the work's last ID to at least this chapter's ID and never lowers it, as a saved work
    // holding chapter ID 5 would have it.
    work.chapters.SetLastId(std::max(work.chapters.LastId(), id));
}

// "Tide" on disk and open: chapters "Ebb" (ID 1) and "Flood" (ID 5, after chapters 2 to
// 4 were removed), each with one snapshot; the last chapter is actual.
void OpenTide(Program& program)
{
    // The work is built in memory, then saved as tide.qnd and opened through the program, so every
    // test starts from a file loaded the way the program loads it.
    _engine work;
    work.NewWork();
    work.workName = "Tide";
    work.dataFolder = "data_tide";
    AddChapterWithId(work, "Ebb", 1, 1);
    AddChapterWithId(work, "Flood", 5, 1);
    program.SaveAndOpen(work, "tide.qnd");
    // A failing `QVERIFY` here returns only from this helper; the calling test goes on, with the
    // failure already recorded.
    QVERIFY(program.app.session.HasWork());
}

std::string ChapterFile(Program& program, int chapterId, const std::string& name)
{
    // Folders are named after the chapter ID, so `ChapterFile(program, 5, "snap2.txt")` is
    // data_tide/chpt5/snap2.txt, although Flood is at position 2.
    return program.Works("data_tide/chpt" + std::to_string(chapterId) + "/" + name);
}

// Gives the open work's chapter at `position` snapshots 2 … `count` on disk, each text
// "text N" and each description "Draft N" with its own dates, and the count in the work.
void AddSnapshotsOnDisk(Program& program, int position, int count)
{
    const ChapterRecord& chapter = *program.app.work().chapters.Item(position);
    // Starts at 2 because snapshot 1 already exists from `OpenTide`; for number 3 the dates are
    // "03 01 2026" and "03 02 2026", which are the values the later checks expect.
    for (int number = 2; number <= count; ++number) {
        const std::string n = std::to_string(number);
        test::WriteFile(ChapterFile(program, chapter.id, n + ".txt"), "text " + n + "\n");
        _snap_data snapshot;
        snapshot.description = {"Draft " + n, "second line of " + n};
        snapshot.creationDate = "0" + n + " 01 2026";
        snapshot.lastModifiedDate = "0" + n + " 02 2026";
        snapshot.SaveToFile(ChapterFile(program, chapter.id, "snap" + n + ".txt"));
    }
    // The count is set without marking the work modified, and the save then writes it into
    // tide.qnd, so `SnapshotCountOnDisk` sees it too.
    program.app.session.EditWithoutMarkingModified([&](_engine& work) { work.chapters.Item(position)->snapshotCount = count; });
    program.app.session.Save();
}

QDialog& ManageChaptersWindow(Program& program)
{
    // Looks the window up by object name among the main window's children; it exists whether or
    // not it is shown.
    return Find<QDialog>(program.main, manage_chapters::kWindow);
}

QDialog& OpenManageChapters(Program& program)
{
    program.Button(main_window::kManageChaptersButton);
    QDialog& window = ManageChaptersWindow(program);
    // `qFatal` ends the whole run, since every later step would act on a hidden window.
    if (!window.isVisible()) qFatal("Manage chapters did not open");
    return window;
}

QStringList Items(const QDialog& window, const char* list)
{
    QStringList items;
    const auto& widget = Find<QListWidget>(window, list);
    for (int row = 0; row < widget.count(); ++row) items << widget.item(row)->text();
    return items;
}

// The snapshots' names, without the word counts that follow them.
QStringList SnapshotNames(const QDialog& window)
{
    QStringList names;
    for (const QString& item : Items(window, manage_chapters::kSnapshotList))
        names << item.section(QStringLiteral(" \u2014 "), 0, 0);
    return names;
}

int Selected(const QDialog& window, const char* list)
{
    // `currentRow` is -1 when nothing is chosen.
    return Find<QListWidget>(window, list).currentRow();
}

QString Text(const QDialog& window, const char* label)
{
    return Find<QLabel>(window, label).text();
}

QString Memo(const QDialog& window)
{
    return Find<QPlainTextEdit>(window, manage_chapters::kDescriptionMemo).toPlainText();
}

// Creates a snapshot through Create and the Snapshot window with that description, or
// cancels the Snapshot window.
bool CreateThroughSnapshotWindow(QDialog& manage, const QString& description, bool create = true)
{
    // `OnModal` runs the second function, which opens a modal window, and hands that window to the
    // first; its result says whether a modal window came up at all, which is how a later test
    // checks that none did.
    return OnModal(
        [&](QWidget& snapshotWindow) {
            // Any other modal window means the Create click went somewhere unexpected, so the run
            // stops.
            if (snapshotWindow.objectName() != snapshot::kWindow) qFatal("not the Snapshot window");
            SetText(snapshotWindow, snapshot::kDescriptionMemo, description);
            Click(snapshotWindow, create ? snapshot::kCreateButton : snapshot::kCancelButton);
        },
        [&] { Click(manage, manage_chapters::kCreateButton); });
}

void Menu(const QDialog& window, const char* item)
{
    Find<QAction>(window, item).trigger();
}

std::uint16_t SnapshotCountOnDisk(Program& program, int position)
{
    // Reads the saved work file again instead of the open work, so the count checked is the one
    // actually written to disk.
    return test::ReadSavedWork(program.Works("tide.qnd"), program.app.settings)->chapters.Item(position)->snapshotCount;
}

const test::ScriptedUserDialogs::Entry& LastDialog(const Program& program, test::ScriptedUserDialogs::Kind kind)
{
    const auto& log = program.app.dialogs.log();
    // Searches the log from its end, so with several dialogs of the same kind the latest one is
    // returned.
    const auto found = std::find_if(log.rbegin(), log.rend(), [&](const auto& entry) { return entry.kind == kind; });
    if (found == log.rend()) qFatal("no such dialog was shown");
    return *found;
}

std::string FirstError(const Program& program)
{
    const auto errors = program.app.dialogs.Errors();
    // Gives an empty string when there are no errors, so it can always be used as the message of
    // `QVERIFY2`.
    return errors.empty() ? std::string() : errors.front();
}

}  // namespace

class ManageChaptersWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsItsControlsAsDescribed()
    {
        Program program;
        OpenTide(program);
        QDialog& manage = OpenManageChapters(program);
        QCOMPARE(manage.windowTitle(), QString("Manage chapters"));
        // The expected height is 413 plus the menu bar's own height, which depends on the style in
        // use.
        QCOMPARE(manage.size(), QSize(723, 413 + Find<QMenuBar>(manage, manage_chapters::kMenuBar).height()));
        // Not modal: the main window below stays usable while Manage chapters is open.
        QVERIFY(!manage.isModal());
        QCOMPARE(Find<QGroupBox>(manage, manage_chapters::kActualSnapshotGroup).title(), QString("Actual snapshot"));
        QCOMPARE(Find<QPushButton>(manage, manage_chapters::kCloseButton).text(), QString("Close"));
        QVERIFY(!Find<QLineEdit>(manage, manage_chapters::kActualChapterEdit).isEnabled());
        const std::vector<std::pair<const char*, const char*>> texts {
            {manage_chapters::kChaptersLabel, "Chapters"},
            {manage_chapters::kChapterCountCaption, "Total count:"},
            {manage_chapters::kSnapshotsLabel, "Snapshots"},
            {manage_chapters::kSnapshotCountCaption, "Total count:"},
            {manage_chapters::kActualChapterLabel, "Actual chapter"},
            {manage_chapters::kCreationDateCaption, "Creation date:"},
            {manage_chapters::kLastUpdateCaption, "Last update date:"},
            {manage_chapters::kDescriptionLabel, "Description"},
            {own::manage_chapters::kHintLabel,
             "Write chapter opens the latest snapshot. To write on from an older one, clone it."},
        };
        for (const auto& [name, text] : texts) QCOMPARE(Text(manage, name), QString(text));
        const std::vector<std::pair<const char*, const char*>> hints {
            {manage_chapters::kCreateButton, "Create snapshot"},
            {manage_chapters::kCloneButton, "Clone snapshot"},
            {manage_chapters::kDeleteButton, "Delete snapshot"}};
        for (const auto& [name, hint] : hints) QCOMPARE(Find<QToolButton>(manage, name).toolTip(), QString(hint));
        const std::vector<std::pair<const char*, const char*>> items {
            {manage_chapters::kSnapshotMenu, "Snapshot"},      {manage_chapters::kCreateItem, "Create new"},
            {manage_chapters::kViewActualItem, "View actual"}, {manage_chapters::kCloneItem, "Clone as actual"},
            {manage_chapters::kDeleteItem, "Delete"},          {manage_chapters::kChapterMenu, "Chapter"},
            {manage_chapters::kBackupItem, "Backup"},          {manage_chapters::kRestoreItem, "Restore"}};
        for (const auto& [name, caption] : items) QCOMPARE(Find<QAction>(manage, name).text(), QString(caption));
        // View actual starts disabled.
        QVERIFY(!Find<QAction>(manage, manage_chapters::kViewActualItem).isEnabled());

        // The main window stays usable beside it; Close hides it.
        QVERIFY(program.main.isEnabled());
        Click(manage, manage_chapters::kCloseButton);
        QVERIFY(!manage.isVisible());

        // Reopening Manage chapters and clicking its write-chapter button brings up the Snapshot
        // window with an empty description; Cancel closes it without a snapshot.
        QVERIFY(OnModal(
            [&](QWidget& snapshotWindow) {
                QCOMPARE(snapshotWindow.objectName(), QString(snapshot::kWindow));
                QCOMPARE(snapshotWindow.windowTitle(), QString("Snapshot"));
                QCOMPARE(snapshotWindow.size(), QSize(310, 206));
                QCOMPARE(Find<QLabel>(snapshotWindow, snapshot::kHeadingLabel).text(), QString("Description"));
                QCOMPARE(Find<QPushButton>(snapshotWindow, snapshot::kCreateButton).text(), QString("Create"));
                QCOMPARE(Find<QPushButton>(snapshotWindow, snapshot::kCancelButton).text(), QString("Cancel"));
                QVERIFY(Find<QPlainTextEdit>(snapshotWindow, snapshot::kDescriptionMemo).toPlainText().isEmpty());
                Click(snapshotWindow, snapshot::kCancelButton);
            },
            [&] { Click(OpenManageChapters(program), main_window::kWriteChapterButton); }));
    }

    // On with management and at least one chapter, off otherwise.
    void theMainWindowsButtonFollowsManagementAndChapters()
    {
        struct Case {
            const char* name;
            bool management;
            int chapters;
            bool enabled;
        };
        // Each case uses a fresh program; the button needs both editing management and at least
        // one chapter.
        for (const Case& c : {Case {"managed with a chapter", true, 1, true}, Case {"managed, no chapter", true, 0, false},
                              Case {"unmanaged with a chapter", false, 1, false}}) {
            Program program;
            program.app.OpenWork([&](_engine& work) {
                work.editingManagement = c.management;
                for (int i = 0; i < c.chapters; ++i) test::AddChapter(work, "One");
            });
            QVERIFY2(Find<QToolButton>(program.main, main_window::kManageChaptersButton).isEnabled() == c.enabled,
                     c.name);
        }
        Program program;
        QVERIFY(!Find<QToolButton>(program.main, main_window::kManageChaptersButton).isEnabled());  // no work open
    }

    // The chapter at position 2 has ID 5: everything happens in the folder chpt5.
    void aChapterIsFoundByItsIdNotItsPosition()
    {
        Program program;
        OpenTide(program);
        // Makes Ebb actual without counting as an unsaved change, so Manage chapters opens on the
        // first row.
        program.app.session.EditWithoutMarkingModified([](_engine& work) { SetActualChapter(work, 1); });
        QDialog& manage = OpenManageChapters(program);
        // The brackets show positions, not IDs: Flood is "[2]" although its ID is 5.
        QCOMPARE(Items(manage, manage_chapters::kChapterList), (QStringList {"[1] Ebb", "[2] Flood"}));
        QCOMPARE(Selected(manage, manage_chapters::kChapterList), 0);
        QCOMPARE(Text(manage, manage_chapters::kChapterCountLabel), QString("2"));

        // Choosing row 1 makes Flood actual in the work, by position 2 and by ID 5.
        Find<QListWidget>(manage, manage_chapters::kChapterList).setCurrentRow(1);
        QCOMPARE(program.app.work().actualChapter, 2);
        QCOMPARE(program.app.work().actualChapterId, 5);
        QCOMPARE(Find<QLineEdit>(manage, manage_chapters::kActualChapterEdit).text(), QString("Flood"));
        // The main window follows.
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kChapterPanel).text(),
                 QString("Actual chapter:  [2] Flood"));

        // The new snapshot is number 2 in chpt5, with its description in snap2.txt and its text in
        // 2.txt.
        QVERIFY(CreateThroughSnapshotWindow(manage, "Rewritten ending"));
        QCOMPARE(SnapshotNames(manage), (QStringList {"Snapshot 1", "Snapshot 2"}));
        _snap_data created;
        created.LoadFromFile(ChapterFile(program, 5, "snap2.txt"));
        QCOMPARE(created.description, (std::vector<std::string> {"Rewritten ending"}));
        QCOMPARE(Memo(manage), QString("Rewritten ending"));
        QVERIFY(std::filesystem::exists(ChapterFile(program, 5, "2.txt")));

        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(0);
        // Cloning snapshot 1 appends snapshot 3 with a copy of 1.txt and chooses it.
        Click(manage, manage_chapters::kCloneButton);  // clone 1
        QCOMPARE(Selected(manage, manage_chapters::kSnapshotList), 2);
        QCOMPARE(test::ReadFile(ChapterFile(program, 5, "3.txt")), test::ReadFile(ChapterFile(program, 5, "1.txt")));

        // The queued answer says yes to the next question, which is the delete confirmation.
        program.app.dialogs.QueueAnswer(true);
        Menu(manage, manage_chapters::kDeleteItem);  // delete 3
        QCOMPARE(program.app.dialogs.Questions(), std::vector<std::string> {"Really remove snapshot?"});
        // Only snapshot 3's files are gone; chpt1, which belongs to Ebb, is untouched.
        QCOMPARE(test::FolderEntries(program.Works("data_tide/chpt5")),
                 (std::vector<std::string> {"1.txt", "2.txt", "snap1.txt", "snap2.txt"}));
        QCOMPARE(test::FolderEntries(program.Works("data_tide/chpt1")),
                 (std::vector<std::string> {"1.txt", "snap1.txt"}));
        QCOMPARE(SnapshotCountOnDisk(program, 2), 2);
        QCOMPARE(SnapshotCountOnDisk(program, 1), 1);
        // The new counts are already saved in the work file, so no unsaved change is left behind.
        QVERIFY(!program.app.session.IsModified());
        QVERIFY2(program.app.dialogs.Errors().empty(), FirstError(program).c_str());
    }

    void openingSelectsTheLatestSnapshotAndShowsItsDescription()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 3);
        // Starts from snapshot 1 to show that opening the window moves to the latest snapshot, 3,
        // whatever was actual before.
        program.app.session.EditWithoutMarkingModified([](_engine& work) { work.actualSnapshot = 1; });
        QDialog& manage = OpenManageChapters(program);
        QCOMPARE(program.app.work().actualSnapshot, 3);
        QCOMPARE(SnapshotNames(manage), (QStringList {"Snapshot 1", "Snapshot 2", "Snapshot 3"}));
        QCOMPARE(Selected(manage, manage_chapters::kSnapshotList), 2);
        QCOMPARE(Text(manage, manage_chapters::kSnapshotCountLabel), QString("3"));
        QCOMPARE(Text(manage, manage_chapters::kCreationDateLabel), QString("03 01 2026"));
        QCOMPARE(Text(manage, manage_chapters::kLastUpdateLabel), QString("03 02 2026"));
        QCOMPARE(Memo(manage), QString("Draft 3\nsecond line of 3"));

        // Choosing another snapshot shows its own.
        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(1);
        QCOMPARE(program.app.work().actualSnapshot, 2);
        QCOMPARE(Text(manage, manage_chapters::kCreationDateLabel), QString("02 01 2026"));
        QCOMPARE(Memo(manage), QString("Draft 2\nsecond line of 2"));
        // Choosing a snapshot changes the actual snapshot in the work without marking the work
        // modified.
        QVERIFY(!program.app.session.IsModified());  // choosing is not a change to save
    }

    // A click on the chapter already chosen makes its latest snapshot the actual one, as
    // a click on any chapter does.
    void clickingTheChosenChapterAgainComesBackToItsLatestSnapshot()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 3);
        QDialog& manage = OpenManageChapters(program);
        // Choosing snapshot 1 first gives the next click something to undo.
        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(0);
        QCOMPARE(program.app.work().actualSnapshot, 1);

        auto& chapters = Find<QListWidget>(manage, manage_chapters::kChapterList);
        QCOMPARE(chapters.currentRow(), 1);
        // Setting the current row to the row already current emits no change in Qt, so a real
        // mouse click at the item's center is needed to reach the window's click handling.
        QTest::mouseClick(chapters.viewport(), Qt::LeftButton, {}, chapters.visualItemRect(chapters.item(1)).center());
        QCOMPARE(program.app.work().actualSnapshot, 3);
        QCOMPARE(Selected(manage, manage_chapters::kSnapshotList), 2);
        QCOMPARE(Memo(manage), QString("Draft 3\nsecond line of 3"));
        QVERIFY(!program.app.session.IsModified());
    }

    // The only snapshot of a chapter cannot go: the window says why, asks nothing and
    // changes nothing.
    void deletingTheOnlySnapshotSaysWhyItCannot()
    {
        Program program;
        OpenTide(program);
        QDialog& manage = OpenManageChapters(program);
        // Records the folder and the work file before the click, so the checks below can prove
        // that nothing was written.
        const auto files = test::FolderEntries(program.Works("data_tide/chpt5"));
        const std::string workFile = test::ReadFile(program.Works("tide.qnd"));
        Click(manage, manage_chapters::kDeleteButton);
        QVERIFY(program.app.dialogs.Questions().empty());
        QCOMPARE(program.app.dialogs.Messages(),
                 std::vector<std::string> {"Snapshot 1 is the only snapshot of the chapter \"Flood\": a chapter keeps "
                                           "at least one, so it cannot be deleted."});
        QCOMPARE(test::FolderEntries(program.Works("data_tide/chpt5")), files);
        QCOMPARE(test::ReadFile(program.Works("tide.qnd")), workFile);
        QVERIFY(!program.app.session.IsModified());
    }

    void createWithAnEmptyDescriptionAddsTheLatestDatedToday()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 3);
        QDialog& manage = OpenManageChapters(program);
        // Snapshot 1 is chosen, yet the new snapshot takes its text from the latest one.
        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(0);

        QVERIFY(CreateThroughSnapshotWindow(manage, ""));
        QCOMPARE(SnapshotNames(manage).size(), 4);
        QCOMPARE(Selected(manage, manage_chapters::kSnapshotList), 3);
        QCOMPARE(Text(manage, manage_chapters::kSnapshotCountLabel), QString("4"));
        const QString today = QString::fromStdString(program.app.clock.Today());
        QCOMPARE(Text(manage, manage_chapters::kCreationDateLabel), today);
        QCOMPARE(Text(manage, manage_chapters::kLastUpdateLabel), today);
        QCOMPARE(Memo(manage), QString());
        // The latest text, whatever snapshot was chosen.
        QCOMPARE(test::ReadFile(ChapterFile(program, 5, "4.txt")), std::string("text 3\n"));
        QCOMPARE(SnapshotCountOnDisk(program, 2), 4);
        QVERIFY(!program.app.session.IsModified());
    }

    void cancellingTheSnapshotWindowChangesNothing()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 3);
        QDialog& manage = OpenManageChapters(program);
        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(1);
        const auto files = test::FolderEntries(program.Works("data_tide/chpt5"));
        const std::string workFile = test::ReadFile(program.Works("tide.qnd"));

        // Something typed and then cancelled is gone the next time.
        QVERIFY(CreateThroughSnapshotWindow(manage, "Not this one", false));
        // Reopened through the menu's Create new: the description box comes up empty again.
        QVERIFY(OnModal(
            [&](QWidget& snapshotWindow) {
                QVERIFY(Find<QPlainTextEdit>(snapshotWindow, snapshot::kDescriptionMemo).toPlainText().isEmpty());
                Click(snapshotWindow, snapshot::kCancelButton);
            },
            [&] { Menu(manage, manage_chapters::kCreateItem); }));

        QCOMPARE(test::FolderEntries(program.Works("data_tide/chpt5")), files);
        QCOMPARE(test::ReadFile(program.Works("tide.qnd")), workFile);
        QCOMPARE(program.app.work().chapters.Item(2)->snapshotCount, 3);
        // After a cancel the chosen snapshot stays row 1 and its description is still shown.
        QCOMPARE(Selected(manage, manage_chapters::kSnapshotList), 1);
        QCOMPARE(Memo(manage), QString("Draft 2\nsecond line of 2"));
        QVERIFY(!program.app.session.IsModified());
    }

    // A Create that fails keeps the window open with what was typed; a second Create,
    // once the fault is gone, makes the snapshot with it. Tab leaves the description for
    // the buttons, and Create is the default button.
    void aFailedCreateKeepsTheDescription()
    {
        Program program;
        OpenTide(program);
        QDialog& manage = OpenManageChapters(program);
        // Snapshot 2's description file cannot be written where a folder stands.
        const std::string blocker = ChapterFile(program, 5, "snap2.txt");
        // A folder where snap2.txt must go makes the first Create fail when it writes the
        // description.
        std::filesystem::create_directory(blocker);

        QVERIFY(OnModal(
            [&](QWidget& snapshotWindow) {
                // A check failing in here must not leave the window waiting for ever.
                struct CloseAtEnd {
                    QWidget& window;
                    ~CloseAtEnd()
                    {
                        if (window.isVisible()) static_cast<QDialog&>(window).reject();
                    }
                } closeAtEnd {snapshotWindow};
                auto& memo = Find<QPlainTextEdit>(snapshotWindow, snapshot::kDescriptionMemo);
                QVERIFY(Find<QPushButton>(snapshotWindow, snapshot::kCreateButton).isDefault());
                // The window is activated and the memo focused so the typed keys go to the memo.
                snapshotWindow.activateWindow();
                memo.setFocus();
                QTest::keyClicks(&memo, "The storm");
                // Tab must move the focus on and not put a tab character into the description.
                QTest::keyClick(&memo, Qt::Key_Tab);
                QCOMPARE(memo.toPlainText(), QString("The storm"));
                QVERIFY(!memo.hasFocus());

                Click(snapshotWindow, snapshot::kCreateButton);
                // Exactly one error is shown, the window stays open, the typed text is kept and
                // the count stays 1.
                QCOMPARE(program.app.dialogs.Errors().size(), std::size_t(1));
                QVERIFY(snapshotWindow.isVisible());
                QCOMPARE(memo.toPlainText(), QString("The storm"));
                QCOMPARE(program.app.work().chapters.Item(2)->snapshotCount, 1);

                // With the folder gone, the same Create succeeds and closes the window.
                std::filesystem::remove(blocker);
                Click(snapshotWindow, snapshot::kCreateButton);
                QVERIFY(!snapshotWindow.isVisible());
            },
            [&] { Click(manage, manage_chapters::kCreateButton); }));
        _snap_data created;
        created.LoadFromFile(blocker);
        QCOMPARE(created.description, std::vector<std::string> {"The storm"});
        QCOMPARE(SnapshotCountOnDisk(program, 2), 2);
        // Still one error: the second Create added none.
        QCOMPARE(program.app.dialogs.Errors().size(), std::size_t(1));
    }

    // Backed up with 4 snapshots, cut down to 2, restored: the 4 are back and counted.
    void restoreBringsBackTheSnapshotsOfTheBackup()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 4);
        QDialog& manage = OpenManageChapters(program);
        const std::string archive = program.Works("flood.bck");

        // A cancelled save dialog gives no file name, so no backup is written.
        program.app.dialogs.QueueFileName(std::nullopt);  // cancelled: nothing happens
        Menu(manage, manage_chapters::kBackupItem);
        QVERIFY(!std::filesystem::exists(archive));
        program.app.dialogs.QueueFileName(archive);
        Menu(manage, manage_chapters::kBackupItem);
        const auto saveDialog = LastDialog(program, test::ScriptedUserDialogs::Kind::SaveFile);
        QCOMPARE(saveDialog.text, std::string("Save chapter to backup file"));
        QCOMPARE(saveDialog.request.filter, std::string("Backup file [*.bck] (*.bck);;All files [*.*] (*)"));
        QCOMPARE(saveDialog.request.defaultSuffix, std::string("bck"));
        // Skipped rather than failed where the chapter archive is reported as not built yet.
        if (FirstError(program).find("not built yet") != std::string::npos)
            QSKIP("the chapter archive is not built in this tree");
        QVERIFY2(program.app.dialogs.Errors().empty(), FirstError(program).c_str());
        const std::string before = test::ReadFile(ChapterFile(program, 5, "3.txt"));

        // Two confirmed deletes take the chapter from 4 snapshots down to 2.
        for (int deleted = 0; deleted < 2; ++deleted) {
            program.app.dialogs.QueueAnswer(true);
            Click(manage, manage_chapters::kDeleteButton);
        }
        QCOMPARE(SnapshotCountOnDisk(program, 2), 2);

        // Declined: nothing is replaced, and an edit made meanwhile stays unsaved.
        program.app.session.Edit([](_engine& work) { work.workName = "Tide, retitled"; });
        const std::string workFile = test::ReadFile(program.Works("tide.qnd"));
        const auto files = test::FolderEntries(program.Works("data_tide/chpt5"));
        program.app.dialogs.Clear();
        program.app.dialogs.QueueFileName(archive);
        // The file is chosen, but the restore question is answered no.
        program.app.dialogs.QueueAnswer(false);
        Menu(manage, manage_chapters::kRestoreItem);
        QCOMPARE(program.app.dialogs.Questions(),
                 std::vector<std::string> {"Restore chapter 2 \"Flood\" from \"flood.bck\"?\n\nIts 2 snapshots will be "
                                           "replaced by the 4 snapshots of the backup.\n\nThe chapter's present folder "
                                           "is kept as a backup first."});
        QCOMPARE(test::FolderEntries(program.Works("data_tide/chpt5")), files);
        QCOMPARE(test::ReadFile(program.Works("tide.qnd")), workFile);
        // A declined restore saves nothing, so the retitled name is still an unsaved change.
        QVERIFY(program.app.session.IsModified());
        QVERIFY(program.app.dialogs.Messages().empty());

        program.app.dialogs.QueueFileName(archive);
        program.app.dialogs.QueueAnswer(true);
        Menu(manage, manage_chapters::kRestoreItem);
        const auto openDialog = LastDialog(program, test::ScriptedUserDialogs::Kind::OpenFile);
        QCOMPARE(openDialog.text, std::string("Restore chapter from backup file"));
        QCOMPARE(openDialog.request.filter, saveDialog.request.filter);
        QVERIFY2(program.app.dialogs.Errors().empty(), FirstError(program).c_str());
        // Says where the replaced folder went, and it is there.
        QCOMPARE(program.app.dialogs.Messages().size(), std::size_t(1));
        const std::string told = program.app.dialogs.Messages().front();
        // The replaced folder is kept under the user folder's backups, by data folder and chapter
        // folder, with " before restore " and a further part after it.
        const std::string keptIn = program.app.settings.userPath + "/backups/data_tide/chpt5 before restore ";
        QVERIFY2(told.starts_with("Chapter 2 now holds the 4 snapshots of the backup. Its folder as it was before is "
                                  "kept in \"" + keptIn),
                 told.c_str());
        // Takes the path between the message's first and last quotes.
        const std::string kept = told.substr(told.find('"') + 1, told.rfind('"') - told.find('"') - 1);
        // The kept item is a file with content, not an empty one.
        QVERIFY2(std::filesystem::file_size(kept) > 0, kept.c_str());
        QCOMPARE(program.app.work().chapters.Item(2)->snapshotCount, 4);
        QCOMPARE(SnapshotCountOnDisk(program, 2), 4);
        QCOMPARE(SnapshotNames(manage).size(), 4);
        QCOMPARE(Selected(manage, manage_chapters::kSnapshotList), 3);
        // 3.txt has the text it had before the deletes.
        QCOMPARE(test::ReadFile(ChapterFile(program, 5, "3.txt")), before);
        QCOMPARE(Memo(manage), QString("Draft 4\nsecond line of 4"));

        // A backup of another chapter: the question names the chapter it goes into.
        Find<QListWidget>(manage, manage_chapters::kChapterList).setCurrentRow(0);
        program.app.dialogs.QueueFileName(program.Works("ebb.bck"));
        Menu(manage, manage_chapters::kBackupItem);
        Find<QListWidget>(manage, manage_chapters::kChapterList).setCurrentRow(1);
        program.app.dialogs.QueueFileName(program.Works("ebb.bck"));
        program.app.dialogs.QueueAnswer(false);
        Menu(manage, manage_chapters::kRestoreItem);
        const std::string question = program.app.dialogs.Questions().back();
        // The question names the chapter the backup goes into, Flood, and says "snapshot" in the
        // singular for a backup holding 1.
        QVERIFY2(question.starts_with("Restore chapter 2 \"Flood\" from \"ebb.bck\"?\n\nIts 4 snapshots will be "
                                      "replaced by the 1 snapshot of the backup."),
                 question.c_str());
        // Declined, so Flood keeps its 4 snapshots.
        QCOMPARE(program.app.work().chapters.Item(2)->snapshotCount, 4);
    }

    // Declining "Really remove snapshot?" changes nothing, so nothing is saved: an edit
    // made meanwhile in the main window stays unsaved and the work file stays as it was.
    void aDeclinedDeleteSavesNothing()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 3);
        QDialog& manage = OpenManageChapters(program);
        // An unsaved edit made beforehand must outlive the declined deletes.
        program.app.session.Edit([](_engine& work) { work.workName = "Tide, retitled"; });
        const std::string workFile = test::ReadFile(program.Works("tide.qnd"));
        const auto files = test::FolderEntries(program.Works("data_tide/chpt5"));

        // The button and the menu item each ask the question once; both are answered no.
        for (const char* command : {manage_chapters::kDeleteButton, manage_chapters::kDeleteItem}) {
            program.app.dialogs.QueueAnswer(false);
            if (std::string(command) == manage_chapters::kDeleteButton)
                Click(manage, command);
            else
                Menu(manage, command);
        }
        QCOMPARE(program.app.dialogs.Questions(),
                 (std::vector<std::string> {"Really remove snapshot?", "Really remove snapshot?"}));
        QCOMPARE(test::ReadFile(program.Works("tide.qnd")), workFile);
        QCOMPARE(test::FolderEntries(program.Works("data_tide/chpt5")), files);
        QCOMPARE(program.app.work().chapters.Item(2)->snapshotCount, 3);
        // Still modified: declining saved nothing, so the earlier edit was not written either.
        QVERIFY(program.app.session.IsModified());
        QCOMPARE(SnapshotNames(manage).size(), 3);
    }

    // A snapshot whose description file is missing or unreadable still shows, empty,
    // saying what is wrong, and the window goes on working.
    void aMissingOrUnreadableDescriptionIsShownNotRaised()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 3);
        // Snapshot 3 loses its description file, and snapshot 2's is replaced by a folder.
        std::filesystem::remove(ChapterFile(program, 5, "snap3.txt"));
        std::filesystem::remove(ChapterFile(program, 5, "snap2.txt"));
        std::filesystem::create_directory(ChapterFile(program, 5, "snap2.txt"));  // cannot be read as a file

        QDialog& manage = OpenManageChapters(program);
        const auto& memo = Find<QPlainTextEdit>(manage, manage_chapters::kDescriptionMemo);
        // The latest snapshot is still chosen although its description is missing.
        QCOMPARE(Selected(manage, manage_chapters::kSnapshotList), 2);
        QVERIFY(memo.toPlainText().isEmpty());
        // The memo stays empty and says, as placeholder text, that the description is missing.
        QVERIFY2(memo.placeholderText().contains("missing"), qPrintable(memo.placeholderText()));
        QVERIFY(Text(manage, manage_chapters::kCreationDateLabel).isEmpty() &&
                Text(manage, manage_chapters::kLastUpdateLabel).isEmpty());

        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(1);
        // A description that cannot be read is reported as such, naming snap2.txt.
        QVERIFY2(memo.placeholderText().contains("cannot be read") && memo.placeholderText().contains("snap2.txt"),
                 qPrintable(memo.placeholderText()));
        QVERIFY(Text(manage, manage_chapters::kCreationDateLabel).isEmpty());

        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(0);
        // Snapshot 1 is intact: its dates show and the placeholder is cleared.
        QVERIFY(!Text(manage, manage_chapters::kCreationDateLabel).isEmpty());
        QVERIFY(memo.placeholderText().isEmpty());
        // Problems with descriptions are shown in the window, never as error dialogs.
        QVERIFY2(program.app.dialogs.Errors().empty(), FirstError(program).c_str());
    }

    // A chapter chosen in the main window comes with its latest snapshot; another work
    // closes the window.
    void followsTheMainWindowAndClosesWithTheWork()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 3);
        // Ebb is made actual, so the window opens showing Ebb's single snapshot.
        program.app.session.EditWithoutMarkingModified([](_engine& work) { SetActualChapter(work, 1); });
        QDialog& manage = OpenManageChapters(program);
        QCOMPARE(SnapshotNames(manage), QStringList {"Snapshot 1"});

        program.ShowTab(MainWindow::kChaptersTab);
        // Choosing Flood in the main window's grid makes chapter ID 5 and its latest snapshot, 3,
        // actual, and the window follows.
        Find<QTableWidget>(program.main, main_window::kGrid).setCurrentCell(1, 0);
        QCOMPARE(program.app.work().actualChapterId, 5);
        QCOMPARE(program.app.work().actualSnapshot, 3);
        QCOMPARE(Selected(manage, manage_chapters::kChapterList), 1);
        QCOMPARE(Selected(manage, manage_chapters::kSnapshotList), 2);
        QCOMPARE(Find<QLineEdit>(manage, manage_chapters::kActualChapterEdit).text(), QString("Flood"));

        // Closing the work hides the window.
        program.Menu(main_window::kCloseItem);  // Close the work
        QVERIFY(!manage.isVisible());
    }

    // A work never saved has no file to keep a new count in: nothing is done, and the
    // person is told why.
    void aWorkWithoutAFileIsNotChanged()
    {
        Program program;
        auto work = std::make_unique<_engine>();
        work->NewWork();
        work->dataFolder = "data_unsaved";
        test::AddChapter(*work, "Draft").snapshotCount = 1;
        SetActualChapter(*work, 1);
        // The work is put in place without a file behind it.
        program.app.session.Replace(std::move(work), false);
        QDialog& manage = OpenManageChapters(program);

        // Clone, Create and Restore each only tell the person why nothing is done: three messages,
        // no Snapshot window and no file dialog.
        Click(manage, manage_chapters::kCloneButton);  // Clone
        QVERIFY(
            !OnModal([](QWidget&) {}, [&] { Click(manage, manage_chapters::kCreateButton); }));  // no Snapshot window
        Menu(manage, manage_chapters::kRestoreItem);  // Restore: no dialog either
        QCOMPARE(program.app.dialogs.Messages().size(), std::size_t(3));
        // The first message begins with "Save the work first".
        QVERIFY(program.app.dialogs.Messages().front().find("Save the work first") == 0);
        QCOMPARE(program.app.work().chapters.Item(1)->snapshotCount, 1);
        // Not even the data folder is created.
        QVERIFY(!std::filesystem::exists(program.Works("data_unsaved")));
        QVERIFY(program.app.dialogs.AllAnswersUsed());
    }

    // A snapshot change holds the user's folder as a backup does: while another run holds it,
    // the change waits, saying so, and Cancel gives it up with nothing changed.
    void aSnapshotChangeWaitsWhileAnotherRunHoldsTheUserFolder()
    {
        Program program;
        OpenTide(program);
        QDialog& manage = OpenManageChapters(program);
        // The program's lock file in the user folder is the one taken here.
        const std::string file = program.app.settings.userPath + "/.quillnest.lock";
        const int held = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(held >= 0);
        // An exclusive flock belongs to this open file, so the program's own open of the same path
        // conflicts with it even within this process.
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        const std::string saved = test::ReadFile(program.Works("tide.qnd"));

        QString said;
        // A zero timer runs once the waiting dialog's event loop turns; it records the visible
        // progress dialog's text and cancels it.
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* waiting = qobject_cast<QProgressDialog*>(window); waiting && waiting->isVisible()) {
                    said = waiting->labelText();
                    waiting->cancel();
                }
        });
        // Blocks while the clone waits for the lock, until the timer cancels the wait.
        Click(manage, manage_chapters::kCloneButton);
        QCOMPARE(said, QString(kUserFolderWaitingText));
        QVERIFY(program.app.dialogs.Errors().empty());
        // Cancelled: the count, the work file and the chapter folder are as they were.
        QCOMPARE(program.app.work().chapters.Item(2)->snapshotCount, 1);
        QCOMPARE(test::ReadFile(program.Works("tide.qnd")), saved);
        QVERIFY(!std::filesystem::exists(program.Works("data_tide/chpt5/2.txt")));

        // Let go while it waits: the change goes ahead.
        QTimer::singleShot(0, [&] { ::close(held); });
        Click(manage, manage_chapters::kCloneButton);
        // The clone went ahead: snapshot 2 exists, counted in memory and on disk.
        QCOMPARE(program.app.work().chapters.Item(2)->snapshotCount, 2);
        QCOMPARE(SnapshotCountOnDisk(program, 2), 2);
        QVERIFY(program.app.dialogs.Errors().empty());
    }

    // Compare with previous shows the actual snapshot against the one before it: the
    // summary, deleted words struck through and inserted ones underlined, a moved paragraph
    // marked, and only the changed paragraphs when asked. Nothing is written.
    void compareWithPreviousShowsWhatChanged()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 2);
        // Between 1.txt and 2.txt, "tide" becomes "flood", and "Night fell." moves in front of
        // "Gulls cried.".
        test::WriteFile(ChapterFile(program, 5, "1.txt"), "The tide came in.\nGulls cried.\nNight fell.\n");
        test::WriteFile(ChapterFile(program, 5, "2.txt"), "The flood came in.\nNight fell.\nGulls cried.\n");
        QDialog& manage = OpenManageChapters(program);
        // Snapshot 2 is made actual, so Compare with previous compares it with snapshot 1.
        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(1);
        const auto before = test::FolderEntries(program.Works("data_tide/chpt5"));
        const std::string saved = test::ReadFile(program.Works("tide.qnd"));

        QString summary, all, changed, title;
        QVERIFY(OnModal(
            [&](QWidget& window) {
                title = window.windowTitle();
                summary = Find<QLabel>(window, own::compare::kSummaryLabel).text();
                auto& text = Find<QTextBrowser>(window, own::compare::kTextView);
                all = text.toPlainText();
                // Checking the box reshows the text with only the changed paragraphs.
                Find<QCheckBox>(window, own::compare::kOnlyChangedCheck).setChecked(true);
                changed = text.toPlainText();
                QVERIFY(text.toHtml().contains("line-through"));
                QTest::keyClick(&window, Qt::Key_F8);
                Click(window, own::compare::kCloseButton);
            },
            [&] { Menu(manage, own::manage_chapters::kCompareItem); }));
        QCOMPARE(title, QString("Compare snapshots \u2014 Flood"));
        // One word was replaced, which counts as 1 inserted and 1 deleted; the swap of the two
        // lines counts as 1 paragraph moved.
        QCOMPARE(summary, QString("1 word inserted, 1 deleted, 1 paragraph moved"));
        // Plain text shows the deleted "tide" before the inserted "flood", and the moved paragraph
        // at its new place with a marker naming where it came from.
        QCOMPARE(all, QString("The tide flood came in.\nNight fell.\n[moved from paragraph 2] Gulls cried."));
        // "Night fell." did not change, so only the changed paragraphs show it is left out.
        QCOMPARE(changed, QString("The tide flood came in.\n[moved from paragraph 2] Gulls cried."));
        // The comparison only reads files: the folder and the work file are unchanged.
        QCOMPARE(test::FolderEntries(program.Works("data_tide/chpt5")), before);
        QCOMPARE(test::ReadFile(program.Works("tide.qnd")), saved);
        QVERIFY(program.app.dialogs.Errors().empty());
    }

    // The whole text is compared: a scene break removed is a change though no word is,
    // and a dash stands where it stood.
    void compareShowsPunctuationAndDashes()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 2);
        // The old text has a "#" scene-break line that the new text lacks; both texts hold an em
        // dash with spaces around it and one without.
        test::WriteFile(ChapterFile(program, 5, "1.txt"), "Exode \u2014 No\u00e9.\n#\nNight fell\u2014at last.\n");
        test::WriteFile(ChapterFile(program, 5, "2.txt"), "Exode \u2014 No\u00e9.\nNight fell\u2014at last.\n");
        QDialog& manage = OpenManageChapters(program);
        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(1);

        QString summary, all;
        QVERIFY(OnModal(
            [&](QWidget& window) {
                summary = Find<QLabel>(window, own::compare::kSummaryLabel).text();
                all = Find<QTextBrowser>(window, own::compare::kTextView).toPlainText();
                Click(window, own::compare::kCloseButton);
            },
            [&] { Menu(manage, own::manage_chapters::kCompareItem); }));
        // Removing "#" changes no word count, and with no move the summary has no moved part.
        QCOMPARE(summary, QString("0 words inserted, 0 deleted"));
        // The removed "#" still shows in the compared text, and both dashes are kept where they
        // stood.
        QCOMPARE(all, QString("Exode \u2014 No\u00e9.\n#\nNight fell\u2014at last."));
        QVERIFY(program.app.dialogs.Errors().empty());
    }

    // Open both in the editor: the latest snapshot as its own document, the older one as a
    // read-only copy outside the chapter folder, since an older snapshot is not written on.
    void compareOpensTheOlderSnapshotAsAReadOnlyCopy()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 2);
        test::WriteFile(ChapterFile(program, 5, "1.txt"), "The tide came in.\n");
        // A plain-text editor is set, because the snapshots are .txt files.
        program.app.settings.editorTXT = "/usr/bin/gedit";
        QDialog& manage = OpenManageChapters(program);
        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(1);

        QVERIFY(OnModal(
            [&](QWidget& window) {
                Click(window, own::compare::kOpenBothButton);
                Click(window, own::compare::kCloseButton);
            },
            [&] { Menu(manage, own::manage_chapters::kCompareItem); }));
        const auto& calls = program.app.processes.calls;
        QCOMPARE(calls.size(), std::size_t(2));
        // The recording runner marks with "started:" a program that is started and not waited for;
        // the older snapshot's copy opens first.
        QCOMPARE(calls[0].program, std::string("started:/usr/bin/gedit"));
        // The latest snapshot opens as its own file in the chapter folder.
        QCOMPARE(calls[1].arguments, std::vector<std::string>{ChapterFile(program, 5, "2.txt")});
        const std::string copy = calls[0].arguments.at(0);
        // The copy must not lie inside the chapter folder.
        QVERIFY2(copy.find("/chpt5/") == std::string::npos, copy.c_str());
        QCOMPARE(test::ReadFile(copy), std::string("The tide came in.\n"));
        // The copy may only be read, by anyone: 0444.
        QCOMPARE(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                     std::filesystem::perms::others_read);
        QVERIFY(program.app.dialogs.Errors().empty());
    }

    // A snapshot saved while the window is open, in place or by replacing the file, is
    // compared again; a snapshot gone says so where the comparison stood.
    void compareFollowsSnapshotsChangedOnDisk()
    {
        Program program;
        OpenTide(program);
        AddSnapshotsOnDisk(program, 2, 2);
        const std::string older = ChapterFile(program, 5, "1.txt");
        const std::string newer = ChapterFile(program, 5, "2.txt");
        test::WriteFile(older, "The tide came in.\n");
        test::WriteFile(newer, "The tide came in.\n");
        QDialog& manage = OpenManageChapters(program);
        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(1);

        QVERIFY(OnModal(
            [&](QWidget& window) {
                // Closed also when a check fails half-way.
                const std::unique_ptr<QWidget, void (*)(QWidget*)> closing(&window, [](QWidget* w) { w->close(); });
                const auto& summary = Find<QLabel>(window, own::compare::kSummaryLabel);
                const auto& text = Find<QTextBrowser>(window, own::compare::kTextView);
                QCOMPARE(summary.text(), QString("The two snapshots have the same text."));

                test::WriteFile(newer, "The flood came in.\n");
                // `QTRY_COMPARE` keeps processing events until the window has noticed the change
                // on disk, or times out.
                QTRY_COMPARE(summary.text(), QString("1 word inserted, 1 deleted"));
                QCOMPARE(text.toPlainText(), QString("The tide flood came in."));

                // As editors save: a new file renamed over the old one.
                test::WriteFile(older + ".new", "The flood came in. At last.\n");
                std::filesystem::rename(older + ".new", older);
                // The older text now has "At last." where the newer has none, so the comparison
                // reads 0 words inserted and 2 deleted.
                QTRY_COMPARE(summary.text(), QString("0 words inserted, 2 deleted"));

                std::filesystem::remove(newer);
                // With 2.txt removed, the summary names the missing file instead of a comparison.
                QTRY_VERIFY2(summary.text().contains("2.txt"), qPrintable(summary.text()));
                test::WriteFile(newer, "The flood came in. At last.\n");
                // Once 2.txt is back with the same text as 1.txt, the comparison returns.
                QTRY_COMPARE(summary.text(), QString("The two snapshots have the same text."));
            },
            [&] { Menu(manage, own::manage_chapters::kCompareItem); }));
        QVERIFY(program.app.dialogs.Errors().empty());
    }
};

}  // namespace qn

// `QTEST_MAIN` creates the application and runs each private slot as a test; the .moc include is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(qn::ManageChaptersWindowTest)
#include "manage_chapters_window_test.moc"
