/*
 * Tests that RestoreWork refuses damaged, hostile or incomplete backups with a FileError naming
 * the reason, and leaves the works folder as it was. It also tests that BackupWork refuses works
 * whose backup could not be restored. Most cases start from a good backup made by MakeBackup and
 * split into named records by Records. The test changes those records and packs them again with
 * PackBackup. The scripted dialogs are queued with the backup's file name and any answer the
 * restore will ask for. File trees are read before each refused run and compared after it;
 * ExpectRestoreRefused takes the reason and that earlier tree for the cases that share the check.
 */
#include "output/folder_packer.h"
#include "output/work_backup.h"

#include "model/work_file.h"
#include "platform/file_error.h"
#include "work_backup_fixture.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::kDescription;
using test::ReadFile;
using test::Tree;
using test::WorkBackupTest;
using test::WriteFile;

// Backups that are damaged, hostile or would come out incomplete: each is refused with
// the reason, and nothing it would replace is changed.

TEST_F(WorkBackupTest, HostileOrIncompleteBackupsAreRefusedBeforeAnythingChanges)
{
    MakeBackup();
    const auto records = Records(backup);
    // Each case is the good backup with one record's content replaced or one record dropped; the
    // list is copied, so cases do not add up.
    const auto withInfo = [&](const std::string& info) {
        auto changed = records;
        for (auto& [name, content] : changed)
            if (name == "restore.dat") content = info;
        return changed;
    };
    const auto without = [&](const std::string& left) {
        auto changed = records;
        std::erase_if(changed, [&](const auto& record) { return record.first == left; });
        return changed;
    };
    // As these cases show, restore.dat's third line names the work file, the fourth the data
    // folder, and the fifth must be a number; each case breaks one of these or drops a record the
    // rest relies on.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> records;
    } cases[] = {
        {"data folder ..", withInfo("# t\n# t\nsaga.qnd\n..\n3\n")},
        {"data folder ../x", withInfo("# t\n# t\nsaga.qnd\n../x\n3\n")},
        {"data folder /tmp/x", withInfo("# t\n# t\nsaga.qnd\n/tmp/x\n3\n")},
        {"empty data folder", withInfo("# t\n# t\nsaga.qnd\n\n3\n")},
        {"data folder with /", withInfo("# t\n# t\nsaga.qnd\nsaga/data\n3\n")},
        {"work file outside", withInfo("# t\n# t\n../saga.qnd\nsaga_data\n3\n")},
        {"lines missing", withInfo("# t\n# t\nsaga.qnd\n")},
        {"line 5 not a number", withInfo("# t\n# t\nsaga.qnd\nsaga_data\nthree\n")},
        {"no restore.dat", without("restore.dat")},
        {"no work file", without("saga.qnd")},
        {"a chapter archive missing", without("chpt3.bck")},
    };
    // The whole temporary tree, works and data folders included, so each refusal can be shown to
    // change none of it.
    const auto before = Tree(temp.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string hostile = PackBackup(c.records);
        // The restore's file dialog answers with this backup.
        dialogs.QueueFileName(hostile);

        EXPECT_THROW(RestoreWork(noOpenWork, settings, dialogs), FileError);

        // Refused before any staging: the tmp folder is empty, no question was asked and no
        // message shown.
        EXPECT_TRUE(Tree(tmp).empty());
        EXPECT_TRUE(dialogs.Questions().empty());
        EXPECT_TRUE(dialogs.Messages().empty());
        // Removes the packed backup and whatever lies at its path less the last four characters,
        // so the tree matches the one read before for the next case.
        fs::remove_all(hostile.substr(0, hostile.size() - 4));
        fs::remove(hostile);
        EXPECT_EQ(Tree(temp.path()), before);  // works folder, data folder and all around it
    }
}

TEST_F(WorkBackupTest, ADamagedChapterArchiveLeavesTheOldWorkUntouched)
{
    MakeBackup();
    auto records = Records(backup);
    // Cut three bytes short, so the archive ends inside a file's content.
    for (auto& [name, content] : records)
        if (name == "chpt4.bck") content.resize(content.size() - 3);  // ends inside its content
    const std::string damaged = PackBackup(records);
    // A change the restore would overwrite, so its survival shows nothing was replaced.
    WriteFile(data + "/chpt1/1.txt", "newer text than the backup's");
    const auto before = Tree(works);
    dialogs.QueueFileName(damaged);
    // Yes to the restore's question, so the restore goes on past it and fails on the archive
    // itself.
    dialogs.QueueAnswer(true);

    EXPECT_THROW(RestoreWork(noOpenWork, settings, dialogs), FileError);

    EXPECT_EQ(Tree(works), before);  // also: no staging folder left behind
    EXPECT_TRUE(Tree(tmp).empty());
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(WorkBackupTest, RefusesWorksThatWouldMakeABackupThatCannotBeRestored)
{
    // A new work's file name is only a proposal: a file of that name in the current
    // folder is not this work's.
    const test::ScopedCurrentFolder here(works);
    WriteFile(works + "/newwork.qnd", "some other work");
    _engine unsaved;
    unsaved.NewWork();
    try {
        // Refused with a message asking to save the work first.
        BackupWork(unsaved, settings, dialogs);
        ADD_FAILURE() << "backed up a work never saved";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("save the work first"), std::string::npos) << error.what();
    }

    // File names that a record of the backup already uses, and names with a line break that
    // restore.dat's lines could not hold.
    const struct {
        std::string workFileName;
        std::string dataFolder;
        std::string reason;
    } cases[] = {
        {"restore.dat", "saga_data", "record of its own"},
        {"graph.bck", "saga_data", "record of its own"},
        {"chpt3.bck", "saga_data", "record of its own"},
        {"saga\n.qnd", "saga_data", "not a plain file name"},
        {"saga.qnd", "saga\ndata", "not a plain folder name"},
        {"saga.qnd", "saga\rdata", "not a plain folder name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workFileName + " " + c.dataFolder);
        // The fixture's work, saved under the case's file name with the case's data folder.
        work.dataFolder = c.dataFolder;
        Save(c.workFileName);
        try {
            BackupWork(work, settings, dialogs);
            ADD_FAILURE() << "backed up";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    // No dialog was opened in any case, and no backup file was written.
    EXPECT_TRUE(dialogs.log().empty());  // each refused before its dialog
    EXPECT_FALSE(fs::exists(backup));
}

// A snapshot text or description that is a link would be missing from the backup: it is
// refused with the reason, the earlier backup kept. Another link in a chapter folder (an
// editor's lock, say) is left out as before.
TEST_F(WorkBackupTest, ASnapshotFileThatIsALinkIsRefusedNotLeftOut)
{
    // A dangling link in a chapter folder, named like an editor's lock file; the backup below must
    // leave it out and succeed.
    fs::create_symlink(temp / "nowhere", data + "/chpt1/.#1.txt");
    MakeBackup();
    // The backup that each refused run must leave byte for byte.
    const std::string earlier = ReadFile(backup);
    // First a chapter document, then a snapshot description.
    for (const char* name : {"1.txt", "snap1.txt"}) {
        SCOPED_TRACE(name);
        const std::string file = data + "/chpt1/" + name;
        const std::string text = ReadFile(file);
        WriteFile(temp / "elsewhere.txt", text);
        fs::remove(file);
        // Same content, reached only through a link.
        fs::create_symlink(temp / "elsewhere.txt", file);
        dialogs.QueueFileName(backup);
        try {
            BackupWork(work, settings, dialogs);
            ADD_FAILURE() << "backed up without the text";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string(name) + "\": it is a symbolic link"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(ReadFile(backup), earlier);
        // Clears the scripted dialogs for the next name before the real file is put back.
        dialogs.Clear();
        fs::remove(file);
        WriteFile(file, text);
    }
}

// A cleaner of temporary files that empties the run folder while the backup runs: what is
// packed in the end lacks what was staged, and the backup fails with the earlier file kept
// instead of reporting a backup that restore would refuse.
TEST_F(WorkBackupTest, ARunFolderEmptiedWhileTheBackupRunsFailsIt)
{
    MakeBackup();
    const std::string earlier = ReadFile(backup);
    bool emptied = false;
    // Progress callback given done and total counts: when done + 1 equals total (4 of 5, say), it
    // removes every file in each run folder under tmp, once, just before the last packing.
    const auto emptyBeforeTheLastPacking = [&](std::size_t done, std::size_t total) {
        if (emptied || done + 1 != total) return;
        for (const auto& run : fs::directory_iterator(tmp))
            for (const auto& file : fs::directory_iterator(run.path())) fs::remove(file.path());
        emptied = true;
    };
    dialogs.QueueFileName(backup);
    try {
        BackupWork(work, settings, dialogs, emptyBeforeTheLastPacking);
        ADD_FAILURE() << "reported a backup without its records";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("went away while the folder was packed"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(emptied);
    // The earlier backup stays, and no success message is shown.
    EXPECT_EQ(ReadFile(backup), earlier);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(WorkBackupTest, ARestoredWorkFileThatWouldNotOpenLeavesTheOldWorkByteForByte)
{
    MakeBackup();
    const auto records = Records(backup);
    // The good records with only the work file's bytes changed by `change`.
    const auto withWorkFile = [&](const std::function<void(std::string&)>& change) {
        auto changed = records;
        for (auto& [name, content] : changed)
            if (name == "saga.qnd") change(content);
        return changed;
    };
    // The saved work decoded, then pointed at a data folder other than the one the backup holds.
    _engine elsewhere;
    HandOver(DecodeWorkFile(ReadFile(works + "/saga.qnd")), elsewhere);
    elsewhere.dataFolder = "other_data";
    // A flipped bit in a count: the work file would name snapshots the backup lacks.
    _engine overcounted;
    HandOver(DecodeWorkFile(ReadFile(works + "/saga.qnd")), overcounted);
    overcounted.editingManagement = true;
    // 32770 snapshots counted on the last chapter, more than its documents.
    overcounted.chapters.last()->snapshotCount = 32770;
    // A flipped bit in a name inside a chapter's archive.
    const std::string odd = temp / "odd";
    fs::create_directory(odd);
    for (const auto& [name, content] : Tree(data + "/chpt1")) WriteFile(odd + "/" + name, content);
    // A file named with a control byte in place of the first letter of snap2.txt, holding a copy
    // of one of chapter 1's files.
    WriteFile(odd + "/\x01nap2.txt", Tree(data + "/chpt1").begin()->second);
    // Packed to stand in for chapter 1's archive.
    _tarEngine().PackFolder(odd + "/", temp / "odd.bck");
    auto withOddName = records;
    for (auto& [name, content] : withOddName)
        if (name == "chpt1.bck") content = ReadFile(temp / "odd.bck");
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> records;
        const char* reason;
    } cases[] = {
        {"a control character in a chapter's file name", withOddName, "has a control character in it"},
        {"cut short", withWorkFile([](std::string& bytes) { bytes.resize(bytes.size() - 5); }), "is damaged"},
        {"only its magic", withWorkFile([](std::string& bytes) { bytes.resize(6); }), "is damaged"},
        {"an unknown version", withWorkFile([](std::string& bytes) { bytes[5] = 9; }), "not a work file"},
        {"another data folder",
         withWorkFile([&](std::string& bytes) { bytes = EncodeWorkFile(elsewhere); }), "names the data folder"},
        {"a snapshot count past the chapter's documents",
         withWorkFile([&](std::string& bytes) { bytes = EncodeWorkFile(overcounted); }),
         "counts 32770 snapshots of the chapter"},
    };
    // A newer document that no refused restore may overwrite.
    WriteFile(data + "/chpt1/1.txt", "newer text than the backup's");
    const auto before = Tree(works);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must fail with its reason and leave the works tree as it was read above.
        ExpectRestoreRefused(c.records, c.reason, before);
    }
}

// A backup made by the program and then damaged, so that the work it restores would be
// refused by the program's own readers (the snapshot commands, search, the timeline, the
// goals): restore refuses it, and the old work stays byte for byte.
TEST_F(WorkBackupTest, ABackupWhoseWorkTheReadersWouldRefuseLeavesTheOldWorkByteForByte)
{
    // Data files the backup records too, so each can be damaged on its own below.
    WriteFile(data + "/goals.txt", "quillnest-goals=1\nwork-goal=80000\n");
    WriteFile(data + "/storytime.txt", "quillnest-story-time=1\nscene.1.1=2024-03-01T14:00\tPT2H\tDeparture\n");
    WriteFile(data + "/aliases.txt", "quillnest-aliases=1\ncharacter.1=-\tNed\tNeddy\n");
    MakeBackup();
    const auto records = Records(backup);
    using Files = std::vector<std::pair<std::string, std::string>>;
    // The backup with the record `name` changed.
    const auto withRecord = [&](const std::string& name, const std::function<void(std::string&)>& change) {
        auto changed = records;
        for (auto& [record, content] : changed)
            if (record == name) change(content);
        return changed;
    };
    // The backup with chapter 3's archive changed.
    const auto withChapter3 = [&](const std::function<void(Files&)>& change) {
        return withRecord("chpt3.bck", [&](std::string& archive) {
            Files files = ArchiveFiles(archive);
            change(files);
            archive = ArchiveOf(files);
        });
    };
    // Sets restore.dat's last digit to 2, keeping its final line break, and drops chpt4.bck; the
    // work file still counts chapter 4's snapshots.
    auto withoutChapter4 = withRecord("restore.dat", [](std::string& info) { info.back() = '\n', info[info.size() - 2] = '2'; });
    std::erase_if(withoutChapter4, [](const auto& record) { return record.first == "chpt4.bck"; });
    const struct {
        const char* what;
        Files records;
        const char* reason;
    } cases[] = {
        {"a description cut before its end", withChapter3([](Files& files) {
             // Cut where [end] starts, so the description lacks its end marker.
             for (auto& [name, content] : files)
                 if (name == "snap2.txt") content.resize(content.find("[end]"));
         }),
         "\"snap2.txt\" of its chapter folder \"chpt3\" is damaged"},
        {"a damaged storytime.txt", withRecord("storytime.txt", [](std::string& text) { text += "scene.0.1=x\n"; }),
         "its \"storytime.txt\" is damaged at line 3"},
        {"a damaged aliases.txt", withRecord("aliases.txt", [](std::string& text) { text += "character.1=x\n"; }),
         "its \"aliases.txt\" is damaged at line 3"},
        {"a damaged goals.txt", withRecord("goals.txt", [](std::string& text) { text += "work-goal=-1\n"; }),
         "its \"goals.txt\" is damaged at line 3"},
        {"a chapter without snap2.txt", withChapter3([](Files& files) {
             // Chapter 3 without its second description, though the work file still counts it.
             std::erase_if(files, [](const auto& file) { return file.first == "snap2.txt"; });
         }),
         "its folder \"chpt3\" has no file \"snap2.txt\""},
        {"a document past the count", withChapter3([](Files& files) { files.emplace_back("3.txt", "A third try.\n"); }),
         "holds \"3.txt\" past them"},
        {"a description past the count", withChapter3([](Files& files) { files.emplace_back("snap3.txt", kDescription); }),
         "holds \"snap3.txt\" past them"},
        {"a chapter counted with snapshots but no archive", withoutChapter4, "holds no archive \"chpt4.bck\""},
        {"a second chapter of one ID counting more", withRecord("saga.qnd", [](std::string& bytes) {
             // The last chapter is given ID 3 and three snapshots, so chapter 3 is counted twice,
             // and the larger count wants a 3.txt that its archive lacks.
             _engine twice;
             HandOver(DecodeWorkFile(bytes), twice);
             twice.chapters.last()->id = 3;
             twice.chapters.last()->snapshotCount = 3;
             bytes = EncodeWorkFile(twice);
         }),
         "has no file \"3.txt\""},
    };
    WriteFile(data + "/chpt1/1.txt", "newer text than the backup's");
    const auto before = Tree(works);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRestoreRefused(c.records, c.reason, before);
    }
}

}  // namespace
}  // namespace qn
