#include "writing/chapter_writer.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/posix_process_runner.h"
#include "support/fakes.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"
#include "model/snapshot_description.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace qn {
namespace {

using test::FixedClock;
using test::ReadFile;
using test::RecordingProcessRunner;
using test::ScriptedUserDialogs;
using test::TempFolder;
using test::WriteFile;

constexpr const char* kNoEditor =
    "No text editor defined. Please, set proper editor in \"Editor->Preferences\" menu.";

// A docx work in a works folder whose path has blanks. The actual chapter stands at
// position 2 and has ID 7 and two snapshots; the chapter at position 1 has ID 3.
class ChapterWriterTest : public testing::Test {
protected:
    ChapterWriterTest()
    {
        settings.worksPath = temp / "my works";
        settings.editorDOC = "/usr/local/bin/lowriter";
        for (const std::string& path : {settings.worksPath, settings.worksPath + "/d", folder})
            CreateFolder(path);
        engine.dataFolder = "d";
        engine.documentFormat = 3;
        for (const std::uint16_t id : {3, 7}) {
            auto chapter = std::make_unique<ChapterRecord>();
            chapter->id = id;
            chapter->snapshotCount = 2;
            EXPECT_EQ(engine.chapters.Add(std::move(chapter), false), AddResult::kAdded);
        }
        engine.actualChapter = 2;
        engine.actualChapterId = 7;

        _snap_data snapshot;
        snapshot.creationDate = "01 03 2024";
        snapshot.lastModifiedDate = "05 03 2024";
        snapshot.description = {"draft", "", "second part"};
        original = snapshot.ToText();
        WriteFile(folder + "/snap1.txt", original);
        WriteFile(folder + "/snap2.txt", original);
        WriteFile(document, "chapter text\n");
    }

    std::string DatedDescription() const
    {
        _snap_data snapshot;
        snapshot.LoadFromText(original);
        snapshot.lastModifiedDate = clock.Today();
        return snapshot.ToText();
    }

    // The session holds the work; the fixture sets it up in place.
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
    const std::string folder = temp / "my works/d/chpt7";
    const std::string document = folder + "/2.docx";
    std::string original;
    FixedClock clock{"09 11 2026"};
    ScriptedUserDialogs dialogs;
    RecordingProcessRunner runner;
};

TEST_F(ChapterWriterTest, OpensTheLatestSnapshotOfTheActualChapterInTheFormatsEditor)
{
    WriteChapter(session, settings, clock, dialogs, runner);

    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].program, "/usr/local/bin/lowriter");
    EXPECT_EQ(runner.calls[0].arguments, std::vector<std::string>{document});
    EXPECT_EQ(ReadFile(folder + "/snap2.txt"), DatedDescription());
    EXPECT_EQ(ReadFile(folder + "/snap1.txt"), original);
    EXPECT_TRUE(dialogs.log().empty());
    EXPECT_EQ(engine.chapters.Item(2)->snapshotCount, 2);
}

// Two snapshots compared are opened side by side, each in an editor of its own that the
// program does not wait for: the latest as its own document, the older one as a read-only
// copy in the temporary folder, so that nobody writes on an older snapshot in place (it is
// cloned to go on from it). A copy left by an earlier opening is replaced; no date
// changes, and without an editor the person is told.
TEST_F(ChapterWriterTest, TwoSnapshotsOpenInEditorsThatRunOnTheirOwn)
{
    settings.userPath = temp.path();
    WriteFile(folder + "/1.docx", "older text\n");
    const std::string copy = temp / "tmp/snapshot copies/d-chpt7-1.docx";
    for (const char* older : {"older text\n", "older text, changed meanwhile\n"}) {
        SCOPED_TRACE(older);
        WriteFile(folder + "/1.docx", older);
        runner.calls.clear();
        OpenSnapshotsInEditor(engine, settings, {1, 2}, dialogs, runner);
        ASSERT_EQ(runner.calls.size(), 2u);
        EXPECT_EQ(runner.calls[0].program, "started:/usr/local/bin/lowriter");
        EXPECT_EQ(runner.calls[0].arguments, std::vector<std::string>{copy});
        EXPECT_EQ(runner.calls[1].arguments, std::vector<std::string>{document});
        EXPECT_EQ(ReadFile(copy), older);
        struct stat info {};
        ASSERT_EQ(::stat(copy.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0444u);
        ASSERT_EQ(::stat((folder + "/1.docx").c_str(), &info), 0);
        EXPECT_NE(info.st_mode & 0200, 0u);
    }
    EXPECT_EQ(ReadFile(folder + "/snap2.txt"), original);
    EXPECT_EQ(ReadFile(folder + "/snap1.txt"), original);
    EXPECT_TRUE(dialogs.log().empty());

    settings.editorDOC.clear();
    runner.calls.clear();
    OpenSnapshotsInEditor(engine, settings, {1, 2}, dialogs, runner);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

// A copy that cannot be made where it belongs is an error naming the folder, and no
// editor starts, not even the latest snapshot's one before it: a link in place of the
// copies' folder is not followed.
TEST_F(ChapterWriterTest, AnOlderSnapshotIsNotOpenedWhenItsCopyCannotBeMade)
{
    settings.userPath = temp.path();
    WriteFile(folder + "/1.docx", "older text\n");
    CreateFolder(temp / "tmp");
    CreateFolder(temp / "elsewhere");
    ASSERT_EQ(::symlink((temp / "elsewhere").c_str(), (temp / "tmp/snapshot copies").c_str()), 0);

    try {
        OpenSnapshotsInEditor(engine, settings, {2, 1}, dialogs, runner);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("snapshot copies"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_FALSE(FileExists(temp / "elsewhere/d-chpt7-1.docx"));
}

TEST_F(ChapterWriterTest, WithoutAnEditorOnlyTellsThePerson)
{
    engine.documentFormat = 2;
    settings.editorDOC.clear();
    for (const char* editor : {"", " \t "}) {
        SCOPED_TRACE(editor);
        settings.editorRTF = editor;
        dialogs.Clear();

        WriteChapter(session, settings, clock, dialogs, runner);

        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kNoEditor});
        EXPECT_TRUE(runner.calls.empty());
        EXPECT_EQ(ReadFile(folder + "/snap2.txt"), original);
    }
}

TEST_F(ChapterWriterTest, AnEditorThatCannotStartIsNamed)
{
    runner.result = {false, 0, "No such file or directory"};
    try {
        WriteChapter(session, settings, clock, dialogs, runner);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The text editor \"/usr/local/bin/lowriter\" could not be started: "
                                   "No such file or directory");
    }
    EXPECT_EQ(ReadFile(folder + "/snap2.txt"), DatedDescription());
}

TEST_F(ChapterWriterTest, AMissingDescriptionFileStopsBeforeTheEditor)
{
    engine.chapters.Item(2)->snapshotCount = 3;
    EXPECT_THROW(WriteChapter(session, settings, clock, dialogs, runner), FileError);
    EXPECT_TRUE(runner.calls.empty());
}

TEST(EditorInvocationTest, TheCommandIsAProgramPathUnlessItNeedsSplitting)
{
    const TempFolder temp;
    const std::string spacedProgram = temp / "My Editor";
    WriteFile(spacedProgram, "");
    const std::string doc = "/works/my work/chpt1/1.txt";
    const struct {
        std::string command;
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"/usr/bin/mousepad", "/usr/bin/mousepad", {doc}},
        {"kate", "kate", {doc}},
        {spacedProgram, spacedProgram, {doc}},  // an existing file is never split
        {"kate -n", "kate", {"-n", doc}},
        {"  /usr/bin/kate\t-n   --new-window ", "/usr/bin/kate", {"-n", "--new-window", doc}},
        {"'quoted name' $HOME;rm", "'quoted", {"name'", "$HOME;rm", doc}},
        {"   ", "", {doc}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const EditorInvocation invocation = MakeEditorInvocation(c.command, doc);
        EXPECT_EQ(invocation.program, c.program);
        EXPECT_EQ(invocation.arguments, c.arguments);
    }
}

// The whole road with a real program: a script in a folder with blanks in its name
// appends a line to the file it is given and records how many arguments it got.
TEST_F(ChapterWriterTest, ARealEditorGetsThePathAsOneArgument)
{
    CreateFolder(temp / "fake editor");
    const std::string script = temp / "fake editor/edit it";
    WriteFile(script,
              "#!/bin/sh\n"
              "echo \"$#\" >> \"$(dirname \"$0\")/argument count\"\n"
              "echo \"written in the editor\" >> \"$1\"\n");
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    settings.editorDOC = script;
    PosixProcessRunner posixRunner;

    WriteChapter(session, settings, clock, dialogs, posixRunner);

    EXPECT_EQ(ReadFile(temp / "fake editor/argument count"), "1\n");
    EXPECT_EQ(ReadFile(document), "chapter text\nwritten in the editor\n");
    EXPECT_EQ(ReadFile(folder + "/snap2.txt"), DatedDescription());
}

}  // namespace
}  // namespace qn
