#include "output/work_backup.h"

#include "model/work_lock.h"
#include "output/completize.h"
#include "output/folder_packer.h"
#include "platform/file_error.h"
#include "platform/whole_work_lock.h"
#include "support/scripted_user_dialogs.h"
#include "support/saved_work.h"
#include "work_backup_fixture.h"
#include "work_on_disk.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::AbandonedRunFolder;
using test::ReadFile;
using test::ScriptedUserDialogs;
using test::TempFolder;
using test::Tree;
using test::WriteFile;

using test::kDescription;
using test::Lines;
using test::SortedNames;
using test::WorkBackupTest;


TEST_F(WorkBackupTest, BackupHoldsTheWorkFileEveryChapterByItsIdThePicturesAndRestoreDat)
{
    WriteFile(tmp + "/left-over.bck", "from a failed run");
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    dialogs.QueueFileName(backup);

    ASSERT_TRUE(BackupWork(work, settings, dialogs, [&](std::size_t done, std::size_t total) {
        steps.emplace_back(done, total);
    }));

    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Work backup complete."});
    EXPECT_EQ(dialogs.log().front().request.title, "Backup work to file");
    // Not the program's own: neither packed nor deleted.
    EXPECT_EQ(Tree(tmp), (std::map<std::string, std::string>{{"left-over.bck", "from a failed run"}}));
    const std::string records = Unpacked(backup);
    EXPECT_EQ(SortedNames(records), (std::vector<std::string>{"chpt1.bck", "chpt3.bck", "chpt4.bck", "graph.bck",
                                                             "restore.dat", "saga.qnd"}));
    EXPECT_EQ(ReadFile(records + "/saga.qnd"), ReadFile(works + "/saga.qnd"));
    const auto info = Lines(ReadFile(records + "/restore.dat"));
    ASSERT_EQ(info.size(), 5u);
    EXPECT_EQ(info[0], "# Quillnest restore info file");
    EXPECT_EQ(info[1].substr(0, 2), "# ");
    EXPECT_EQ(std::vector<std::string>(info.begin() + 2, info.end()),
              (std::vector<std::string>{"saga.qnd", "saga_data", "3"}));
    const std::string chapter3 = Unpacked(records + "/chpt3.bck");
    EXPECT_EQ(Tree(chapter3), Tree(data + "/chpt3"));
    // Each step once, and while the backup file is written again before each entry of the
    // run folder: its six records and the folder's own mark.
    const std::vector<std::pair<std::size_t, std::size_t>> expected {
        {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 6}, {6, 6}};
    EXPECT_EQ(steps, expected);
}

TEST_F(WorkBackupTest, RestoreBringsBackEveryChapterOfAWorkWithGapsInItsIds)
{
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (works + "/saga.qnd").c_str(), old, 0), 0);
    MakeBackup();
    const auto before = Tree(works);

    fs::remove_all(data + "/chpt3");
    WriteFile(data + "/chpt1/1.txt", "lost text");
    WriteFile(data + "/stray.txt", "not in the backup");
    WriteFile(works + "/saga.qnd", "a damaged work file");
    dialogs.QueueFileName(backup);
    dialogs.QueueAnswer(true);
    std::size_t lastDone = 0;
    EXPECT_EQ(RestoreWork(noOpenWork, settings, dialogs, [&](std::size_t done, std::size_t total) {
                  EXPECT_EQ(total, 6u);
                  lastDone = done;
              }),
              RestoreOutcome::kRestored);

    EXPECT_EQ(Tree(works), before);
    EXPECT_EQ(lastDone, 6u);
    EXPECT_EQ(dialogs.Questions(),
              std::vector<std::string>{"Existing files of selected work will be replaced! Do you want to Continue? "});
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Work restore complete."});
    EXPECT_EQ(dialogs.log().front().request.title, "Restore work from file");
    struct stat info {};
    ASSERT_EQ(::stat((works + "/saga.qnd").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, 1000000000);
    EXPECT_TRUE(Tree(tmp).empty());
}

TEST_F(WorkBackupTest, TheSideFilesTravelWithTheBackup)
{
    const std::map<std::string, std::string> sides = {
        {"goals.txt", "quillnest-goals=1\nwork-goal=80000\nday.2026-12-13=100 120\n"},
        {"storytime.txt", "quillnest-story-time=1\nscene.1.1=2024-03-01T14:00\tPT2H\tDeparture\n"},
        {"aliases.txt", "quillnest-aliases=1\ncharacter.1=-\tNed\tNeddy\ncell.1.-.character.1=dismissed\n"},
        {"compile.txt", "quillnest-compile 1\nformat epub\nlayout book\nnumber-chapters no\ntitle-page yes\n"
                        "epub-id urn:uuid:0f8fad5b-d9cb-469f-a165-70867728950e\n"},
    };
    const auto changeAll = [&] {
        for (const auto& [name, content] : sides) WriteFile(data + "/" + name, "changed since");
    };
    for (const auto& [name, content] : sides) WriteFile(data + "/" + name, content);
    MakeBackup();
    for (const auto& [name, content] : sides) EXPECT_EQ(ReadFile(Unpacked(backup) + "/" + name), content);

    changeAll();
    dialogs.QueueFileName(backup);
    dialogs.QueueAnswer(true);
    ASSERT_EQ(RestoreWork(noOpenWork, settings, dialogs), RestoreOutcome::kRestored);
    for (const auto& [name, content] : sides) EXPECT_EQ(ReadFile(data + "/" + name), content);

    // A work file named like a side file keeps both.
    for (const std::string workName : {"goals.txt", "storytime.txt", "aliases.txt", "compile.txt"}) {
        SCOPED_TRACE(workName);
        fs::remove(work.workFilePath);
        Save(workName);
        MakeBackup();
        changeAll();
        fs::remove(works + "/" + workName);
        dialogs.QueueFileName(backup);
        ASSERT_EQ(RestoreWork(noOpenWork, settings, dialogs), RestoreOutcome::kRestored);
        for (const auto& [name, content] : sides) EXPECT_EQ(ReadFile(data + "/" + name), content);
        _engine restored;
        HandOver(DecodeWorkFile(ReadFile(works + "/" + workName)), restored);
        EXPECT_EQ(restored.workName.str(), work.workName.str());
    }
}

TEST_F(WorkBackupTest, BackupsNumberedByCountingRestoreAsBefore)
{
    // What a backup of a work with the chapter IDs 1 and 2 has always looked like.
    const std::string chapter = temp / "chapter";
    fs::create_directory(chapter);
    WriteFile(chapter + "/1.txt", "text");
    WriteFile(chapter + "/snap1.txt", kDescription);
    _tarEngine().PackFolder(chapter + "/", temp / "chapter.bck");
    _engine old;
    old.NewWork();
    old.dataFolder = "old_data";
    old.documentFormat = 1;
    test::AddChapter(old, 1, "One", 1);
    test::AddChapter(old, 2, "Two", 0);
    const std::string workBytes = EncodeWorkFile(old);
    const std::string archive = PackBackup({{"old.qnd", workBytes},
                                            {"chpt1.bck", ReadFile(temp / "chapter.bck")},
                                            {"chpt2.bck", ""},
                                            {"restore.dat", "# Quillnest restore info file\n# x\nold.qnd\nold_data\n2\n"}});
    dialogs.QueueFileName(archive);

    EXPECT_EQ(RestoreWork(noOpenWork, settings, dialogs), RestoreOutcome::kRestored);

    EXPECT_EQ(ReadFile(works + "/old.qnd"), workBytes);
    EXPECT_EQ(Tree(works + "/old_data"),
              (std::map<std::string, std::string>{
                  {"chpt1", "<folder>"}, {"chpt1/1.txt", "text"}, {"chpt1/snap1.txt", kDescription}, {"chpt2", "<folder>"}}));
    EXPECT_TRUE(dialogs.Questions().empty());  // no work file of that name existed
}

TEST_F(WorkBackupTest, ASwapThatFailsAtItsLastRenamePutsTheOldDataFolderBack)
{
    MakeBackup();
    WriteFile(data + "/chpt1/1.txt", "newer text than the backup's");
    // A folder where the work file should go: the data folders are swapped, then the
    // work file cannot take its place.
    fs::remove(works + "/saga.qnd");
    CreateFolder(works + "/saga.qnd");
    WriteFile(works + "/saga.qnd/note.txt", "in the way");
    const auto before = Tree(works);
    dialogs.QueueFileName(backup);

    EXPECT_THROW(RestoreWork(noOpenWork, settings, dialogs), FileError);

    EXPECT_EQ(Tree(works), before);  // the old data folder back, no staging folder left
    EXPECT_TRUE(Tree(tmp).empty());
}

TEST_F(WorkBackupTest, AWorkAProgramHasOpenIsNotReplaced)
{
    MakeBackup();
    WriteFile(data + "/chpt1/1.txt", "newer text than the backup's");
    // Open by its own name, or by a hard link to its file in another folder.
    const std::string elsewhere = temp / "elsewhere";
    fs::create_directory(elsewhere);
    fs::create_hard_link(work.workFilePath, elsewhere + "/saga.qnd");
    for (const std::string& opened : {work.workFilePath, elsewhere + "/saga.qnd"}) {
        SCOPED_TRACE(opened);
        // A running program holds the work's lock; this test's own process stands in for it.
        auto taken = WorkLock::Take(opened);
        ASSERT_TRUE(std::holds_alternative<WorkLock>(taken));
        ASSERT_TRUE(std::get<WorkLock>(taken).held());
        const auto before = Tree(works);

        ScriptedUserDialogs refused;
        refused.QueueFileName(backup);
        EXPECT_EQ(RestoreWork(noOpenWork, settings, refused), RestoreOutcome::kWorkIsOpen);
        ASSERT_EQ(refused.Messages().size(), 1u);
        EXPECT_NE(refused.Messages()[0].find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
            << refused.Messages()[0];
        EXPECT_TRUE(refused.Questions().empty());
        EXPECT_EQ(Tree(works), before);
    }
}

// A backup of a work that is open says so at once: before the lock of the user's folder
// is waited for (here another run holds it) and before anything is unpacked.
TEST_F(WorkBackupTest, ABackupOfAnOpenWorkIsRefusedBeforeAnythingIsUnpacked)
{
    class Watching final : public ScriptedUserDialogs {
    public:
        explicit Watching(std::string tmp) : tmp_(std::move(tmp)) {}
        void ShowMessage(const std::string& text) override
        {
            temporaryFolderThen = Tree(tmp_);
            ScriptedUserDialogs::ShowMessage(text);
        }
        std::map<std::string, std::string> temporaryFolderThen {{"<not shown>", ""}};

    private:
        std::string tmp_;
    };
    MakeBackup();
    for (const bool here : {true, false}) {
        SCOPED_TRACE(here ? "open here" : "open in another program");
        // The program that has it open holds its lock; this test's process stands in for it.
        auto taken = WorkLock::Take(work.workFilePath);
        ASSERT_TRUE(std::holds_alternative<WorkLock>(taken));
        Watching watching(tmp);
        watching.QueueFileName(backup);
        const WholeWorkLock running(user, {});
        EXPECT_EQ(RestoreWork(here ? &work : noOpenWork, settings, watching, {}, {false, {}, {}}),
                  RestoreOutcome::kWorkIsOpen);
        ASSERT_EQ(watching.Messages().size(), 1u);
        EXPECT_EQ(watching.Messages()[0].starts_with("Work of same name is currently open!"), here)
            << watching.Messages()[0];
        EXPECT_TRUE(watching.temporaryFolderThen.empty());
    }
}

TEST_F(WorkBackupTest, TheOpenWorkAndAnswerNoChangeNothing)
{
    MakeBackup();
    WriteFile(data + "/chpt1/1.txt", "newer text than the backup's");
    const auto before = Tree(works);

    // The same work is open.
    dialogs.QueueFileName(backup);
    EXPECT_EQ(RestoreWork(&work, settings, dialogs), RestoreOutcome::kWorkIsOpen);
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Work of same name is currently open! Please, close work before restoration!"});
    EXPECT_TRUE(dialogs.Questions().empty());
    EXPECT_EQ(Tree(works), before);
    EXPECT_TRUE(Tree(tmp).empty());

    // Closed, but the person answers No.
    dialogs.Clear();
    dialogs.QueueFileName(backup);
    dialogs.QueueAnswer(false);
    EXPECT_EQ(RestoreWork(noOpenWork, settings, dialogs), RestoreOutcome::kDeclined);
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(Tree(works), before);
    EXPECT_TRUE(Tree(tmp).empty());

    // Closed, and Yes.
    dialogs.QueueFileName(backup);
    dialogs.QueueAnswer(true);
    EXPECT_EQ(RestoreWork(noOpenWork, settings, dialogs), RestoreOutcome::kRestored);
    EXPECT_EQ(ReadFile(data + "/chpt1/1.txt"), "It was dawn.\n");
}

TEST_F(WorkBackupTest, ADataFolderWithoutItsWorkFileIsReplacedWithoutAQuestion)
{
    MakeBackup();
    const auto before = Tree(works);
    fs::remove(works + "/saga.qnd");
    WriteFile(data + "/chpt4/1.txt", "changed");
    dialogs.QueueFileName(backup);

    EXPECT_EQ(RestoreWork(noOpenWork, settings, dialogs), RestoreOutcome::kRestored);

    EXPECT_TRUE(dialogs.Questions().empty());
    EXPECT_EQ(Tree(works), before);
}

TEST_F(WorkBackupTest, AWorkFileNameLongerThanAnArchiveNameIsRestoredUnderItsFullName)
{
    // 23 letters and a two-byte letter across the 24-byte limit: this program cuts the
    // name before the letter, earlier ones cut it inside the letter.
    const std::string name = std::string(23, 'a') + "\xC5\xBE" + "-saga.qnd";
    Save(name);
    const std::string workBytes = ReadFile(works + "/" + name);
    MakeBackup();
    const auto records = Records(backup);
    ASSERT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const auto& record) { return record.first == std::string(23, 'a'); }));

    auto oldStyle = records;
    for (auto& record : oldStyle)
        if (record.first == std::string(23, 'a')) record.first = name.substr(0, 24);
    for (const std::string& archive : {backup, PackBackup(oldStyle)}) {
        SCOPED_TRACE(archive);
        WriteFile(works + "/" + name, "older work file");
        dialogs.QueueFileName(archive);
        dialogs.QueueAnswer(true);

        EXPECT_EQ(RestoreWork(noOpenWork, settings, dialogs), RestoreOutcome::kRestored);

        EXPECT_EQ(ReadFile(works + "/" + name), workBytes);
        EXPECT_FALSE(fs::exists(works + "/" + name.substr(0, 23)));
    }
}

TEST_F(WorkBackupTest, AFailedBackupLeavesTheOldBackupFileAndAnEmptyTemporaryFolder)
{
    WriteFile(backup, "last week's backup");
    {
        const test::ScopedFileSizeLimit limit(900);  // the work file copy fits, the whole backup does not
        dialogs.QueueFileName(backup);
        EXPECT_THROW(BackupWork(work, settings, dialogs), FileError);
    }
    EXPECT_EQ(ReadFile(backup), "last week's backup");
    EXPECT_TRUE(Tree(tmp).empty());
    EXPECT_TRUE(dialogs.Messages().empty());

    // A work file that is gone from the disk makes no backup either.
    fs::remove(works + "/saga.qnd");
    dialogs.QueueFileName(backup);
    EXPECT_THROW(BackupWork(work, settings, dialogs), FileError);
    EXPECT_EQ(ReadFile(backup), "last week's backup");
    EXPECT_TRUE(Tree(tmp).empty());
}

// A backup is only complete when restore would take it: a stray snapshot file past the
// count stays out of it (and where it was), a counted one that is missing stops it.
TEST_F(WorkBackupTest, ABackupHoldsWhatRestoreTakesAndStopsAtAMissingSnapshot)
{
    WriteFile(data + "/chpt1/2.txt", "a stray text no snapshot counts");
    WriteFile(data + "/chpt1/snap2.txt", kDescription);
    dialogs.QueueFileName(backup);
    ASSERT_TRUE(BackupWork(work, settings, dialogs));
    fs::remove_all(data);
    fs::remove(works + "/saga.qnd");
    dialogs.QueueFileName(backup);
    ASSERT_EQ(RestoreWork(noOpenWork, settings, dialogs), RestoreOutcome::kRestored);
    EXPECT_EQ(SortedNames(data + "/chpt1"), (std::vector<std::string>{"1.txt", "snap1.txt"}));

    WriteFile(backup, "last week's backup");
    fs::remove(data + "/chpt3/snap2.txt");
    dialogs.QueueFileName(backup);
    try {
        BackupWork(work, settings, dialogs);
        ADD_FAILURE() << "a backup restore would refuse was made";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("\"snap2.txt\""), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(backup), "last week's backup");
    EXPECT_TRUE(Tree(tmp).empty());
}

// Stopped at any point, also while the backup file is written, a backup leaves the file
// that was there and nothing of the new one, beside it or in the temporary folder.
TEST_F(WorkBackupTest, AStoppedBackupLeavesTheEarlierFileAndNoPartOfTheNewOne)
{
    WriteFile(backup, "last week's backup");
    struct Stop {};
    std::size_t stopsWhileWriting = 0;  // after every other step was done
    for (int stopAt = 1;; ++stopAt) {
        int reports = 0;
        bool stopped = false;
        dialogs.QueueFileName(backup);
        try {
            BackupWork(work, settings, dialogs, [&](std::size_t done, std::size_t total) {
                if (done == total || ++reports != stopAt) return;  // complete: nothing to stop
                stopped = true;
                if (done + 1 == total) ++stopsWhileWriting;
                throw Stop();
            });
        } catch (const Stop&) {
        }
        if (!stopped) break;
        SCOPED_TRACE("stopped at report " + std::to_string(stopAt));
        EXPECT_EQ(ReadFile(backup), "last week's backup");
        EXPECT_EQ(SortedNames(temp.path()), (std::vector<std::string>{"saga.qnb", "user", "works"}));
        EXPECT_TRUE(Tree(tmp).empty());
        EXPECT_TRUE(dialogs.Messages().empty());
    }
    // Once when the last record is staged, then before every record of the backup file.
    EXPECT_GT(stopsWhileWriting, 2u);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Work backup complete."});
    EXPECT_NE(ReadFile(backup), "last week's backup");
}

TEST_F(WorkBackupTest, RefusesWhatWouldLoseTheBackupOrMakeAUselessOne)
{

    // Emptying the temporary folder would delete a backup file written or read there.
    MakeBackup();
    const std::string inTmp = tmp + "/saga.qnb";
    fs::copy_file(backup, inTmp);
    dialogs.QueueFileName(inTmp);
    EXPECT_THROW(RestoreWork(noOpenWork, settings, dialogs), FileError);
    EXPECT_TRUE(fs::exists(inTmp));
    dialogs.QueueFileName(inTmp);
    EXPECT_THROW(BackupWork(work, settings, dialogs), FileError);
    EXPECT_TRUE(fs::exists(inTmp));
}

TEST_F(WorkBackupTest, CancelledDialogsDoNothing)
{
    WriteFile(tmp + "/left-over", "x");
    dialogs.QueueFileName(std::nullopt);
    EXPECT_FALSE(BackupWork(work, settings, dialogs));
    dialogs.QueueFileName(std::nullopt);
    EXPECT_EQ(RestoreWork(noOpenWork, settings, dialogs), RestoreOutcome::kCancelled);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(SortedNames(tmp), std::vector<std::string>{"left-over"});
}

// What lies in or points into the temporary folder is refused before anything changes,
// and the temporary folder is never followed out of the user's folder.
TEST_F(WorkBackupTest, PlacesInAndAroundTheTemporaryFolderThatAreRefused)
{
    MakeBackup();
    const std::string outside = temp / "outside";
    fs::create_directory(outside);
    WriteFile(outside + "/letter.txt", "not the program's");
    const std::string worksInTmp = tmp + "/works";
    const auto workInTmp = [&] {
        fs::create_directory(worksInTmp);
        fs::copy(works, worksInTmp, fs::copy_options::recursive);
        settings.worksPath = worksInTmp;
        work.workFilePath = worksInTmp + "/saga.qnd";
    };
    const auto tmpIsALink = [&] {
        fs::remove_all(tmp);
        fs::create_directory_symlink(outside, tmp);
    };
    const auto tmpIsAFile = [&] {
        fs::remove_all(tmp);
        WriteFile(tmp, "a file");
    };
    const auto userIsTheWorksFolder = [&] {
        // A backup whose data folder is named "tmp", restored where works and user's
        // folder are one.
        fs::copy(data, works + "/tmp", fs::copy_options::recursive);
        work.dataFolder = "tmp";
        Save("saga.qnd");
        work.dataFolder = "saga_data";
        auto records = Records(backup);
        for (auto& [name, content] : records) {
            if (name == "saga.qnd") content = ReadFile(works + "/saga.qnd");
            if (name == "restore.dat") content = "# t\n# t\nsaga.qnd\ntmp\n3\n";
        }
        WriteFile(backup, ReadFile(PackBackup(records)));
        Save("saga.qnd");
        fs::remove_all(works + "/tmp");
        settings.userPath = works;
        WriteFile(works + "/.quillnest.lock", "");  // the run holds the lock when it reads restore.dat
        CreateFolder(works + "/tmp");
        WriteFile(works + "/tmp/notes.txt", "the writer's");
    };
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::string backupFile;
        bool restore;
        const char* reason;
    } cases[] = {
        {"backup file in a folder of tmp", [] {}, tmp + "/keep/saga.qnb", false, "lies in the temporary folder"},
        {"backup to restore in a folder of tmp", [] {}, tmp + "/keep/saga.qnb", true, "lies in the temporary folder"},
        {"a work in tmp", workInTmp, backup, false, "lies in the temporary folder"},
        {"works folder in tmp", workInTmp, backup, true, "lies in the temporary folder"},
        {"tmp a link, backup", tmpIsALink, backup, false, "symbolic link"},
        {"tmp a link, restore", tmpIsALink, backup, true, "symbolic link"},
        {"tmp a file", tmpIsAFile, backup, true, "not a folder"},
        {"data folder tmp in the user's folder", userIsTheWorksFolder, backup, true, "uses that name itself"},
    };
    const std::string savedBackup = ReadFile(backup);
    const std::string savedWorkFile = ReadFile(works + "/saga.qnd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on the fixture's folders as they were; a link is removed, not followed.
        fs::remove_all(tmp);
        CreateFolder(tmp);
        fs::create_directory(tmp + "/keep");
        fs::copy_file(backup, tmp + "/keep/saga.qnb");
        settings.worksPath = works;
        settings.userPath = user;
        work.workFilePath = works + "/saga.qnd";
        c.arrange();
        const auto before = Tree(temp.path());

        dialogs.QueueFileName(c.backupFile);
        dialogs.QueueAnswer(true);
        try {
            if (c.restore)
                RestoreWork(noOpenWork, settings, dialogs);
            else
                BackupWork(work, settings, dialogs);
            ADD_FAILURE() << "not refused";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_EQ(Tree(temp.path()), before);
        dialogs.Clear();
        WriteFile(backup, savedBackup);
        WriteFile(works + "/saga.qnd", savedWorkFile);
    }
}

TEST_F(WorkBackupTest, LeftoversOfEndedRunsAreRemovedAndNothingElse)
{
    // Run folders that killed runs left, one of a run still going (it holds its lock), and
    // folders that only look alike: named like run folders, even exactly, but without the
    // program's mark, or with the mark of another kind of run folder.
    const std::vector<std::string> ended {AbandonedRunFolder(tmp, "", ".qn-run-"),
                                          AbandonedRunFolder(works, "saga_data", ".restore-"),
                                          AbandonedRunFolder(works, "other", ".restore-")};
    const std::string live = AbandonedRunFolder(tmp, "", ".qn-run-");
    const std::vector<std::string> kept {live,
                                         tmp + "/.qn-run-4242-aB3dE9",
                                         tmp + "/.qn-run-x-abcdef",
                                         tmp + "/qn-run-4242-abcdef",
                                         tmp + "/.qn-run-4242-abc",
                                         works + "/saga_data.restore-4242-Qq1234",
                                         works + "/saga_data.restore-abc123",
                                         works + "/.restore-4242-abcdef"};
    for (const std::string& folder : ended) WriteFile(folder + "/work", "half-built");
    for (const std::string& folder : kept) {
        CreateFolder(folder);
        WriteFile(folder + "/file", "kept");
    }
    const std::string otherKind = AbandonedRunFolder(works, "saga_data", ".chapter-restore-");
    fs::rename(otherKind, works + "/saga_data.restore-4242-Other1");
    WriteFile(tmp + "/notes.txt", "the writer's");
    const int lock = ::open(live.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(lock, LOCK_SH), 0);
    const auto keptTrees = [&] {
        std::map<std::string, std::map<std::string, std::string>> trees;
        for (const std::string& folder : kept) trees[folder] = Tree(folder);
        trees["other kind"] = Tree(works + "/saga_data.restore-4242-Other1");
        return trees;
    };
    const auto before = keptTrees();

    MakeBackup();

    ::close(lock);
    for (const std::string& folder : ended) EXPECT_FALSE(fs::exists(folder)) << folder;
    EXPECT_EQ(keptTrees(), before);
    EXPECT_EQ(ReadFile(tmp + "/notes.txt"), "the writer's");
    const std::string records = Unpacked(backup);
    EXPECT_FALSE(fs::exists(records + "/notes.txt"));
    EXPECT_FALSE(fs::exists(records + "/file"));

    // The staging folders of completize, in the folder it writes to.
    const std::string book = temp / "book";
    CreateFolder(book);
    AbandonedRunFolder(book, "", ".completize-");
    CreateFolder(book + "/.completize-4242-aaaaaa");
    CreateFolder(book + "/.completize-aaaaaa");
    dialogs.QueueFileName(book);
    ASSERT_TRUE(CompletizeWork(work, settings, dialogs));
    EXPECT_EQ(test::FolderEntries(book), (std::vector<std::string>{".completize-4242-aaaaaa", ".completize-aaaaaa",
                                                                   "chapter1.txt", "chapter2.txt", "chapter3.txt"}));
}

TEST_F(WorkBackupTest, RecoveryWaitsForNoOneAndLeavesALockedUserFolderToItsRun)
{
    const std::string stage = AbandonedRunFolder(works, "saga_data", ".restore-");
    {
        const WholeWorkLock running(user, {});
        EXPECT_FALSE(RecoverInterruptedRestores(settings));
        EXPECT_TRUE(fs::exists(stage));

        // Another run of the same user's folder waits, or refuses when told not to.
        dialogs.QueueFileName(backup);
        EXPECT_THROW(BackupWork(work, settings, dialogs, {}, {false, {}, {}}), WholeWorkBusy);
        EXPECT_FALSE(fs::exists(backup));
        // A run that waits may be stopped while it waits.
        struct Stop {};
        int looks = 0;
        dialogs.QueueFileName(backup);
        EXPECT_THROW(BackupWork(work, settings, dialogs, {}, {true, {}, [&] {
                                    if (++looks == 3) throw Stop();
                                }}),
                     Stop);
        EXPECT_FALSE(fs::exists(backup));
        EXPECT_TRUE(Tree(tmp).empty());
    }
    EXPECT_TRUE(RecoverInterruptedRestores(settings));
    EXPECT_FALSE(fs::exists(stage));
}

}  // namespace
}  // namespace qn
