/*
 * Tests the writing-goals file and the history kept in it. The file is text: the header line
 * "quillnest-goals=1", then key=value lines for "work-goal", "daily-goal" and one "day.YYYY-MM-DD"
 * line per day holding that day's first and latest word totals. The tests read and write that
 * form, and check every kind of damage for its error and line number. They derive words written
 * per day and the progress text from the history. They also check that RecordWorkTotal and
 * SetWritingGoals rewrite the file only when something changed, and never over a damaged one.
 */
#include "words/writing_goals.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "support/case_names.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>
#include <string>

namespace qn {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

const std::string kHeader = "quillnest-goals=1\n";

// Arguments in the order of WritingGoals' fields: the work goal, the daily goal, then the day
// history keyed by ISO day.
WritingGoals Goals(std::optional<std::int64_t> work, std::optional<std::int64_t> daily,
                   std::map<std::string, DayTotals> days = {})
{
    return WritingGoals {work, daily, std::move(days)};
}

// The folder is declared before the path because the path's initializer reads it; the goals file
// is removed with the temporary folder.
struct GoalsFile {
    TempFolder folder;
    std::string path = folder / "goals.txt";

    WritingGoals Read(const std::string& content)
    {
        WriteFile(path, content);
        return ReadWritingGoals(path);
    }
};

TEST(ReadWritingGoals, ReadsEveryKeyWithCrlfAndEmptyLines)
{
    GoalsFile file;
    // Each DayTotals holds the day's first and latest total. The blank lines and the CR before
    // each LF are skipped.
    EXPECT_EQ(file.Read("quillnest-goals=1\r\n\r\nwork-goal=80000\r\ndaily-goal=1000\r\n"
                        "day.2024-02-29=0 120\r\nday.2026-12-13=12000 12420\r\n\r\n"),
              Goals(80000, 1000, {{"2024-02-29", {0, 120}}, {"2026-12-13", {12000, 12420}}}));
    // No final newline, keys in another order than written, a goal of 0 is no goal.
    EXPECT_EQ(file.Read("quillnest-goals=1\nday.2026-12-13=1 2\nwork-goal=0\ndaily-goal=5"),
              Goals(std::nullopt, 5, {{"2026-12-13", {1, 2}}}));
}

TEST(ReadWritingGoals, MissingFileIsNoGoalsAndNoHistory)
{
    TempFolder folder;
    // A file that does not exist reads as default goals: no goal set and an empty history.
    EXPECT_EQ(ReadWritingGoals(folder / "goals.txt"), WritingGoals {});
}

TEST(ReadWritingGoals, OtherReadFailureIsNoDamage)
{
    TempFolder folder;
    // The handlers tell the outcomes apart. A folder path must fail as a FileError whose message
    // holds the path, not as a DamagedGoalsFile.
    try {
        ReadWritingGoals(folder.path());  // a folder, not a file
        FAIL() << "a folder was read as a goals file";
    } catch (const DamagedGoalsFile&) {
        FAIL() << "a folder was called a damaged goals file";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(folder.path()), std::string::npos) << error.what();
    }
}

struct DamageCase {
    const char* name;
    std::string content;
    // The 1-based line that the error and its message must name; blank lines and CRLF lines are
    // counted like any other line.
    int line;
    std::string reason;  // a part of the message after the line number
};

// Google Test prints a parameter with PrintTo, so a failure shows the case's name instead of its
// content bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedGoalsTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedGoalsTest, RefusesNamingFileAndLine)
{
    GoalsFile file;
    WriteFile(file.path, GetParam().content);
    try {
        ReadWritingGoals(file.path);
        FAIL() << "read: " << GetParam().content.substr(0, 80);
    } catch (const DamagedGoalsFile& error) {
        const std::string text = error.what();
        EXPECT_EQ(error.line(), GetParam().line) << text;
        // rfind(..., 0) == 0 tests for a prefix: the message must start with the quoted path and
        // the line number.
        EXPECT_EQ(text.rfind("The goals file \"" + file.path + "\" is damaged at line " + std::to_string(GetParam().line) +
                                 ": ", 0),
                  0u)
            << text;
        EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, DamagedGoalsTest,
    testing::Values(
        DamageCase {"empty", "", 1, "empty"},
        DamageCase {"another version", "quillnest-goals=2\n", 1, "first line"},
        DamageCase {"a byte order mark", "\xEF\xBB\xBFquillnest-goals=1\n", 1, "first line"},
        DamageCase {"an empty first line", "\nquillnest-goals=1\n", 1, "first line"},
        DamageCase {"an unknown key", kHeader + "work-goal=100\ncolour=blue\n", 3, "the key \"colour\" is unknown"},
        DamageCase {"no equals sign", kHeader + "work goal\n", 2, "not key=value"},
        DamageCase {"a negative number", kHeader + "work-goal=-5\n", 2, "\"-5\" is not a number"},
        DamageCase {"letters after digits", kHeader + "work-goal=12a\n", 2, "not a number"},
        DamageCase {"a space before the number", kHeader + "work-goal= 12\n", 2, "not a number"},
        DamageCase {"no number", kHeader + "daily-goal=\n", 2, "not a number"},
        DamageCase {"a number too large", kHeader + "work-goal=99999999999999999999\n", 2, "not a number"},
        DamageCase {"a key repeated", kHeader + "daily-goal=1\n\ndaily-goal=2\n", 4, "\"daily-goal\" is repeated"},
        DamageCase {"the header repeated", kHeader + "quillnest-goals=1\n", 2, "repeated"},
        DamageCase {"a day repeated", kHeader + "day.2026-12-13=1 2\r\nday.2026-12-13=3 4\n", 3, "repeated"},
        DamageCase {"a day not in the calendar", kHeader + "day.2026-02-29=1 2\n", 2, "\"2026-02-29\" is not a day"},
        DamageCase {"a month past twelve", kHeader + "day.2026-13-01=1 2\n", 2, "not a day"},
        DamageCase {"a two digit year", kHeader + "day.26-12-13=1 2\n", 2, "not a day"},
        DamageCase {"a letter in the day", kHeader + "day.2026-12-1x=1 2\n", 2, "not a day"},
        DamageCase {"one number for a day", kHeader + "day.2026-12-13=1\n", 2, "not two numbers"},
        DamageCase {"two spaces between the numbers", kHeader + "day.2026-12-13=1  2\n", 2, "not two numbers"},
        DamageCase {"a negative number for a day", kHeader + "day.2026-12-13=1 -2\n", 2, "not two numbers"},
        DamageCase {"three numbers for a day", kHeader + "day.2026-12-13=1 2 3\n", 2, "not two numbers"},
        DamageCase {"a line too long", kHeader + "work-goal=1\n" + std::string(201, 'x') + "\n", 3,
                    "longer than 200 bytes"},
        DamageCase {"a NUL byte", kHeader + std::string("work-goal=1\0\n", 13), 2, "NUL"},
        // Larger than 1 MB: the line where the limit falls is named.
        DamageCase {"a file larger than 1 MB", kHeader + std::string(1 << 20, '\n'), (1 << 20) - 16,
                    "larger than 1 MB"}),
    test::NamedCase());

TEST(WriteWritingGoals, WritesTheFormByteExactlyAndReadsItBack)
{
    GoalsFile file;
    // The later day is inserted first, but std::map keeps the days sorted, so the expected text
    // lists 2026-01-02 before 2026-12-13.
    const WritingGoals goals = Goals(80000, 1000, {{"2026-12-13", {12000, 12420}}, {"2026-01-02", {0, 7}}});
    WriteWritingGoals(file.path, goals);
    EXPECT_EQ(ReadFile(file.path), "quillnest-goals=1\nwork-goal=80000\ndaily-goal=1000\n"
                                   "day.2026-01-02=0 7\nday.2026-12-13=12000 12420\n");
    EXPECT_EQ(ReadWritingGoals(file.path), goals);

    // Goals that are not set, or 0, are not written.
    WriteWritingGoals(file.path, Goals(0, std::nullopt, {{"2026-12-13", {5, 5}}}));
    EXPECT_EQ(ReadFile(file.path), "quillnest-goals=1\nday.2026-12-13=5 5\n");
}

TEST(IsoDay, TurnsTheClocksDateAround)
{
    // IsoDay reorders the clock's "DD MM YYYY" date, "03 02 2027" giving "2027-02-03". A date
    // already in ISO form is rejected with invalid_argument.
    EXPECT_EQ(IsoDay(test::FixedClock("03 02 2027")), "2027-02-03");
    EXPECT_THROW(IsoDay(test::FixedClock("2027-02-03")), std::invalid_argument);
}

TEST(GoalsFilePath, LivesInTheDataFolderWhoseNameIsChecked)
{
    _qnSettings settings;
    settings.worksPath = "/home/w/works";
    _engine work;
    work.dataFolder = "data_saga";
    // The path is worksPath, then the work's data folder, then goals.txt; a data folder of ".." is
    // refused with a FileError.
    EXPECT_EQ(GoalsFilePath(work, settings), "/home/w/works/data_saga/goals.txt");
    work.dataFolder = "..";
    EXPECT_THROW(GoalsFilePath(work, settings), FileError);
}

TEST(RecordDayTotal, KeepsTheDaysFirstAndLatestTotal)
{
    WritingGoals goals;
    // The return value tells whether the history changed. The first record sets both totals to
    // 1000, and a later different total moves only the latest. Repeating 1300 or passing −1
    // changes nothing and returns false.
    EXPECT_TRUE(RecordDayTotal(goals, "2026-12-10", 1000));
    EXPECT_TRUE(RecordDayTotal(goals, "2026-12-10", 1300));
    EXPECT_FALSE(RecordDayTotal(goals, "2026-12-10", 1300));
    EXPECT_FALSE(RecordDayTotal(goals, "2026-12-10", -1));  // no count
    EXPECT_TRUE(RecordDayTotal(goals, "2026-12-13", 1250));
    EXPECT_EQ(goals.days, (std::map<std::string, DayTotals> {{"2026-12-10", {1000, 1300}}, {"2026-12-13", {1250, 1250}}}));
    EXPECT_THROW(RecordDayTotal(goals, "13 12 2026", 1), std::invalid_argument);
}

TEST(WordsWrittenOn, CountsFromTheLastEarlierDayOrTheDaysFirstCount)
{
    const WritingGoals goals = Goals(std::nullopt, std::nullopt,
                                     {{"2026-12-01", {500, 1000}}, {"2026-12-02", {1000, 1400}}, {"2026-12-10", {1500, 1300}}});
    const struct {
        const char* day;
        std::optional<std::int64_t> written;
    } cases[] = {
        {"2026-12-01", 500},           // the first day: from its own first count
        {"2026-12-02", 400},           // the next day
        {"2026-12-10", -100},          // after gap days, from the last recorded day; text deleted
        {"2026-12-05", std::nullopt},  // a gap day
        {"2026-11-30", std::nullopt},  // before the history
    };
    // The count is the day's latest total minus the last earlier recorded day's latest, or minus
    // the day's own first total if no earlier day exists. Worked values: 1400 − 1000 = 400 and
    // 1300 − 1400 = −100. A day without a record gives nullopt.
    for (const auto& c : cases) EXPECT_EQ(WordsWrittenOn(goals, c.day), c.written) << c.day;

    // With the total now, recorded or not yet.
    EXPECT_EQ(WordsWrittenToday(goals, "2026-12-11", 1700), 400);
    EXPECT_EQ(WordsWrittenToday(goals, "2026-12-10", 1700), 300);
    EXPECT_EQ(WordsWrittenToday(goals, "2026-12-10", std::nullopt), -100);
    EXPECT_EQ(WordsWrittenToday(WritingGoals {}, "2026-12-10", 1700), 0);
}

// The percentage is total × 100 / goal rounded down: 12345 × 100 / 80000 = 15.4 shows 15, and 1049
// shows 104. The INT64_MAX case expects a percentage larger than any 64-bit value. Today's count
// is the current total minus 2026-12-12's latest, 11925: 12345 gives 420, and 11000 gives −925.
TEST(GoalProgressText, ShowsEachGoalSetRoundingDown)
{
    const std::map<std::string, DayTotals> history = {{"2026-12-12", {11000, 11925}}, {"2026-12-13", {11925, 12345}}};
    const struct {
        WritingGoals goals;
        std::optional<std::int64_t> total;
        std::string text;
    } cases[] = {
        {Goals(std::nullopt, std::nullopt, history), 12345, ""},
        {Goals(80000, std::nullopt, history), 12345, "Goal: 12345 of 80000 words (15 %)"},
        {Goals(80000, std::nullopt, history), std::nullopt, "Goal: \xE2\x80\xA6 of 80000 words"},
        {Goals(1000, std::nullopt), 999, "Goal: 999 of 1000 words (99 %)"},
        {Goals(1000, std::nullopt), 1000, "Goal: 1000 of 1000 words (100 %)"},
        {Goals(1000, std::nullopt), 1049, "Goal: 1049 of 1000 words (104 %)"},
        {Goals(1000, std::nullopt), 0, "Goal: 0 of 1000 words (0 %)"},
        {Goals(1, std::nullopt), INT64_MAX, "Goal: 9223372036854775807 of 1 words (922337203685477580700 %)"},
        {Goals(std::nullopt, 1000, history), 12345, "Today: 420 of 1000 words"},
        {Goals(std::nullopt, 1000, history), 12500, "Today: 575 of 1000 words"},  // not recorded yet
        {Goals(std::nullopt, 1000, history), 12000, "Today: 75 of 1000 words"},
        {Goals(std::nullopt, 1000, history), 11000, "Today: -925 of 1000 words"},
        {Goals(std::nullopt, 1000, history), std::nullopt, "Today: 420 of 1000 words"},
        {Goals(std::nullopt, 1000), std::nullopt, "Today: \xE2\x80\xA6 of 1000 words"},
        {Goals(80000, 1000, history), 12345, "Goal: 12345 of 80000 words (15 %)  \xC2\xB7  Today: 420 of 1000 words"},
    };
    for (const auto& c : cases) EXPECT_EQ(GoalProgressText(c.goals, "2026-12-13", c.total), c.text) << c.text;
}

// A file replaced by a new one gets a new inode, so an unchanged inode shows the file was left in
// place.
ino_t InodeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

TEST(RecordWorkTotal, WritesOnlyWhenTheTotalChanged)
{
    GoalsFile file;
    // With no file yet, the header and the day's line are written, with 100 as both first and
    // latest total.
    RecordWorkTotal(file.path, "2026-12-13", 100);  // no file yet
    EXPECT_EQ(ReadFile(file.path), kHeader + "day.2026-12-13=100 100\n");

    // The same total again: the file is not replaced (a replacement is a new inode).
    const ino_t before = InodeOf(file.path);
    RecordWorkTotal(file.path, "2026-12-13", 100);
    EXPECT_EQ(InodeOf(file.path), before);

    WriteFile(file.path, kHeader + "work-goal=500\nday.2026-12-13=100 100\n");
    // The goal line is kept, and only the day's latest total moves, from 100 to 180.
    RecordWorkTotal(file.path, "2026-12-13", 180);
    EXPECT_EQ(ReadFile(file.path), kHeader + "work-goal=500\nday.2026-12-13=100 180\n");
}

TEST(RecordWorkTotal, NeverWritesADamagedFile)
{
    GoalsFile file;
    const std::string damaged = kHeader + "work-goal=80000\nday.2026-12-12=1 x\n";
    WriteFile(file.path, damaged);
    const ino_t before = InodeOf(file.path);
    EXPECT_THROW(RecordWorkTotal(file.path, "2026-12-13", 100), DamagedGoalsFile);
    EXPECT_EQ(ReadFile(file.path), damaged);
    EXPECT_EQ(InodeOf(file.path), before);
}

// The goals are set over the file as it is now: the history recorded since it was read
// stays; a damaged file is never written over, and is set aside only when asked.
TEST(SetWritingGoals, KeepsTheHistoryAndNeverWritesADamagedFile)
{
    GoalsFile file;
    WriteFile(file.path, kHeader + "work-goal=500\nday.2026-12-13=100 180\n");
    // Both goals are replaced by the arguments, so nullopt drops the work goal of 500. The day
    // history read from the file is kept and returned.
    EXPECT_EQ(SetWritingGoals(file.path, std::nullopt, 1000), Goals(std::nullopt, 1000, {{"2026-12-13", {100, 180}}}));
    EXPECT_EQ(ReadFile(file.path), kHeader + "daily-goal=1000\nday.2026-12-13=100 180\n");

    const std::string damaged = kHeader + "work-goal=x\n";
    WriteFile(file.path, damaged);
    EXPECT_THROW(SetWritingGoals(file.path, 80000, std::nullopt), DamagedGoalsFile);
    EXPECT_EQ(ReadFile(file.path), damaged);

    // The damaged file is renamed aside and the new name is returned, which lets the next
    // SetWritingGoals start a new file holding only the header and the goal.
    EXPECT_EQ(SetDamagedGoalsFileAside(file.path), file.path + ".damaged");
    EXPECT_EQ(ReadFile(file.path + ".damaged"), damaged);
    EXPECT_EQ(SetWritingGoals(file.path, 80000, std::nullopt), Goals(80000, std::nullopt));
    EXPECT_EQ(ReadFile(file.path), kHeader + "work-goal=80000\n");

    // A file damaged again later never takes the place of the one set aside before.
    WriteFile(file.path, kHeader + "work-goal=y\n");
    // With ".damaged" taken, the next file set aside gets the suffix "-2", and the earlier copy
    // stays as it was.
    EXPECT_EQ(SetDamagedGoalsFileAside(file.path), file.path + ".damaged-2");
    EXPECT_EQ(ReadFile(file.path + ".damaged"), damaged);
    EXPECT_EQ(ReadFile(file.path + ".damaged-2"), kHeader + "work-goal=y\n");
}

}  // namespace
}  // namespace qn
