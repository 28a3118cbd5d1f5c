// quillnest-cli timeline: the scenes in story order with the conflicts, and setting and
// unsetting a scene's story time beside an untouched work file.

#include "cli/cli_process.h"
#include "model/story_time_file.h"
#include "model/work_lock.h"
#include "platform/files.h"
#include "support/lock_files.h"
#include "support/records.h"

#include <string>
#include <vector>

namespace qn::test {
namespace {

// The saga with scenes: Ned at the harbour in chapter 1 and at the lighthouse in chapter 3.
class TimelineCliTest : public CliTest {
protected:
    // Builds the saga: items are numbered from 1 in the order added, so location 1 is Harbour,
    // location 2 is Lighthouse, and scene items 1 to 4 are 1.1, 3.1, 3.2 and 4.1. Only 1.1 and 3.1
    // get a point-of-view character (Ned), so they are the only pair that can share a character.
    TimelineCliTest()
    {
        AddCharacter(work, "Ned");
        AddLocation(work, "Harbour");
        AddLocation(work, "Lighthouse");
        AddScene(work, 1, 1, "Departure").location = 1;
        work.scenes.Item(1)->povCharacter = 1;
        AddScene(work, 3, 1, "The storm").location = 2;
        work.scenes.Item(2)->povCharacter = 1;
        AddScene(work, 3, 2, "Years before");
        AddScene(work, 4, 1, "Calm");
        Save("saga.qnd");
    }

    // Appends "--duration D" only when a duration is given, so an empty duration sends no option
    // and the scene lists "-" as its duration.
    Outcome Set(const std::string& chapter, const std::string& scene, const std::string& start,
                const std::string& duration = "")
    {
        std::vector<std::string> arguments = {"timeline", workFile, "set", chapter, scene, start};
        if (!duration.empty()) arguments.insert(arguments.end(), {"--duration", duration});
        return RunCli(arguments);
    }
};

TEST_F(TimelineCliTest, ListsTheScenesInStoryOrderAndTheConflicts)
{
    // Taken before any run so the end of the test can show that setting and unsetting story times
    // never rewrites the work file.
    const std::string workBytes = ReadFile(workFile);
    // With no story time set, the listing prints nothing at all.
    EXPECT_EQ(RunCli({"timeline", workFile}).out, "");
    // Durations go in loosely ("2h") and come back normalised ("PT2H"), and a start may be a date
    // with no time, as 3.2 shows.
    for (const auto& [chapter, scene, start, duration] :
         {std::tuple {"1", "1", "2024-03-01T14:00", "2h"}, {"3", "1", "2024-03-01T15:00", "PT1H"},
          {"3", "2", "1999-07-01", ""}, {"4", "1", "2024-03-02T09:00", "P1D"}}) {
        const Outcome set = Set(chapter, scene, start, duration);
        EXPECT_EQ(set.status, 0) << set.err;
    }
    // Columns: start, duration or "-", chapter.scene, reading position, name. Rows are sorted by
    // start, not by reading order. 1.1 runs from 14:00 for two hours, to 16:00, so it overlaps 3.1
    // at 15:00 while Ned is at the Harbour in one and the Lighthouse in the other; that gives one
    // conflict line.
    const Outcome list = RunCli({"timeline", workFile});
    EXPECT_EQ(list.status, 0) << list.err;
    // The flashback first, though it is read third; Ned at two places at 15:00.
    EXPECT_EQ(list.out,
              "1999-07-01\t-\t3.2\t3\tYears before\n"
              "2024-03-01T14:00\tPT2H\t1.1\t1\tDeparture\n"
              "2024-03-01T15:00\tPT1H\t3.1\t2\tThe storm\n"
              "2024-03-02T09:00\tP1D\t4.1\t4\tCalm\n"
              "conflict\t1.1\t3.1\tNed\n");
    // The JSON carries the same rows and leaves out the "duration" key for a scene that has none,
    // instead of writing "-".
    EXPECT_EQ(RunCli({"timeline", workFile, "--json"}).out,
              R"({"scenes":[{"start":"1999-07-01","chapterId":3,"scene":2,"reading":3,"name":"Years before"},)"
              R"({"start":"2024-03-01T14:00","chapterId":1,"scene":1,"reading":1,"name":"Departure","duration":"PT2H"},)"
              R"({"start":"2024-03-01T15:00","chapterId":3,"scene":1,"reading":2,"name":"The storm","duration":"PT1H"},)"
              R"({"start":"2024-03-02T09:00","chapterId":4,"scene":1,"reading":4,"name":"Calm","duration":"P1D"}],)"
              R"("conflicts":[{"first":"1.1","second":"3.1","character":"Ned"}]})"
              "\n");

    // Unset: gone from the list; unset again changes nothing and writes nothing.
    EXPECT_EQ(RunCli({"timeline", workFile, "unset", "1", "1"}).status, 0);
    // Story times live in their own file in the data folder, not in the work file.
    const std::string storyFile = data + "/" + kStoryTimeFileName;
    const std::string kept = ReadFile(storyFile);
    // Unsetting a scene that has no time still succeeds and leaves the story-time file byte for
    // byte as it was.
    EXPECT_EQ(RunCli({"timeline", workFile, "unset", "1", "1"}).status, 0);
    EXPECT_EQ(ReadFile(storyFile), kept);
    // With 1.1 unset, 3.1 is Ned's only timed scene, so no conflict is left.
    EXPECT_FALSE(Contains(RunCli({"timeline", workFile}).out, "conflict"));
    EXPECT_EQ(ReadFile(workFile), workBytes);  // the work file stays as it was

    // A scene renamed in the work keeps no time it was not given.
    work.scenes.Item(4)->name = "Storm again";
    // The stored time still carries the name "Calm". After the rename, the listing no longer
    // matches it to 4.1 and reports it on stderr instead.
    Save("saga.qnd");
    const Outcome renamed = RunCli({"timeline", workFile});
    EXPECT_FALSE(Contains(renamed.out, "4.1")) << renamed.out;
    EXPECT_TRUE(Contains(renamed.err, "story time of scene 4.1 \"Calm\" is kept for a scene no longer there"))
        << renamed.err;
}

TEST_F(TimelineCliTest, RefusesWhatItCannotSetAndAWorkOpenElsewhere)
{
    // Malformed arguments exit with 2; well-formed ones that name a scene not in the work exit
    // with 1. Chapter 1 has only scene 1, and chapter 2 has no scenes.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* error;
    } refused[] = {
        {{"timeline", workFile, "set", "1", "1", "tomorrow"}, 2, "START must be a date"},
        {{"timeline", workFile, "set", "1", "1", "2024-01-01", "--duration", "soon"}, 2, "--duration must be"},
        {{"timeline", workFile, "set", "x", "1", "2024-01-01"}, 2, "CHAPTER-ID must be a number"},
        {{"timeline", workFile, "set", "1", "0", "2024-01-01"}, 2, "SCENE must be a number"},
        {{"timeline", workFile, "set", "1", "1"}, 2, "timeline wants WORK.qnd"},
        {{"timeline", workFile, "--duration", "2h"}, 2, "only timeline set takes --duration"},
        {{"timeline", workFile, "unset", "1", "1", "--json"}, 2, "takes no --json"},
        {{"timeline", workFile, "set", "1", "2", "2024-01-01"}, 1, "no scene 2 in the chapter with the ID 1"},
        {{"timeline", workFile, "set", "2", "1", "2024-01-01"}, 1, "no scene 1 in the chapter with the ID 2"},
    };
    for (const auto& c : refused) {
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.error;
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
    }
    // None of the refused runs created the story-time file.
    EXPECT_FALSE(FileExists(data + "/" + kStoryTimeFileName));

    // A lock file naming another live program makes "set" refuse with status 1 and write nothing.
    WriteFile(WorkLockPath(workFile), LockFileText(test::OtherProgram(::getpid())));
    const Outcome open = Set("1", "1", "2024-01-01");
    EXPECT_EQ(open.status, 1);
    EXPECT_TRUE(Contains(open.err, "Cannot change the story times")) << open.err;
    EXPECT_FALSE(FileExists(data + "/" + kStoryTimeFileName));
    EXPECT_EQ(RunCli({"timeline", workFile}).status, 0);  // listing only reads

    WriteFile(data + "/" + kStoryTimeFileName, "quillnest-story-time=7\n");
    const Outcome damaged = RunCli({"timeline", workFile});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(Contains(damaged.err, "is damaged at line 1")) << damaged.err;
}

// A work whose data folder is not there yet gets it, with its "graph" folder, as saving
// the times in the program makes it.
TEST_F(TimelineCliTest, SettingATimeMakesAMissingDataFolder)
{
    // With the data folder gone, "set" creates it along with its "graph" folder and stores exactly
    // the one time.
    fs::remove_all(data);
    const Outcome set = Set("1", "1", "2024-03-01T14:00");
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_TRUE(fs::is_directory(data + "/graph"));
    EXPECT_EQ(ReadStoryTimes(data + "/" + kStoryTimeFileName).scenes.size(), 1u);
    EXPECT_EQ(RunCli({"timeline", workFile}).out, "2024-03-01T14:00\t-\t1.1\t1\tDeparture\n");
}

}  // namespace
}  // namespace qn::test
