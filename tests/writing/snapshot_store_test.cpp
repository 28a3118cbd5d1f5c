#include "writing/snapshot_store.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"
#include "model/snapshot_description.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

namespace qn {
namespace {

using test::FixedClock;
using test::ReadFile;
using test::ScopedCurrentFolder;
using test::ScopedFileSizeLimit;
using test::ScriptedUserDialogs;
using test::TempFolder;
using test::WriteFile;

constexpr std::uint16_t kChapterId = 5;

// What snapshot M of the chapter holds on disk: its text and its description file.
struct Snapshot {
    std::string text;
    std::string description;
    bool operator==(const Snapshot&) const = default;
};

std::string DescriptionText(int original)
{
    _snap_data data;
    data.creationDate = "0" + std::to_string(original) + " 01 2020";
    data.lastModifiedDate = "0" + std::to_string(original) + " 02 2020";
    data.description = {"about " + std::to_string(original), "", "end"};
    return data.ToText();
}

// The snapshot first made as number `original`, wherever it stands now.
Snapshot Original(int original)
{
    return {"text " + std::to_string(original), DescriptionText(original)};
}

// A txt work (its text files and description files share ".txt") whose second chapter,
// with ID 5, is the actual chapter; its folder holds the snapshots 1 … count.
class SnapshotStoreTest : public testing::Test {
protected:
    SnapshotStoreTest()
    {
        settings.worksPath = temp / "works";
        CreateFolder(settings.worksPath);
        engine.dataFolder = "d";
        engine.documentFormat = 1;
        engine.editingManagement = true;
        engine.workFilePath = settings.worksPath + "/w.qnd";
        engine.hasFileName = true;
        CreateFolder(settings.worksPath + "/d");
        CreateFolder(folder);

        auto other = std::make_unique<ChapterRecord>();
        other->id = 9;
        other->snapshotCount = 1;
        EXPECT_EQ(engine.chapters.Add(std::move(other), false), AddResult::kAdded);
        auto actual = std::make_unique<ChapterRecord>();
        actual->id = kChapterId;
        actual->name = "The storm";
        EXPECT_EQ(engine.chapters.Add(std::move(actual), false), AddResult::kAdded);
        engine.actualChapter = 2;
        engine.actualChapterId = kChapterId;
    }

    ChapterRecord& chapter() { return *engine.chapters.Item(2); }

    void MakeSnapshots(int count, int actual)
    {
        for (int m = 1; m <= count; ++m) {
            WriteFile(TextFile(m), Original(m).text);
            WriteFile(DescriptionFile(m), Original(m).description);
        }
        chapter().snapshotCount = static_cast<std::uint16_t>(count);
        engine.actualSnapshot = static_cast<std::uint16_t>(actual);
    }

    std::string TextFile(int m) const { return folder + "/" + std::to_string(m) + ".txt"; }
    std::string DescriptionFile(int m) const { return folder + "/snap" + std::to_string(m) + ".txt"; }

    // Every file in the chapter folder, by snapshot number; a file of any other name
    // (a leftover temporary file) fails the test.
    std::map<int, Snapshot> OnDisk() const
    {
        std::map<int, Snapshot> found;
        DIR* dir = ::opendir(folder.c_str());
        EXPECT_NE(dir, nullptr);
        if (dir == nullptr) return found;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const bool isDescription = name.rfind("snap", 0) == 0;
            const std::string number = name.substr(isDescription ? 4 : 0, name.size() - (isDescription ? 8 : 4));
            const bool named = name.ends_with(".txt") && !number.empty() && number[0] != '0' &&
                               number.find_first_not_of("0123456789") == std::string::npos;
            if (!named) {
                ADD_FAILURE() << "unexpected file " << name;
                continue;
            }
            Snapshot& snapshot = found[std::stoi(number)];
            (isDescription ? snapshot.description : snapshot.text) = ReadFile(folder + "/" + name);
        }
        ::closedir(dir);
        return found;
    }

    // The snapshot count the work file on disk holds for the actual chapter.
    int CountOnDisk() const
    {
        _engine stored;
        EXPECT_EQ(stored.LoadWork(engine.workFilePath, settings), 3);
        const ChapterRecord* record = stored.chapters.Item(2);
        return record != nullptr ? record->snapshotCount : -1;
    }

    // The session holds the work; the fixture sets it up in place, and the operations go
    // through the session.
    static _engine& Held(WorkSession& session)
    {
        auto work = std::make_unique<_engine>();
        _engine& held = *work;
        session.OpenRead(std::move(work), {});
        return held;
    }

    TempFolder temp;
    _qnSettings settings;
    WorkSession session;
    _engine& engine = Held(session);
    const std::string folder = temp / "works/d/chpt5";
    FixedClock clock{"24 12 2026"};
    ScriptedUserDialogs dialogs;
};

TEST_F(SnapshotStoreTest, CloneCopiesTheActualSnapshotAsTheNewLatest)
{
    MakeSnapshots(4, 2);

    CloneSnapshot(session, settings);

    const std::map<int, Snapshot> expected = {
        {1, Original(1)}, {2, Original(2)}, {3, Original(3)}, {4, Original(4)}, {5, Original(2)}};
    EXPECT_EQ(OnDisk(), expected);
    EXPECT_EQ(chapter().snapshotCount, 5);
    EXPECT_EQ(engine.actualSnapshot, 5);
    EXPECT_EQ(CountOnDisk(), 5);
}

TEST_F(SnapshotStoreTest, CreateStartsFromTheLatestTextWhateverTheActualSnapshot)
{
    MakeSnapshots(3, 1);

    CreateSnapshot(session, settings, clock, {"first", "", "third"});

    const std::map<int, Snapshot> found = OnDisk();
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found.at(4).text, "text 3");
    _snap_data added;
    added.LoadFromText(found.at(4).description);
    EXPECT_EQ(added.creationDate, "24 12 2026");
    EXPECT_EQ(added.lastModifiedDate, "24 12 2026");
    EXPECT_EQ(added.description, (std::vector<std::string>{"first", "", "third"}));
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(found.at(m), Original(m)) << m;
    EXPECT_EQ(engine.actualSnapshot, 4);
    EXPECT_EQ(CountOnDisk(), 4);
}

TEST_F(SnapshotStoreTest, DeleteMovesTheLaterSnapshotsOneNumberDown)
{
    const struct {
        int actual;
        std::vector<int> remaining;  // the originals at numbers 1, 2, 3 afterwards
    } cases[] = {{2, {1, 3, 4}}, {4, {1, 2, 3}}, {1, {2, 3, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.actual);
        MakeSnapshots(4, c.actual);
        dialogs.QueueAnswer(true);

        EXPECT_TRUE(DeleteSnapshot(session, settings, dialogs));

        std::map<int, Snapshot> expected;
        for (std::size_t i = 0; i < c.remaining.size(); ++i)
            expected[static_cast<int>(i) + 1] = Original(c.remaining[i]);
        EXPECT_EQ(OnDisk(), expected);
        EXPECT_EQ(engine.actualSnapshot, 3);
        EXPECT_EQ(CountOnDisk(), 3);
    }
    EXPECT_EQ(dialogs.Questions(), std::vector<std::string>(3, "Really remove snapshot?"));
}

// Also with an actual snapshot outside the numbering, which would move files that
// belong to no snapshot over real ones.
// A snapshot that cannot be deleted is refused before the question: the only one, with
// the reason; none outside the numbering. Declining changes nothing either.
TEST_F(SnapshotStoreTest, DeleteChangesNothingWithoutYesOrForTheOnlySnapshot)
{
    const struct {
        bool yes;
        int count;
        int actual;
        bool asked;
        const char* refusal;
    } cases[] = {{true, 1, 1, false, "Snapshot 1 is the only snapshot of the chapter \"The storm\": a chapter "
                                     "keeps at least one, so it cannot be deleted."},
                 {false, 4, 1, true, nullptr},
                 {true, 4, 0, false, nullptr},
                 {true, 4, 5, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.actual);
        MakeSnapshots(c.count, c.actual);
        const std::map<int, Snapshot> before = OnDisk();
        ScriptedUserDialogs asking;
        asking.QueueAnswer(c.yes);

        if (c.refusal != nullptr) {
            EXPECT_EQ(SnapshotDeletionRefusal(engine), std::optional<std::string>(c.refusal));
            try {
                DeleteSnapshot(session, settings, asking);
                ADD_FAILURE() << "not refused";
            } catch (const FileError& error) {
                EXPECT_STREQ(error.what(), c.refusal);
            }
        } else {
            EXPECT_FALSE(DeleteSnapshot(session, settings, asking));
        }

        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(chapter().snapshotCount, c.count);
        EXPECT_EQ(engine.actualSnapshot, c.actual);
        EXPECT_FALSE(FileExists(engine.workFilePath)) << "nothing is saved";
        EXPECT_EQ(asking.Questions().size(), c.asked ? 1u : 0u);
    }
}

// A snapshot whose text file is missing moves down as missing: the number it moves to
// must not keep the text of the snapshot that was there before.
TEST_F(SnapshotStoreTest, MissingTextFilesMoveAsMissing)
{
    MakeSnapshots(3, 2);
    ASSERT_EQ(::unlink(TextFile(3).c_str()), 0);
    dialogs.QueueAnswer(true);

    EXPECT_TRUE(DeleteSnapshot(session, settings, dialogs));

    const std::map<int, Snapshot> expected = {{1, Original(1)}, {2, {"", Original(3).description}}};
    EXPECT_EQ(OnDisk(), expected);
    EXPECT_EQ(CountOnDisk(), 2);

    // A clone of a snapshot without text counts, without text, as the copy of nothing.
    engine.actualSnapshot = 2;
    CloneSnapshot(session, settings);
    EXPECT_EQ(OnDisk().at(3), (Snapshot{"", Original(3).description}));
    EXPECT_EQ(CountOnDisk(), 3);
}

// A snapshot is counted only once its files are written, and a half-made one is removed
// again: a failed write leaves the files, the count, the actual snapshot and the work
// file as they were, whichever of the two files failed.
TEST_F(SnapshotStoreTest, AFailedWriteKeepsTheCountAndTheFilesInStep)
{
    const std::string big(4096, 'x');  // larger than the limit below
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> run;
    } cases[] = {
        {"create, description fails", [] {},
         [&] { CreateSnapshot(session, settings, clock, {std::string(200, 'd')}); }},
        {"create, text fails after the description", [&] { WriteFile(TextFile(3), big); },
         [&] { CreateSnapshot(session, settings, clock, {"short"}); }},
        {"clone, text fails", [&] { WriteFile(TextFile(2), big); }, [&] { CloneSnapshot(session, settings); }},
        {"clone, description fails after the text", [&] { WriteFile(DescriptionFile(2), big); },
         [&] { CloneSnapshot(session, settings); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSnapshots(3, 2);
        c.prepare();
        const std::map<int, Snapshot> before = OnDisk();
        {
            const ScopedFileSizeLimit limit(100);
            EXPECT_THROW(c.run(), FileError);
        }
        EXPECT_EQ(chapter().snapshotCount, 3);
        EXPECT_EQ(engine.actualSnapshot, 2);
        EXPECT_FALSE(FileExists(engine.workFilePath));
        EXPECT_EQ(OnDisk(), before) << "no file numbered 4 stays behind";
    }
}

// The count is kept in the work file: a work without a name of its own would be saved
// under its relative default name in whatever folder the program runs in.
TEST_F(SnapshotStoreTest, AWorkWithoutAFileNameIsRefusedBeforeAnythingChanges)
{
    const std::string current = temp / "current";
    CreateFolder(current);
    const ScopedCurrentFolder inside(current);
    engine.hasFileName = false;
    engine.workFilePath = "newwork.qnd";
    const std::function<void()> operations[] = {
        [&] { CreateSnapshot(session, settings, clock, {"x"}); },
        [&] { CloneSnapshot(session, settings); },
        [&] { DeleteSnapshot(session, settings, dialogs); },
    };
    for (const auto& operation : operations) {
        MakeSnapshots(3, 2);
        const std::map<int, Snapshot> before = OnDisk();
        try {
            operation();
            ADD_FAILURE() << "not refused";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find("save the work first"), std::string::npos) << error.what();
        }
        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(chapter().snapshotCount, 3);
        EXPECT_EQ(engine.actualSnapshot, 2);
    }
    EXPECT_FALSE(FileExists(current + "/newwork.qnd"));
    EXPECT_TRUE(dialogs.Questions().empty()) << "nothing is asked that cannot be done";
}

TEST_F(SnapshotStoreTest, CloneOfASnapshotOutsideTheNumberingDoesNothing)
{
    for (const int actual : {0, 5}) {
        SCOPED_TRACE(actual);
        MakeSnapshots(4, actual);
        const std::map<int, Snapshot> before = OnDisk();

        CloneSnapshot(session, settings);

        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(chapter().snapshotCount, 4);
        EXPECT_EQ(engine.actualSnapshot, actual);
        EXPECT_FALSE(FileExists(engine.workFilePath));
    }
}

// Each operation saves the work once it changed the snapshots, and only then: one that
// changes nothing (declined, nothing to act on) leaves the work file as it was, byte for
// byte, and unsaved edits made elsewhere unsaved.
TEST_F(SnapshotStoreTest, OnlyAChangeIsSavedAndThenAtOnce)
{
    const struct {
        const char* what;
        int actual;       // the actual snapshot beforehand, of 3
        int yes;          // the answer to "Really remove snapshot?"; -1: not asked
        std::function<bool()> run;
        int count;        // the snapshot count afterwards
    } cases[] = {
        {"create", 1, -1, [&] { return CreateSnapshot(session, settings, clock, {"new"}); }, 4},
        {"clone", 2, -1, [&] { return CloneSnapshot(session, settings); }, 4},
        {"delete", 2, 1, [&] { return DeleteSnapshot(session, settings, dialogs); }, 2},
        {"delete declined", 2, 0, [&] { return DeleteSnapshot(session, settings, dialogs); }, 3},
        {"clone outside the numbering", 0, -1, [&] { return CloneSnapshot(session, settings); }, 3},
        {"delete outside the numbering", 4, 1, [&] { return DeleteSnapshot(session, settings, dialogs); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        CreateFolder(folder);
        MakeSnapshots(3, c.actual);
        session.SaveAs(engine.workFilePath);
        const std::string saved = ReadFile(engine.workFilePath);
        session.Edit([](_engine& work) { work.workName = "edited, not saved"; });
        if (c.yes >= 0) dialogs.QueueAnswer(c.yes == 1);

        const bool changed = c.run();

        EXPECT_EQ(changed, c.count != 3);
        EXPECT_EQ(chapter().snapshotCount, c.count);
        EXPECT_EQ(OnDisk().size(), static_cast<std::size_t>(c.count));
        if (changed) {
            EXPECT_FALSE(session.IsModified());
            EXPECT_EQ(CountOnDisk(), c.count);
            EXPECT_EQ(engine.actualSnapshot, c.count) << "the latest is actual";
        } else {
            EXPECT_TRUE(session.IsModified()) << "the edit is still unsaved";
            EXPECT_EQ(ReadFile(engine.workFilePath), saved) << "nothing was written";
            EXPECT_EQ(engine.actualSnapshot, c.actual);
        }
    }
}

// The new count is not on disk, so neither are the files: a save that fails puts both back,
// and the actual snapshot with them.
TEST_F(SnapshotStoreTest, AFailedSaveLeavesTheChapterAsItWas)
{
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"create", [&] { CreateSnapshot(session, settings, clock, {"new"}); }},
        {"clone", [&] { CloneSnapshot(session, settings); }},
        {"delete",
         [&] {
             dialogs.QueueAnswer(true);
             DeleteSnapshot(session, settings, dialogs);
         }},
    };
    engine.workFilePath = temp / "no such folder/w.qnd";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSnapshots(3, 2);
        const std::map<int, Snapshot> before = OnDisk();
        testing::internal::CaptureStdout();
        EXPECT_THROW(c.run(), FileError);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("could not be created"), std::string::npos);
        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(chapter().snapshotCount, 3);
        EXPECT_EQ(engine.actualSnapshot, 2);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings.worksPath + "/d"),
                                std::filesystem::directory_iterator {}),
                  1)
            << "the data folder holds only the chapter's folder: no record, no stage";
    }
}

// The snapshot's files that cannot go into or out of a chapter folder the writer may not
// write in: the error names that folder and why, not the program's stage, and nothing
// changes. Root writes in any folder, so as root the change runs in a child process that
// has given up root for the "nobody" user, to whom the whole tree is given.
TEST_F(SnapshotStoreTest, AChapterFolderThatCannotBeWrittenIsNamed)
{
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"create", [&] { CreateSnapshot(session, settings, clock, {"new"}); }},
        {"delete",
         [&] {
             dialogs.QueueAnswer(true);
             DeleteSnapshot(session, settings, dialogs);
         }},
    };
    constexpr uid_t kNobody = 65534;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSnapshots(3, 2);
        const std::map<int, Snapshot> before = OnDisk();
        if (::geteuid() == 0) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path()))
                ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chown(temp.path().c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
            std::string told = "no error";
            try {
                c.run();
            } catch (const FileError& error) {
                told = error.what();
            }
            const bool sent = ::write(pipeFds[1], told.data(), told.size()) == static_cast<ssize_t>(told.size());
            ::_exit(sent ? 0 : 3);
        }
        ::close(pipeFds[1]);
        std::string told;
        char buffer[512];
        for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, got);
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ::chmod(folder.c_str(), 0755);

        EXPECT_TRUE(told.starts_with("Cannot write")) << told;
        EXPECT_NE(told.find("in the chapter folder \"" + folder + "\": Permission denied"), std::string::npos) << told;
        EXPECT_EQ(told.find("snapshot-change"), std::string::npos) << told;
        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings.worksPath + "/d"),
                                std::filesystem::directory_iterator {}),
                  1)
            << "the data folder holds only the chapter's folder: no record, no stage";
    }
}

// The stage is the program's only by the record beside it: a folder of its name without one
// is the writer's and stays, and a record that cannot be read, or whose counts are not the
// chapter's, stops every change until a person has looked at it.
TEST_F(SnapshotStoreTest, AStageWithoutItsRecordOrARecordNotUnderstoodStopsTheChange)
{
    const std::string data = settings.worksPath + "/d";
    const struct {
        const char* what;
        std::string file;
        std::string content;
        const char* error;
    } cases[] = {
        {"a folder of the stage's name", data + "/snapshot-change.files/notes.txt", "the writer's", "is in the way"},
        {"a damaged record", data + "/snapshot-change.txt", "Quillnest snapshot change\nchapter 5\ncount 9 1\nadd 3\n",
         "cannot be read"},
        {"counts that are not the chapter's", data + "/snapshot-change.txt",
         "Quillnest snapshot change\nchapter 5\ncount 7 8\nadd 8\n", "cannot be finished or undone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data + "/snapshot-change.files");
        std::filesystem::remove(data + "/snapshot-change.txt");
        MakeSnapshots(3, 2);
        CreateFolder(data + "/snapshot-change.files");
        WriteFile(c.file, c.content);
        const std::map<int, Snapshot> before = OnDisk();
        try {
            CloneSnapshot(session, settings);
            ADD_FAILURE() << "not refused";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(chapter().snapshotCount, 3);
        EXPECT_EQ(ReadFile(c.file), c.content);
        EXPECT_FALSE(FileExists(engine.workFilePath));
    }
}

TEST_F(SnapshotStoreTest, TouchDatesOnlyTheLatestSnapshot)
{
    MakeSnapshots(3, 1);

    TouchLatestSnapshot(engine, settings, clock, chapter());

    _snap_data touched;
    touched.LoadFromFile(DescriptionFile(3));
    _snap_data expected;
    expected.LoadFromText(Original(3).description);
    expected.lastModifiedDate = "24 12 2026";
    EXPECT_EQ(touched.ToText(), expected.ToText());
    EXPECT_EQ(ReadFile(DescriptionFile(2)), Original(2).description);
    EXPECT_FALSE(FileExists(engine.workFilePath));
}

}  // namespace
}  // namespace qn
