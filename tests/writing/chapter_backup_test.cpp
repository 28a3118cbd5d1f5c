#include "output/chapter_backup.h"

#include "model/chapter_changes.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "output/folder_packer.h"
#include "output/work_on_disk.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/scripted_user_dialogs.h"
#include "model/snapshot_description.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::Tree;
using test::WriteFile;

std::string Description(int m)
{
    _snap_data data;
    data.creationDate = "0" + std::to_string(m) + " 01 2026";
    data.lastModifiedDate = "0" + std::to_string(m) + " 02 2026";
    data.description = {"take " + std::to_string(m)};
    return data.ToText();
}

// The saga work (chapters with the IDs 1, 3 and 4), whose chapter 3 holds four snapshots.
class ChapterBackupTest : public testing::Test, public test::WorkOnDisk {
protected:
    std::string chapter = data + "/chpt3";
    std::string archive = temp / "storm.bck";

    ChapterBackupTest()
    {
        for (int m = 1; m <= 4; ++m) {
            WriteFile(chapter + "/" + std::to_string(m) + ".txt", "storm, take " + std::to_string(m) + "\n");
            WriteFile(chapter + "/snap" + std::to_string(m) + ".txt", Description(m));
        }
        Storm().snapshotCount = 4;
        work.actualChapter = 2;
        work.actualChapterId = 3;
        work.actualSnapshot = 4;
    }

    ChapterRecord& Storm() { return *work.chapters.Item(2); }

    // An archive of a folder holding `files`.
    std::string ArchiveOf(const std::map<std::string, std::string>& files)
    {
        const std::string folder = temp / "packed";
        fs::remove_all(folder);
        CreateFolder(folder);
        for (const auto& [name, content] : files) WriteFile(folder + "/" + name, content);
        const std::string packed = temp / "made.bck";
        _tarEngine().PackFolder(folder + "/", packed);
        return packed;
    }
};

TEST_F(ChapterBackupTest, RestoreBringsBackTheBackedUpChapterAndItsCount)
{
    BackupChapter(work, settings, 3, archive);
    const auto backedUp = Tree(chapter);
    const auto restOfData = [&] {
        auto tree = Tree(data);
        std::erase_if(tree, [](const auto& entry) { return entry.first.starts_with("chpt3"); });
        return tree;
    };
    const auto othersBefore = restOfData();
    // Later work: a snapshot deleted, a text changed, a stray file added.
    fs::remove(chapter + "/4.txt");
    fs::remove(chapter + "/snap4.txt");
    WriteFile(chapter + "/2.txt", "rewritten");
    WriteFile(chapter + "/notes.txt", "x");
    Storm().snapshotCount = 3;
    work.actualSnapshot = 3;

    EXPECT_EQ(RestoreChapter(work, settings, 3, archive)->snapshots, 4);

    EXPECT_EQ(Tree(chapter), backedUp);
    EXPECT_EQ(Storm().snapshotCount, 4);
    EXPECT_EQ(restOfData(), othersBefore) << "other chapters untouched, no staging folder left";

    // A smaller backup brings the count, and an actual snapshot beyond it, down.
    const std::string smaller = ArchiveOf({{"1.txt", "one"}, {"snap1.txt", Description(1)}, {"2.txt", "two"},
                                           {"snap2.txt", Description(2)}, {"cover.png", "png"}});
    EXPECT_EQ(RestoreChapter(work, settings, 3, smaller)->snapshots, 2);
    EXPECT_EQ(Tree(chapter).size(), 5u);
    EXPECT_EQ(Storm().snapshotCount, 2);
    EXPECT_EQ(work.actualSnapshot, 2);
}

TEST_F(ChapterBackupTest, AnArchiveThatIsNotAWholeSeriesIsRefusedAndChangesNothing)
{
    std::map<std::string, std::string> whole;
    for (int m = 1; m <= 3; ++m) {
        whole[std::to_string(m) + ".txt"] = "text";
        whole["snap" + std::to_string(m) + ".txt"] = Description(m);
    }
    const auto without = [&](const std::string& name) {
        auto files = whole;
        files.erase(name);
        return files;
    };
    const auto with = [&](const std::string& name, const std::string& content) {
        auto files = whole;
        files[name] = content;
        return files;
    };
    const struct {
        const char* what;
        std::function<std::string()> archive;
        const char* error;
    } cases[] = {
        {"a gap in the texts", [&] { return ArchiveOf(without("2.txt")); }, "snapshot 2 has no document"},
        {"a gap in the descriptions", [&] { return ArchiveOf(without("snap1.txt")); }, "no description file"},
        {"a text beyond the last description", [&] { return ArchiveOf(with("5.txt", "x")); }, "snapshot 4"},
        {"a description beyond the last text", [&] { return ArchiveOf(with("snap4.txt", Description(4))); },
         "snapshot 4 has no document"},
        {"a damaged description", [&] { return ArchiveOf(with("snap3.txt", "creationDate\n01 01 2026\n")); },
         "damaged"},
        {"no snapshot at all", [&] { return ArchiveOf({{"notes.txt", "x"}}); }, "holds no snapshot"},
        {"another format's documents", [&] { return ArchiveOf({{"1.odt", "x"}, {"snap1.txt", Description(1)}}); },
         "snapshot 1 has no document \"1.txt\""},
        {"a truncated archive",
         [&] {
             std::string bytes = ReadFile(ArchiveOf(whole));
             bytes.resize(bytes.size() - 3);
             WriteFile(temp / "cut.bck", bytes);
             return temp / "cut.bck";
         },
         "cut.bck"},
        {"no archive", [&] { return temp / "missing.bck"; }, "missing.bck"},
    };
    const auto before = Tree(data);
    const auto keptBefore = Tree(ChapterKeepFolder(work, settings));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.archive();
        try {
            RestoreChapter(work, settings, 3, path);
            ADD_FAILURE() << "not refused";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        EXPECT_EQ(Tree(data), before);
        EXPECT_EQ(Tree(ChapterKeepFolder(work, settings)), keptBefore) << "nothing kept, nothing was replaced";
        EXPECT_EQ(Storm().snapshotCount, 4);
        EXPECT_EQ(work.actualSnapshot, 4);
    }
}

// Before anything is replaced the restore says what it would do; declined, nothing
// changes. Agreed, the folder it replaces is packed into the keep folder first, under a
// name no later restore takes over.
TEST_F(ChapterBackupTest, ARestoreAsksFirstAndKeepsWhatItReplaces)
{
    BackupChapter(work, settings, 3, archive);
    fs::remove(chapter + "/4.txt");
    fs::remove(chapter + "/snap4.txt");
    WriteFile(chapter + "/2.txt", "rewritten");
    Storm().snapshotCount = 3;
    const auto replaced = Tree(chapter);
    const auto before = Tree(data);

    std::vector<ChapterRestorePlan> asked;
    const auto answer = [&](bool yes) {
        return [&asked, yes](const ChapterRestorePlan& plan) {
            asked.push_back(plan);
            return yes;
        };
    };
    EXPECT_FALSE(RestoreChapter(work, settings, 3, archive, answer(false)));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].chapterName, "Storm");
    EXPECT_EQ(asked[0].replacedSnapshots, 3);
    EXPECT_EQ(asked[0].restoredSnapshots, 4);
    EXPECT_EQ(Tree(data), before);
    EXPECT_EQ(Storm().snapshotCount, 3);
    EXPECT_FALSE(fs::exists(ChapterKeepFolder(work, settings)));

    std::vector<std::string> keptFiles;
    for (int round = 0; round < 2; ++round) {
        const auto present = Tree(chapter);
        const std::optional<ChapterRestored> restored = RestoreChapter(work, settings, 3, archive, answer(true));
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->snapshots, 4);
        EXPECT_EQ(fs::path(restored->keptAt).parent_path().string(), user + "/backups/saga_data");
        EXPECT_EQ(std::count(keptFiles.begin(), keptFiles.end(), restored->keptAt), 0)
            << "a kept folder is never replaced";
        keptFiles.push_back(restored->keptAt);
        // The kept archive unpacks to the folder as it was.
        const std::string unpacked = temp / ("kept" + std::to_string(round));
        CreateFolder(unpacked);
        _tarEngine().UnpackArchive(restored->keptAt, unpacked + "/");
        EXPECT_EQ(Tree(unpacked), present);
    }
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_NE(Tree(temp / "kept0"), Tree(temp / "kept1"));
    EXPECT_EQ(Tree(temp / "kept0"), replaced);
}

// Where the replaced folder cannot be kept, nothing is replaced.
TEST_F(ChapterBackupTest, ARestoreThatCannotKeepTheFolderReplacesNothing)
{
    BackupChapter(work, settings, 3, archive);
    fs::remove(chapter + "/4.txt");
    CreateFolder(user + "/backups");
    WriteFile(ChapterKeepFolder(work, settings), "a file where the folder would be");
    const auto before = Tree(data);
    EXPECT_THROW(RestoreChapter(work, settings, 3, archive), FileError);
    EXPECT_EQ(Tree(data), before);
    EXPECT_EQ(Storm().snapshotCount, 4);
}

// The archive holds what a restore takes: a stray snapshot file past the count stays out
// (restore would refuse the gap before it), a counted file that is missing stops the backup.
TEST_F(ChapterBackupTest, TheArchiveHoldsTheCountedSeriesAndAGapStopsIt)
{
    WriteFile(chapter + "/7.txt", "a stray text");
    WriteFile(chapter + "/snap7.txt", Description(7));
    BackupChapter(work, settings, 3, archive);
    EXPECT_EQ(RestoreChapter(work, settings, 3, archive)->snapshots, 4);
    EXPECT_FALSE(fs::exists(chapter + "/7.txt")) << "restored as it was counted";

    fs::remove(archive);
    fs::remove(chapter + "/3.txt");
    EXPECT_THROW(BackupChapter(work, settings, 3, archive), FileError);
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(ChapterBackupTest, AChapterThatIsNotThereOrHasNoFolderIsRefused)
{
    fs::remove_all(data + "/chpt4");
    for (const std::uint16_t id : {2, 4}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(BackupChapter(work, settings, id, archive), FileError);
        EXPECT_FALSE(fs::exists(archive));
    }
    BackupChapter(work, settings, 3, archive);
    const auto before = Tree(data);
    EXPECT_THROW(RestoreChapter(work, settings, 2, archive), FileError);
    EXPECT_THROW(RestoreChapter(work, settings, 4, archive), FileError);
    EXPECT_EQ(Tree(data), before) << "no folder is made for a chapter without one";
}

// A restore killed between its two renames left the chapter folder only in its stage; one
// killed at any other point left a stage beside a whole chapter folder. A folder that only
// looks like a stage, without the program's mark, is the person's and stays as it is.
TEST_F(ChapterBackupTest, AKilledRestoreIsPutBackByTheNext)
{
    const std::string lookalike = data + "/chpt2.chapter-restore-999997-mnopqr";
    CreateFolder(lookalike);
    CreateFolder(lookalike + "/old");
    WriteFile(lookalike + "/old/1.txt", "the writer's");
    const auto before = Tree(data);
    const std::string between = test::AbandonedRunFolder(data, "chpt3", ".chapter-restore-");
    fs::rename(chapter, between + "/old");
    CreateFolder(between + "/chapter");
    WriteFile(between + "/chapter/1.txt", "half");
    const std::string before1st = test::AbandonedRunFolder(data, "chpt1", ".chapter-restore-");
    CreateFolder(before1st + "/chapter");

    RecoverChapterRestores(data);

    EXPECT_EQ(Tree(data), before);
}

// The chapter whose restore was killed between the renames has no folder until the
// recovery puts it back: restoring that same chapter again recovers it first.
TEST_F(ChapterBackupTest, RestoringTheChapterAKilledRestoreLeftInItsStageRecoversItFirst)
{
    BackupChapter(work, settings, 3, archive);
    const auto before = Tree(data);
    const std::uint16_t snapshots = work.chapters.Item(work.chapters.PositionOfId(3))->snapshotCount;
    const std::string between = test::AbandonedRunFolder(data, "chpt3", ".chapter-restore-");
    fs::rename(chapter, between + "/old");

    EXPECT_EQ(RestoreChapter(work, settings, 3, archive)->snapshots, snapshots);
    EXPECT_EQ(Tree(data), before);
}

// Restoring the open work's actual chapter saves the new count at once, with the latest
// restored snapshot actual; declined, nothing is written and an unsaved edit stays unsaved.
TEST_F(ChapterBackupTest, RestoringTheActualChapterSavesOnlyARestore)
{
    BackupChapter(work, settings, 3, archive);
    Storm().snapshotCount = 3;
    fs::remove(chapter + "/4.txt");
    fs::remove(chapter + "/snap4.txt");
    Save("saga.qnd");
    WorkSession session;
    test::ScriptedUserDialogs dialogs;
    ASSERT_EQ(session.OpenWork(work.workFilePath, settings, dialogs), WorkSession::OpenResult::kOpened);
    ASSERT_TRUE(ChooseActualChapter(session, 2));
    ASSERT_TRUE(ChooseActualSnapshot(session, 1));
    session.Edit([](_engine& changed) { changed.workName = "Edited"; });
    const std::string saved = ReadFile(work.workFilePath);

    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        const std::optional<ChapterRestored> restored = RestoreActualChapter(
            session, settings, archive, [yes](const ChapterRestorePlan&) { return yes; });
        EXPECT_EQ(restored.has_value(), yes);
        const _engine& open = session.work();
        EXPECT_EQ(open.chapters.Item(2)->snapshotCount, yes ? 4 : 3);
        EXPECT_EQ(open.actualSnapshot, yes ? 4 : 1);
        EXPECT_EQ(session.IsModified(), !yes);
        if (!yes) {
            EXPECT_EQ(ReadFile(work.workFilePath), saved);
        }
    }
    _engine stored;
    ASSERT_NE(stored.LoadWork(work.workFilePath, settings), 0);
    EXPECT_EQ(stored.chapters.Item(2)->snapshotCount, 4);
    EXPECT_EQ(stored.workName.str(), "Edited");
}

// A restore whose save fails puts the old folder back: the folder and the count on disk
// stay in step, and nothing is told of a restore that did not happen.
TEST_F(ChapterBackupTest, ARestoreWhoseSaveFailsLeavesTheChapterAsItWas)
{
    BackupChapter(work, settings, 3, archive);
    fs::remove(chapter + "/4.txt");
    fs::remove(chapter + "/snap4.txt");
    Storm().snapshotCount = 3;
    Save("saga.qnd");
    WorkSession session;
    test::ScriptedUserDialogs dialogs;
    ASSERT_EQ(session.OpenWork(work.workFilePath, settings, dialogs), WorkSession::OpenResult::kOpened);
    ASSERT_TRUE(ChooseActualChapter(session, 2));
    // A folder where the work file was: the save cannot replace it.
    fs::remove(work.workFilePath);
    fs::create_directory(work.workFilePath);
    const auto before = Tree(data);

    std::vector<ChapterRestored> told;
    EXPECT_THROW(RestoreActualChapter(
                     session, settings, archive, [](const ChapterRestorePlan&) { return true; },
                     [&](const ChapterRestored& restored) { told.push_back(restored); }),
                 FileError);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(Tree(data), before) << "the old folder is back, and no record or stage stays";
    EXPECT_EQ(session.work().chapters.Item(2)->snapshotCount, 3);
    EXPECT_EQ(session.work().actualSnapshot, 3);
    EXPECT_EQ(Tree(ChapterKeepFolder(work, settings)).size(), 1u) << "the copy kept of the old folder stays";
}

}  // namespace
}  // namespace qn
