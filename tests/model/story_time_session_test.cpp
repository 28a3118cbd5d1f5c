// Story times in the open work: read with it, written by Save only when they changed and
// never over a damaged file, and kept with their scenes and characters by every change.

#include "model/chapter_changes.h"
#include "model/chapter_draft.h"
#include "model/chapter_editing.h"
#include "model/entry_changes.h"
#include "model/scene_changes.h"
#include "model/settings.h"
#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_session.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/records.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace qn {
namespace {

using test::ReadFile;
using test::WriteFile;

// Dereferences the parsed start without a check, so every caller passes text that ParseStoryMoment
// accepts. The duration stays empty unless it is given. For example, At("2024-03-04") is a start
// alone, and At("2024-03-01T10:00", 30) carries 30 as its duration.
StoryTiming At(const char* start, std::optional<std::int64_t> duration = std::nullopt)
{
    return {*ParseStoryMoment(start), duration};
}

// "saga.qnd" in a works folder, without chapter management: chapter 1 "One" with the
// scenes A, B and C, chapter 2 "Two" with D; the characters Eva and Tom. Its story time
// file gives A, B and D a time and Eva and Tom a birth date.
class StoryTimeSessionTest : public testing::Test {
protected:
    // Every test gets a fresh temporary folder holding its own copy of the saga, so no case sees
    // what another one saved.
    StoryTimeSessionTest()
    {
        // Works() builds every path from worksPath, so worksPath is set before anything else here.
        settings.worksPath = temp / "works";
        CreateFolder(settings.worksPath);
        // WriteSaga writes the story time file into "d", so this folder has to exist first.
        CreateFolder(Works("d"));
        WriteSaga();
    }

    // Rewrites both the work file and its times from scratch.
    // TimesStayWithTheirScenesAndCharacters calls it after each case, which undoes whatever that
    // case saved.
    void WriteSaga()
    {
        // The work is built in a separate engine, not in the session, so the session only learns
        // of it through OpenWork.
        _engine saga;
        saga.NewWork();
        saga.dataFolder = "d";
        saga.editingManagement = false;
        // The third argument equals the number of scenes AddScene puts in the chapter below. "One"
        // gets ID 1 and "Two" gets ID 2, and these are the IDs in the scene.<chapter>.<order>
        // keys.
        test::AddChapter(saga, "One", 3);
        test::AddChapter(saga, "Two", 1);
        // Turns each letter into its order in chapter 1. For example, 'B' - 'A' + 1 = 2, so B
        // becomes scene 1.2.
        for (const char* name : {"A", "B", "C"}) test::AddScene(saga, 1, static_cast<std::uint16_t>(name[0] - 'A' + 1), name);
        test::AddScene(saga, 2, 1, "D");
        test::AddCharacter(saga, "Eva");
        test::AddCharacter(saga, "Tom");
        SaveWork(saga, Works("saga.qnd"));
        // A scene line holds its start, its duration ("-" for none) and the scene's name,
        // separated by tabs. A birth line holds a date and the character's name. C has no line, so
        // it starts with no time.
        WriteFile(Works("d/storytime.txt"), "quillnest-story-time=1\n"
                                            "scene.1.1=2024-03-01T09:00\tPT1H\tA\n"
                                            "scene.1.2=2024-03-02\t-\tB\n"
                                            "scene.2.1=day 3\t-\tD\n"
                                            "birth.1=1990-02-28\tEva\n"
                                            "birth.2=2000-01-01\tTom\n");
    }

    // Plain concatenation with "/", so a name may contain a subfolder, as in "d/storytime.txt".
    std::string Works(const std::string& name) const { return settings.worksPath + "/" + name; }

    void Open()
    {
        // ASSERT_EQ in a void helper only returns from the helper. A failed open is reported, but
        // the calling test carries on.
        ASSERT_EQ(session.OpenWork(Works("saga.qnd"), settings, dialogs), WorkSession::OpenResult::kOpened);
    }

    // Each scene's name with its start as the session shows it ("-": none), in the
    // chapters' order.
    std::string Times() const
    {
        const _engine& work = session.work();
        std::string shown;
        for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get())
            for (std::uint16_t order = 1; order <= chapter->sceneCount; ++order) {
                // Scenes are found by chapter ID and order, so the text follows reading order
                // however the scene list stores them.
                const SceneRecord* scene = work.scenes.Item(work.scenes.PositionOf(chapter->id, order));
                const std::optional<StoryTiming> timing = StoryTimingOf(work.storyTimes, work, chapter->id, order);
                // Every entry ends with a space, which is why each expected string below has a
                // trailing space.
                shown += scene->name.str() + "=" + (timing ? StoryMomentText(timing->start) : "-") + " ";
            }
        return shown;
    }

    std::string Births() const
    {
        const _engine& work = session.work();
        std::string shown;
        for (int position = 1; position <= work.characters.count(); ++position) {
            // Characters are counted from position 1, and the birth is looked up by that same
            // position.
            const CharacterBirth* birth = BirthOf(work.storyTimes, work, static_cast<std::uint16_t>(position));
            // A birth is only a day. It is shown as a date moment with no time of day, so Eva
            // reads "1990-02-28".
            shown += work.characters.Item(position)->name.str() + "=" +
                     (birth ? StoryMomentText({true, birth->day, std::nullopt}) : "-") + " ";
        }
        return shown;
    }

    // Translates a chapter ID and order into the list position that ChangeScene and Item take.
    int ScenePosition(std::uint16_t chapterId, std::uint16_t order) const
    {
        return session.work().scenes.PositionOf(chapterId, order);
    }

    // Members are built in declaration order. settings therefore exists before session, which is
    // constructed from it.
    test::TempFolder temp;
    _qnSettings settings;
    WorkSession session {settings};
    test::ScriptedUserDialogs dialogs;
};

TEST_F(StoryTimeSessionTest, SavingWritesChangedTimesOnlyAndLeavesTheWorkFileAsItIs)
{
    Open();
    EXPECT_EQ(Times(), "A=2024-03-01T09:00 B=2024-03-02 C=- D=day 3 ");
    EXPECT_EQ(Births(), "Eva=1990-02-28 Tom=2000-01-01 ");

    // Nothing changed: nothing is written, not even the same bytes.
    const auto timesFile = std::filesystem::path(Works("d/storytime.txt"));
    // Sets the file's time to the clock's epoch. Any write at all, even of identical bytes, would
    // move it.
    std::filesystem::last_write_time(timesFile, std::filesystem::file_time_type {});
    session.Save();
    EXPECT_EQ(std::filesystem::last_write_time(timesFile), std::filesystem::file_time_type {});

    // A time set through the session makes the work modified; Save writes it beside an
    // unchanged work file.
    const std::string workBytes = ReadFile(Works("saga.qnd"));
    SceneFields c = *session.work().scenes.Item(ScenePosition(1, 3));
    // C keeps all its other fields and only gains a start at 2024-03-01T10:00 with a duration of
    // 30.
    ASSERT_TRUE(ChangeScene(session, ScenePosition(1, 3), c, At("2024-03-01T10:00", 30)));
    EXPECT_TRUE(session.IsModified());
    session.Save();
    EXPECT_FALSE(session.IsModified());
    // The work file's bytes are unchanged, so the new time is stored only in storytime.txt.
    EXPECT_EQ(ReadFile(Works("saga.qnd")), workBytes);
    // The written entry keeps the scene's name "C" beside its key {1, 3}.
    EXPECT_EQ(ReadStoryTimes(Works("d/storytime.txt")).scenes.at({1, 3}),
              (SceneStoryTime {*ParseStoryMoment("2024-03-01T10:00"), 30, "C"}));

    // The same fields and time again change nothing.
    EXPECT_TRUE(ChangeScene(session, ScenePosition(1, 3), c, At("2024-03-01T10:00", 30)));
    // ChangeScene still succeeds with identical fields and time, but it leaves the work
    // unmodified, so the next Save has nothing to write.
    EXPECT_FALSE(session.IsModified());
}

TEST_F(StoryTimeSessionTest, AWorkWithoutTimesGetsNoFile)
{
    std::filesystem::remove(Works("d/storytime.txt"));
    Open();
    SceneFields a = *session.work().scenes.Item(ScenePosition(1, 1));
    a.name = "Arrival";
    // No time is given here and none was read, so saving the rename must not create a times file.
    ASSERT_TRUE(ChangeScene(session, ScenePosition(1, 1), a, std::nullopt));
    session.Save();
    EXPECT_FALSE(FileExists(Works("d/storytime.txt")));
}

TEST_F(StoryTimeSessionTest, ADamagedFileIsNeverWrittenOver)
{
    const std::string damaged = "quillnest-story-time=1\nscene.1.1=yesterday\t-\tA\n";
    WriteFile(Works("d/storytime.txt"), damaged);
    Open();
    EXPECT_NE(session.storyTimesProblem().find("line 2"), std::string::npos) << session.storyTimesProblem();
    // One bad line rejects the whole file, so even B and D, which the fixture's file would give
    // times, show none.
    EXPECT_EQ(Times(), "A=- B=- C=- D=- ");

    // The other fields are stored; the time is not kept, and the file stays as it was.
    SceneFields a = *session.work().scenes.Item(ScenePosition(1, 1));
    a.name = "Arrival";
    ASSERT_TRUE(ChangeScene(session, ScenePosition(1, 1), a, At("2024-03-05")));
    // Also tries to give Eva a birth on day 1, which is 1970-01-02. Like the scene time, it must
    // not reach the file.
    ASSERT_EQ(SaveCharacter(session, 1, *session.work().characters.Item(1), 1), AddResult::kAdded);
    session.Save();
    EXPECT_EQ(session.work().scenes.Item(ScenePosition(1, 1))->name.str(), "Arrival");
    // Byte for byte the damaged text: Save neither repaired nor replaced it.
    EXPECT_EQ(ReadFile(Works("d/storytime.txt")), damaged);

    // Mended, and the work opened again, the times are there.
    WriteFile(Works("d/storytime.txt"), "quillnest-story-time=1\nscene.1.1=2024-03-01\t-\tArrival\n");
    Open();
    // An empty problem text means the file was read without fault.
    EXPECT_EQ(session.storyTimesProblem(), "");
    EXPECT_EQ(Times(), "Arrival=2024-03-01 B=- C=- D=- ");
}

// The command line's way: the times written at once, beside a work file left as it is.
TEST_F(StoryTimeSessionTest, ChangedTimesAreWrittenAtOnceWithoutTheWorkFile)
{
    Open();
    const std::string workBytes = ReadFile(Works("saga.qnd"));
    // A copy of the session's times, to be edited and handed back whole.
    StoryTimes times = session.work().storyTimes;
    const std::uint64_t changes = session.changeCount();
    // Equal times return false and count no change, so the change count is compared to the value
    // before the call.
    EXPECT_FALSE(session.ChangeStoryTimes(times));  // the same: nothing written, nothing counted
    EXPECT_EQ(session.changeCount(), changes);

    times.scenes.erase({1, 1});
    // Removing A's entry. ChangeStoryTimes writes the file itself, without a Save.
    EXPECT_TRUE(session.ChangeStoryTimes(times));
    EXPECT_GT(session.changeCount(), changes);
    // The change is already on disk, so the session is not left modified.
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(ReadStoryTimes(Works("d/storytime.txt")), times);
    EXPECT_EQ(ReadFile(Works("saga.qnd")), workBytes);
    EXPECT_EQ(Times(), "A=- B=2024-03-02 C=- D=day 3 ");

    // A damaged file is refused before anything is written.
    const std::string damaged = "quillnest-story-time=1\nscene.1.1=yesterday\t-\tA\n";
    WriteFile(Works("d/storytime.txt"), damaged);
    // Reopening reads the damaged file, and that file is what ChangeStoryTimes then refuses.
    Open();
    // Throws FileError and leaves the file as it was.
    EXPECT_THROW(session.ChangeStoryTimes(times), FileError);
    EXPECT_EQ(ReadFile(Works("d/storytime.txt")), damaged);
}

TEST_F(StoryTimeSessionTest, TimesThatCannotBeWrittenLeaveTheWorkModified)
{
    Open();
    std::filesystem::remove(Works("d/storytime.txt"));
    // With a folder at the file's path, writing the times must fail.
    CreateFolder(Works("d/storytime.txt"));  // a folder where the file goes
    SceneFields c = *session.work().scenes.Item(ScenePosition(1, 3));
    ASSERT_TRUE(ChangeScene(session, ScenePosition(1, 3), c, At("2024-03-04")));
    // Save is expected to throw. The message tells the user that the work file was written but its
    // times were not.
    try {
        session.Save();
        FAIL() << "saved";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("The work was saved, but not its story times."), std::string::npos);
    }
    // The work stays modified, so the unsaved times are not lost before a later Save.
    EXPECT_TRUE(session.IsModified());
}

TEST_F(StoryTimeSessionTest, ANewWorkGetsItsDataFolderWithItsTimes)
{
    session.NewWork();
    // Edit changes the new work in place: it gets the data folder "fresh" and one character, Ann.
    session.Edit([](_engine& work) {
        work.dataFolder = "fresh";
        test::AddCharacter(work, "Ann");
    });
    // 2004-02-29 is a real leap day, so DaysOfDate returns a value and Ann's birth is set.
    ASSERT_EQ(SaveCharacter(session, 1, *session.work().characters.Item(1), DaysOfDate(2004, 2, 29)), AddResult::kAdded);
    // The data folder is looked up beside the saved work file, as the path checked below shows.
    // SaveAs has to create it.
    session.SaveAs(Works("fresh.qnd"));
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(ReadStoryTimes(Works("fresh/storytime.txt")).births.at(1),
              (CharacterBirth {*DaysOfDate(2004, 2, 29), "Ann"}));
}

TEST_F(StoryTimeSessionTest, SavingMakesADataFolderThatIsGone)
{
    Open();
    // Removes the data folder together with the times file inside it.
    std::filesystem::remove_all(Works("d"));
    SceneFields c = *session.work().scenes.Item(ScenePosition(1, 3));
    ASSERT_TRUE(ChangeScene(session, ScenePosition(1, 3), c, At("2024-03-04")));
    session.Save();
    // Save recreates not only the data folder but also its "graph" subfolder.
    EXPECT_TRUE(std::filesystem::is_directory(Works("d/graph")));
    // Four entries: A, B and D from the file read at opening, plus C's new time.
    EXPECT_EQ(ReadStoryTimes(Works("d/storytime.txt")).scenes.size(), 4u);
}

// Each change of scenes, chapters and characters, and the times and births afterwards.
TEST_F(StoryTimeSessionTest, TimesStayWithTheirScenesAndCharacters)
{
    // A short name for the settings that the lambdas below capture.
    const _qnSettings& s = settings;
    // A fixed clock, so that CommitChapterDraft runs the same way every time.
    test::FixedClock clock;
    struct Case {
        const char* change;
        std::function<void(WorkSession&)> run;
        // A null times or births means that part of the work is not checked for this case.
        const char* times;
        const char* births;
    };
    const Case cases[] = {
        {"delete scene A", [](WorkSession& w) { ASSERT_TRUE(DeleteScene(w, 1, 1)); },
         "B=2024-03-02 C=- D=day 3 ", nullptr},
        {"move A down", [](WorkSession& w) { ASSERT_EQ(MoveScene(w, 1, 1, false), 2); },
         "B=2024-03-02 A=2024-03-01T09:00 C=- D=day 3 ", nullptr},
        {"move C up", [](WorkSession& w) { ASSERT_EQ(MoveScene(w, 1, 3, true), 2); },
         "A=2024-03-01T09:00 C=- B=2024-03-02 D=day 3 ", nullptr},
        {"duplicate B", [](WorkSession& w) { ASSERT_EQ(DuplicateScene(w, 1, 2), AddResult::kAdded); },
         "A=2024-03-01T09:00 B=2024-03-02 C=- B=2024-03-02 D=day 3 ", nullptr},
        {"rename B", [](WorkSession& w) {
             SceneFields b = *w.work().scenes.Item(w.work().scenes.PositionOf(1, 2));
             b.name = "Bridge";
             // The time given is B's own, so this case checks that the time stays with B through
             // the rename.
             ASSERT_TRUE(ChangeScene(w, w.work().scenes.PositionOf(1, 2), b, At("2024-03-02")));
         },
         "A=2024-03-01T09:00 Bridge=2024-03-02 C=- D=day 3 ", nullptr},
        {"remove chapter One", [&s](WorkSession& w) {
             test::ScriptedUserDialogs yes;
             // The queued "yes" answers the confirmation that RemoveChapter asks through the
             // dialogs.
             yes.QueueAnswer(true);
             ASSERT_TRUE(RemoveChapter(w, s, yes, 1));
         },
         "D=day 3 ", nullptr},
        {"draft: delete A, move C first, add E with a time", [&](WorkSession& w) {
             std::optional<ChapterDraft> draft = ChapterDraft::OfChapter(w.work(), 1);
             // Chapter 1 holds A, B, C. Deleting order 1 leaves B, C, and moving C (now order 2)
             // up returns its new order 1, giving C, B. E is then added last with day 9.
             ASSERT_TRUE(draft->DeleteScene(1));
             ASSERT_EQ(draft->MoveScene(2, true), 1);
             SceneFields e;
             e.name = "E";
             ASSERT_EQ(draft->AddScene(w.work(), e, At("day 9")), AddResult::kAdded);
             // An empty string is a commit without error.
             ASSERT_EQ(CommitChapterDraft(w, s, clock, draft), "");
         },
         "C=- B=2024-03-02 E=day 9 D=day 3 ", nullptr},
        {"remove Eva", [](WorkSession& w) { ASSERT_TRUE(RemoveEntry(w, EntryKind::kCharacter, 1)); }, nullptr,
         "Tom=2000-01-01 "},
        {"rename Eva, keeping her birth", [](WorkSession& w) {
             CharacterFields eva = *w.work().characters.Item(1);
             eva.name = "Eve";
             // Renaming through SaveEntry keeps Eva's birth with her under the new name.
             ASSERT_EQ(SaveEntry(w, 1, eva), AddResult::kAdded);
         },
         nullptr, "Eve=1990-02-28 Tom=2000-01-01 "},
        {"duplicate Tom, unset Eva's birth", [](WorkSession& w) {
             // The copy is added after Tom and gets his birth too.
             ASSERT_EQ(DuplicateEntry(w, EntryKind::kCharacter, 2), AddResult::kAdded);
             ASSERT_EQ(SaveCharacter(w, 1, *w.work().characters.Item(1), std::nullopt), AddResult::kAdded);
         },
         nullptr, "Eva=- Tom=2000-01-01 Tom=2000-01-01 "},
        {"a new character with a birth", [](WorkSession& w) {
             CharacterFields ann;
             ann.name = "Ann";
             // Position 0 adds a new character. It becomes position 3, after Eva and Tom.
             ASSERT_EQ(SaveCharacter(w, 0, ann, DaysOfDate(2004, 2, 29)), AddResult::kAdded);
         },
         nullptr, "Eva=1990-02-28 Tom=2000-01-01 Ann=2004-02-29 "},
    };
    for (const Case& c : cases) {
        // Names the failing case in gtest's output, because all the cases share this one loop.
        SCOPED_TRACE(c.change);
        Open();
        c.run(session);
        // Only the part that a case changes is compared with its expected text.
        if (c.times) {
            EXPECT_EQ(Times(), c.times);
        }
        if (c.births) {
            EXPECT_EQ(Births(), c.births);
        }
        // What Save writes is what the next opening shows.
        const std::string shownTimes = Times();
        const std::string shownBirths = Births();
        session.Save();
        // Reading the saved files back must show exactly what the session showed before saving.
        Open();
        EXPECT_EQ(Times(), shownTimes);
        EXPECT_EQ(Births(), shownBirths);
        // Back to the fixture's work for the next case.
        session.CloseWork();
        // Rewrites the fixture's files, so the next case starts from the original saga rather than
        // this case's save.
        WriteSaga();
    }
}

}  // namespace
}  // namespace qn
