// Story time: moments and durations as writers and scripts write them, ages across leap
// days, and the conflicts of a character in two places at once.

#include "model/story_time.h"
#include "model/story_time_file.h"
#include "model/story_timeline.h"

#include "model/work_engine.h"
#include "platform/core_text.h"
#include "support/records.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qn {
namespace {

TEST(StoryTimeTest, MomentsAreReadAndWrittenBack)
{
    // Each pair is accepted text and the form it is written back in. Spaces around the text are
    // trimmed. A space may stand for "T". Seconds are dropped, so 14:05:59 becomes 14:05. The day
    // form is lower-cased and loses its comma.
    const std::pair<const char*, const char*> valid[] = {
        {"2024-03-01", "2024-03-01"},           {"2024-03-01T14:05", "2024-03-01T14:05"},
        {" 2024-02-29 14:05:59 ", "2024-02-29T14:05"}, {"1969-12-31", "1969-12-31"},
        {"0001-01-01", "0001-01-01"},           {"9999-12-31T23:59", "9999-12-31T23:59"},
        {"day 3", "day 3"},                     {"Day 3, 14:00", "day 3 14:00"},
        {"DAY -2 07:30", "day -2 07:30"},       {"day 0", "day 0"},
    };
    for (const auto& [text, written] : valid) {
        const std::optional<StoryMoment> moment = ParseStoryMoment(text);
        ASSERT_TRUE(moment.has_value()) << text;
        EXPECT_EQ(StoryMomentText(*moment), written) << text;
        // The written form parses to the same moment, so writing then reading loses nothing.
        EXPECT_EQ(ParseStoryMoment(written), moment) << text;
    }
    // Refused texts include 29 February of 2023, months 00 and 13, one-digit months, two-digit
    // years, year 0000, 24:00, minute 60, an hour alone, a "Z" suffix, a day word without a
    // number, and day 1000000.
    for (const char* text : {"", "2023-02-29", "2024-13-01", "2024-00-10", "2024-1-01", "24-01-01", "0000-01-01",
                             "2024-03-01T24:00", "2024-03-01T12:60", "2024-03-01T12", "2024-03-01 noon", "day",
                             "day x", "day 1000000", "day 3 25:00", "tomorrow", "2024-03-01T14:00Z"})
        EXPECT_FALSE(ParseStoryMoment(text).has_value()) << text;
    // The day field counts from 1970-01-01: the next day is 1 and the day before is -1.
    EXPECT_EQ(ParseStoryMoment("1970-01-02")->day, 1);
    EXPECT_EQ(ParseStoryMoment("1969-12-31")->day, -1);
}

// Dates as days since 1970-01-01 and back, on the edges of the calendar: leap years and
// the centuries that are not, month ends, the first and last year a file may hold, and
// years far outside them, which the arithmetic keeps exact (the calendar repeats every
// 400 years).
TEST(StoryTimeTest, DatesAndDayNumbersAgreeOnTheCalendarsEdges)
{
    // For example, 2000-02-29 is 11016 and 2000-03-01 is 11017. 1900-02-28 and 1900-03-01 are
    // -25509 and -25508, with nothing between them, because 1900 has no 29 February.
    const struct {
        int year, month, day;
        std::optional<std::int64_t> days;  // none: no such date
    } cases[] = {
        {1970, 1, 1, 0},          {1, 1, 1, -719162},        {1, 12, 31, -718798},
        {1900, 2, 28, -25509},    {1900, 2, 29, std::nullopt}, {1900, 3, 1, -25508},
        {2000, 2, 29, 11016},     {2000, 3, 1, 11017},       {2024, 2, 29, 19782},
        {2023, 2, 29, std::nullopt}, {2100, 2, 29, std::nullopt}, {2400, 2, 29, 157113},
        {9999, 12, 31, 2932896},  {2024, 4, 30, 19843},      {2024, 4, 31, std::nullopt},
        {2024, 13, 1, std::nullopt}, {2024, 0, 1, std::nullopt}, {2024, 1, 0, std::nullopt},
        {2024, 1, 32, std::nullopt},
        // A month or day that would wrap round in a byte is still no date.
        {2024, 257, 1, std::nullopt}, {2024, 1, 257, std::nullopt},
        {0, 2, 29, -719469},      {-1, 12, 31, -719529},     {-400, 2, 29, -865566},
        {32768, 1, 1, 11248738},  {-32768, 12, 31, -12687429}, {100000, 2, 29, 35804781},
        {100000, 3, 1, 35804782}, {-100000, 3, 1, -37243718},
    };
    for (const auto& c : cases) {
        // Marks each failing expectation with its date, because every case runs in one loop.
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(DaysOfDate(c.year, c.month, c.day), c.days);
        // A date that does not exist has no text to write or read.
        if (!c.days) continue;
        char date[32];
        // The expected text is made with %04d, so year 1 gives "0001", year -1 gives "-001" and
        // year 32768 gives "32768".
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", c.year, c.month, c.day);
        EXPECT_EQ(StoryMomentText({true, *c.days, std::nullopt}), date);
        // Only years 1 to 9999 are read back, because the parser refuses "0000" and anything
        // outside that range.
        if (c.year >= 1 && c.year <= 9999) {
            EXPECT_EQ(ParseStoryMoment(date)->day, *c.days);
        }
    }
    // Every day of four centuries, 1600 to 2000, is written as the date it was made from.
    for (std::int64_t day = *DaysOfDate(1600, 1, 1); day < *DaysOfDate(2000, 1, 1); ++day)
        ASSERT_EQ(ParseStoryMoment(StoryMomentText({true, day, std::nullopt}))->day, day) << day;
}

TEST(StoryTimeTest, DurationsAreReadInBothFormsAndWrittenInIso)
{
    // Durations are counted in minutes, and letters in either case are accepted. For example,
    // P1DT12H = 1440 + 720 = 2160, P2W = 2 × 7 × 1440 = 20160, and "1d 2h 30m" = 1440 + 120 + 30 =
    // 1590.
    const std::pair<const char*, std::int64_t> valid[] = {
        {"PT2H30M", 150}, {"P1DT12H", 2160}, {"P2W", 20160}, {"PT0M", 0}, {"pt45m", 45},
        {"90m", 90},      {"2h", 120},       {"1d 2h 30m", 1590}, {"1w", 10080}, {"2H", 120},
    };
    for (const auto& [text, minutes] : valid) EXPECT_EQ(ParseStoryDuration(text), minutes) << text;
    // Refused texts include hours before T ("P2H"), days after it ("PT1D"), M before T, a bare
    // unit, a negative, an empty T part, a second T, and "36600d".
    for (const char* text : {"", "P", "PT", "P2H", "PT1D", "P1M", "2x", "h", "-2h", "P1DT", "PT1HT2M", "36600d"})
        EXPECT_FALSE(ParseStoryDuration(text).has_value()) << text;
    // Written in ISO form: whole days before T and the rest after it. For example, 1441 is P1DT1M,
    // 1440 is just P1D, and zero is PT0M.
    const std::pair<std::int64_t, const char*> written[] = {
        {0, "PT0M"}, {45, "PT45M"}, {150, "PT2H30M"}, {1440, "P1D"}, {2160, "P1DT12H"}, {1441, "P1DT1M"},
    };
    for (const auto& [minutes, text] : written) {
        EXPECT_EQ(StoryDurationText(minutes), text);
        EXPECT_EQ(ParseStoryDuration(text), minutes);
    }
}

// The program's language as the windows install it: the word its translation gives for
// the day form, or none for English.
const char* gDayWord = nullptr;

std::string InTheLanguage(const char* context, const char* source)
{
    // Translates only "day" in the context "qn::StoryTime". Every other text comes back unchanged,
    // as in English.
    if (gDayWord != nullptr && std::string(context) == "qn::StoryTime" && std::string(source) == "day") return gDayWord;
    return source;
}

// Installs the translator for as long as the object lives. The destructor puts back no translator,
// so later tests see English.
struct Language {
    explicit Language(const char* dayWord)
    {
        gDayWord = dayWord;
        SetTextTranslator(&InTheLanguage);
    }
    ~Language() { SetTextTranslator(nullptr); }
};

TEST(StoryTimeTest, TheDayFormIsTypedAndShownInTheProgramsLanguageAndStoredInEnglish)
{
    // Not a date: day 3 at 14:00, stored as 14 × 60 = 840 minutes.
    const StoryMoment day3 {false, 3, 14 * 60};
    const struct {
        // A null word stands for English, where only "day" is typed and shown.
        const char* dayWord;
        std::vector<const char*> typed;  // each reads as day 3 14:00
        const char* shown;
        std::vector<const char*> refused;
    } cases[] = {
        {nullptr, {"day 3 14:00", "Day 3, 14:00"}, "day 3 14:00", {"Tag 3 14:00", "d\u00eda 3 14:00"}},
        {"Tag", {"Tag 3 14:00", "tag 3, 14:00", "TAG 3 14:00", "day 3 14:00", "Day 3 14:00"}, "Tag 3 14:00",
         {"d\u00eda 3 14:00", "Tage 3 14:00"}},
        {"d\u00eda", {"D\u00eda 3 14:00", "d\u00eda 3 14:00", "D\u00cdA 3 14:00", "day 3 14:00"}, "d\u00eda 3 14:00",
         {"Tag 3 14:00", "d\u00ed 3 14:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dayWord ? c.dayWord : "English");
        const Language language(c.dayWord);
        // In a translated language both its word and the English "day" are accepted, in any letter
        // case.
        for (const char* text : c.typed) EXPECT_EQ(ParseShownStoryMoment(text), day3) << text;
        for (const char* text : c.refused) EXPECT_FALSE(ParseShownStoryMoment(text).has_value()) << text;
        // ShortStoryMomentText shows the day form with the translated word.
        EXPECT_EQ(ShortStoryMomentText(day3), c.shown);
        EXPECT_EQ(ParseShownStoryMoment(ShortStoryMomentText(day3)), day3);
        // Dates look the same in every language.
        EXPECT_EQ(ShortStoryMomentText(*ParseStoryMoment("2024-03-01T14:00")), "2024-03-01 14:00");
        // What is stored and what a script reads stay English whatever the language.
        EXPECT_EQ(StoryMomentText(day3), "day 3 14:00");
        if (c.dayWord != nullptr) {
            // ParseStoryMoment reads stored text, so it refuses the translated word.
            EXPECT_FALSE(ParseStoryMoment(c.typed[0]).has_value());
        }
        test::TempFolder folder;
        StoryTimes times;
        times.scenes[{1, 1}] = {day3, std::nullopt, "Dawn"};
        WriteStoryTimes(folder / "storytime.txt", times);
        // The file keeps the English form whatever language is installed.
        EXPECT_EQ(test::ReadFile(folder / "storytime.txt"), "quillnest-story-time=1\nscene.1.1=day 3 14:00\t-\tDawn\n");
    }
}

TEST(StoryTimeTest, AgesCountWholeYearsAcrossLeapDays)
{
    // Turns a date into its day number. Every date below parses, so the value is taken without a
    // check.
    const auto day = [](const char* date) { return ParseStoryMoment(date)->day; };
    const struct {
        const char* birth;
        const char* on;
        // Empty when the day is before the birth.
        std::optional<int> age;
    } cases[] = {
        {"1990-06-15", "2020-06-14", 29}, {"1990-06-15", "2020-06-15", 30}, {"1990-06-15", "1990-06-15", 0},
        {"1990-06-15", "1990-06-14", std::nullopt},
        // Born on 29 February: a year older on 1 March when the year has no such day.
        {"2000-02-29", "2001-02-28", 0}, {"2000-02-29", "2001-03-01", 1}, {"2000-02-29", "2004-02-28", 3},
        {"2000-02-29", "2004-02-29", 4}, {"1896-02-29", "1904-02-29", 8},  // 1900 had no 29 February
        {"1896-02-29", "1900-02-28", 3}, {"1896-02-29", "1900-03-01", 4}, {"2000-02-29", "2100-03-01", 100},
        {"2000-02-29", "2400-02-29", 400},
    };
    // For example, born 2000-02-29 is still 0 on 2001-02-28 and turns 1 on 2001-03-01. Born
    // 1896-02-29 is 3 on 1900-02-28 and turns 4 on 1900-03-01, because 1900 has no 29 February.
    for (const auto& c : cases) EXPECT_EQ(AgeOn(day(c.birth), day(c.on)), c.age) << c.birth << " on " << c.on;
}

TimedScene Scene(const char* start, std::optional<std::int64_t> duration, std::uint16_t character,
                 std::uint16_t location)
{
    // Start, optional duration, character and location, in that order. The start text must parse.
    return {*ParseStoryMoment(start), duration, character, location};
}

TEST(StoryTimeTest, ACharacterInTwoPlacesAtOnceIsAConflict)
{
    const struct {
        const char* name;
        std::vector<TimedScene> scenes;
        // Pairs of indices into scenes, lower index first, in the order they are expected.
        std::vector<StoryConflict> conflicts;
    } cases[] = {
        {"overlapping, elsewhere",
         {Scene("2024-03-01T14:00", 120, 1, 1), Scene("2024-03-01T15:00", 60, 1, 2)}, {{0, 1}}},
        {"touching ends", {Scene("2024-03-01T14:00", 60, 1, 1), Scene("2024-03-01T15:00", 60, 1, 2)}, {}},
        {"the same location", {Scene("2024-03-01T14:00", 120, 1, 1), Scene("2024-03-01T15:00", 60, 1, 1)}, {}},
        {"two characters", {Scene("2024-03-01T14:00", 120, 1, 1), Scene("2024-03-01T15:00", 60, 2, 2)}, {}},
        {"no location", {Scene("2024-03-01T14:00", 120, 1, 1), Scene("2024-03-01T15:00", 60, 1, 0)}, {}},
        {"an instant inside a span",
         {Scene("2024-03-01T14:00", 120, 1, 1), Scene("2024-03-01T14:30", std::nullopt, 1, 2)}, {{0, 1}}},
        {"an instant at a span's end", {Scene("2024-03-01T14:00", 60, 1, 1), Scene("2024-03-01T15:00", std::nullopt, 1, 2)},
         {}},
        {"two same instants",
         {Scene("2024-03-01T14:00", std::nullopt, 1, 1), Scene("2024-03-01T14:00", std::nullopt, 1, 2)}, {{0, 1}}},
        {"a day without a time is the whole day",
         {Scene("2024-03-01", std::nullopt, 1, 1), Scene("2024-03-01T23:00", 30, 1, 2),
          Scene("2024-03-02T00:00", 30, 1, 3)},
         {{0, 1}}},
        {"a date and a day number are never compared", {Scene("1970-01-04", 60, 1, 1), Scene("day 3", 60, 1, 2)}, {}},
        {"found whatever the order, reported by index",
         {Scene("2024-03-02T09:00", 60, 1, 3), Scene("2024-03-01T14:00", 1440, 1, 1), Scene("2024-03-01T15:00", 60, 1, 2)},
         {{0, 1}, {1, 2}}},
    };
    // A span that ends exactly when another begins, or at an instant, does not conflict. Location
    // 0 never conflicts. A date with no time lasts until the next midnight, so 23:00 that day
    // conflicts and 00:00 the next day does not.
    for (const auto& c : cases) EXPECT_EQ(FindStoryConflicts(c.scenes), c.conflicts) << c.name;
}

TEST(StoryTimeTest, AFlashbackHappensBeforeAnySceneReadBeforeIt)
{
    // Character and location play no part in flashbacks, so both are 0.
    const auto at = [](const char* start) { return Scene(start, std::nullopt, 0, 0); };
    // Each case: the scenes in reading order, and for each the scene it goes back from.
    const struct {
        const char* name;
        std::vector<TimedScene> scenes;
        // For each scene, -1, or the index of the scene it goes back from.
        std::vector<int> flashbackAfter;
    } cases[] = {
        {"in order", {at("2024-03-01"), at("2024-03-01T10:00"), at("2024-03-02")}, {-1, -1, -1}},
        {"back from the one just before", {at("2024-03-02"), at("1991-10-31")}, {-1, 0}},
        {"a day number between says nothing", {at("2024-03-02"), at("day 3"), at("1991-10-31")}, {-1, -1, 0}},
        {"days among dates", {at("day 5"), at("2024-03-02"), at("day 2"), at("day 7")}, {-1, -1, 0, -1}},
        {"back from the furthest read so far",
         {at("2024-03-01"), at("2024-03-05"), at("2024-03-03"), at("2024-03-04"), at("2024-03-06")},
         {-1, -1, 1, 1, -1}},
        {"a flashback goes on while it stays before",
         {at("2024-03-01"), at("1991-10-31"), at("1991-11-01"), at("2024-03-02")}, {-1, 0, 0, -1}},
        {"the same moment is no flashback", {at("2024-03-01T09:00"), at("2024-03-01T09:00")}, {-1, -1}},
        {"a whole day begins at midnight", {at("2024-03-01T09:00"), at("2024-03-01")}, {-1, 0}},
        {"the latest read of those furthest on", {at("day 4"), at("day 4"), at("day 1")}, {-1, -1, 1}},
        {"none", {}, {}},
    };
    // For example, in 03-01, 03-05, 03-03, 03-04, 03-06, both 03-03 and 03-04 go back from index
    // 1, the furthest read so far. 03-06 is past it, so it gets -1. Day numbers are compared only
    // with day numbers.
    for (const auto& c : cases) EXPECT_EQ(FindFlashbacks(c.scenes), c.flashbackAfter) << c.name;
}

TEST(StoryTimeTest, AJumpFarBeyondTheRestBreaksTheAxis)
{
    const auto at = [](const char* start, std::optional<std::int64_t> duration = std::nullopt) {
        return Scene(start, duration, 0, 0);
    };
    // Five days in a row: the steady stretch that the cases below put a jump before or after.
    const std::vector<TimedScene> march = {at("2024-03-01"), at("2024-03-02"), at("2024-03-03"), at("2024-03-04"),
                                           at("2024-03-05")};
    // Puts before's scenes first, then March, then after's, so a break after March falls at index
    // 1 + 5 when before has one scene.
    const auto with = [&](std::vector<TimedScene> before, std::vector<TimedScene> after) {
        before.insert(before.end(), march.begin(), march.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    // Each case: the scenes in story order, and the scenes after a break.
    const struct {
        const char* name;
        std::vector<TimedScene> scenes;
        // Indices of the scenes that start after a break, in ascending order.
        std::vector<std::size_t> breaks;
    } cases[] = {
        {"one scene decades before", with({at("1991-10-31")}, {}), {1}},
        {"one scene decades after", with({}, {at("2061-01-01T08:00")}), {5}},
        {"instants a day apart, one decades before", {at("1991-10-31T10:00"), at("2024-03-01T10:00"),
                                                      at("2024-03-02T10:00"), at("2024-03-03T10:00")}, {1}},
        {"two clusters half a year apart", with({}, {at("2024-09-01"), at("2024-09-02"), at("2024-09-03")}), {5}},
        {"three clusters", with({at("1991-10-31"), at("1991-11-01")}, {at("2061-01-01"), at("2061-01-02")}), {2, 7}},
        {"an hour's scenes and a week later", {at("2024-03-01T10:00", 30), at("2024-03-01T11:00", 30),
                                               at("2024-03-01T12:00", 30), at("2024-03-08T10:00", 30)}, {3}},
        {"day numbers far apart", {at("day 1"), at("day 2"), at("day 3"), at("day 9000")}, {3}},
        {"all even", {at("2024-03-01T10:00"), at("2024-03-08T10:00"), at("2024-03-15T10:00"), at("2024-03-22T10:00")},
         {}},
        {"gaps that keep growing", {at("2024-01-01T10:00"), at("2024-01-02T10:00"), at("2024-01-04T10:00"),
                                    at("2024-01-08T10:00"), at("2024-01-16T10:00"), at("2024-02-01T10:00"),
                                    at("2024-03-04T10:00")}, {}},
        {"a jump no longer than the stretch before it", with({}, {at("2024-03-10"), at("2024-03-11")}), {}},
        {"a jump drawn as it is makes a longer stretch, beside which the next is short",
         {at("2024-01-01"), at("2024-01-22"), at("2024-01-23"), at("2024-01-24"), at("2024-01-25"),
          at("2024-01-26"), at("2024-01-27"), at("2024-01-28"), at("2024-01-29"), at("2024-01-30"),
          at("2024-01-31"), at("2024-03-31")},
         {}},
        {"two scenes decades apart", {at("1991-10-31"), at("2024-03-01")}, {}},
        {"scenes at one time", {at("2024-03-01T10:00"), at("2024-03-01T10:00"), at("2024-03-01T10:00")}, {}},
        {"dates then day numbers are no jump", with({}, {at("day 1"), at("day 2")}), {}},
        {"a single scene", {at("1991-10-31")}, {}},
        {"none", {}, {}},
    };
    // Two scenes, a single scene or none give no break: there is no stretch to measure a jump
    // against.
    for (const auto& c : cases) EXPECT_EQ(FindTimeBreaks(c.scenes), c.breaks) << c.name;
}

TEST(StoryTimeFileTest, WhatIsWrittenIsReadBackAndDamageIsRefusedWhole)
{
    test::TempFolder folder;
    const std::string path = folder / "storytime.txt";
    // A file that is not there reads as no story times, not as damage.
    EXPECT_EQ(ReadStoryTimes(path), StoryTimes {});  // none yet: no story times

    StoryTimes times;
    // A name containing a tab, to check how tabs are written.
    times.scenes[{3, 2}] = {*ParseStoryMoment("2024-03-01T14:00"), 120, "Storm\tat sea"};
    times.scenes[{4, 1}] = {*ParseStoryMoment("day 3 14:00"), std::nullopt, "The morning after"};
    times.births[2] = {*DaysOfDate(1990, 2, 28), "Eva"};
    WriteStoryTimes(path, times);
    // The duration of 120 is written as PT2H, "-" stands for no duration, and the tab in the name
    // becomes a space.
    EXPECT_EQ(test::ReadFile(path),
              "quillnest-story-time=1\n"
              "scene.3.2=2024-03-01T14:00\tPT2H\tStorm at sea\n"
              "scene.4.1=day 3 14:00\t-\tThe morning after\n"
              "birth.2=1990-02-28\tEva\n");
    // Reading back gives the space, so the expected times are changed to match before they are
    // compared.
    times.scenes[{3, 2}].sceneName = "Storm at sea";  // a tab in a name is written as a space
    EXPECT_EQ(ReadStoryTimes(path), times);

    // CRLF line ends and blank lines are accepted. P1D reads as 1440.
    test::WriteFile(path, "quillnest-story-time=1\r\n\r\nscene.1.1=2024-01-01\tP1D\tA\r\n");
    EXPECT_EQ(ReadStoryTimes(path).scenes.at({1, 1}).duration, 1440);

    // Each content must throw DamagedStoryTimeFile with a message that contains its reason. The
    // whole file is refused, never read in part.
    const struct {
        std::string content;
        const char* reason;
    } damaged[] = {
        {"", "line 1: the file is empty"},
        {"quillnest-story-time=2\n", "line 1: the first line"},
        {"quillnest-story-time=1\nscene.1.1=2024-01-01\t-\tA\nscene.1.1=2024-01-02\t-\tA\n", "line 3: the key"},
        {"quillnest-story-time=1\nscene.0.1=2024-01-01\t-\tA\n", "is not scene.<chapter ID>.<scene>"},
        {"quillnest-story-time=1\nscene.1.65536=2024-01-01\t-\tA\n", "is not scene.<chapter ID>.<scene>"},
        {"quillnest-story-time=1\nscene.01.1=2024-01-01\t-\tA\n", "is not scene.<chapter ID>.<scene>"},
        {"quillnest-story-time=1\nscene.1=2024-01-01\t-\tA\n", "is not scene.<chapter ID>.<scene>"},
        {"quillnest-story-time=1\nscene.1.1=2024-02-30\t-\tA\n", "is no moment of a story"},
        {"quillnest-story-time=1\nscene.1.1=2024-01-01\t2 hours\tA\n", "is no duration"},
        {"quillnest-story-time=1\nscene.1.1=2024-01-01\tA\n", "a start, a duration and a name"},
        {"quillnest-story-time=1\nbirth.1=day 3\tEva\n", "a birth is a date"},
        {"quillnest-story-time=1\nbirth.1=1990-01-01T10:00\tEva\n", "a birth is a date"},
        {"quillnest-story-time=1\nweather=rain\n", "the key \"weather\" is unknown"},
        {"quillnest-story-time=1\nscene.1.1\n", "not key=value"},
        {"quillnest-story-time=1\nbirth.1=1990-01-01\tE" + std::string(400, 'v') + "\n", "longer than 400 bytes"},
        {"quillnest-story-time=1\nbirth.1=1990-01-01\tE" + std::string(1, '\0') + "va\n", "a NUL byte"},
        {"quillnest-story-time=1\n" + std::string(1 << 20, '\n'), "larger than 1 MB"},
    };
    // The 1 MB case is the header plus 1 << 20 = 1048576 newlines, just past the limit.
    for (const auto& d : damaged) {
        test::WriteFile(path, d.content);
        try {
            ReadStoryTimes(path);
            // ADD_FAILURE records the failure but keeps looping, so every damaged case is tried.
            ADD_FAILURE() << d.reason;
        } catch (const DamagedStoryTimeFile& error) {
            EXPECT_NE(std::string(error.what()).find(d.reason), std::string::npos) << error.what();
        }
    }
}

TEST(StoryTimeFileTest, ATimeSetForAnotherSceneIsNeverTakenForTheOneNowThere)
{
    _engine work;
    work.NewWork();
    test::AddChapter(work, "One", 2);
    test::AddScene(work, 1, 1, "Dawn");
    // A tab in the scene's own name. The file below keeps it as "Dusk late".
    test::AddScene(work, 1, 2, "Dusk\tlate");
    test::AddCharacter(work, "Eva");
    StoryTimes times;
    times.scenes[{1, 1}] = {*ParseStoryMoment("day 1"), std::nullopt, "Dawn"};
    times.scenes[{1, 2}] = {*ParseStoryMoment("day 2"), std::nullopt, "Dusk late"};
    // Chapter 1 holds two scenes, so an entry for order 3 belongs to no scene.
    times.scenes[{1, 3}] = {*ParseStoryMoment("day 3"), std::nullopt, "Gone"};
    // Day 0 is 1970-01-01. The work has only one character, so "Nobody" at position 2 matches
    // none.
    times.births[1] = {0, "Eva"};
    times.births[2] = {0, "Nobody"};
    ASSERT_NE(StoryTimeOf(times, work, 1, 1), nullptr);
    // Found although the names differ by tab and space, because a tab is compared as the space it
    // is written as.
    EXPECT_NE(StoryTimeOf(times, work, 1, 2), nullptr);  // the name as the file keeps it
    EXPECT_EQ(StoryTimeOf(times, work, 1, 3), nullptr);  // no such scene
    EXPECT_EQ(StoryTimeOf(times, work, 2, 1), nullptr);  // none set
    EXPECT_NE(BirthOf(times, work, 1), nullptr);
    EXPECT_EQ(BirthOf(times, work, 2), nullptr);

    // Scenes moved: the times stay with the places, and a place that now holds another
    // scene has none.
    work.scenes.Item(work.scenes.PositionOf(1, 1))->name = "Morning";
    // Renamed directly on the engine, the scene no longer matches the stored "Dawn", so the time
    // is not given to "Morning".
    EXPECT_EQ(StoryTimeOf(times, work, 1, 1), nullptr);
    work.characters.Item(1)->name = "Eve";
    // A character renamed the same way loses its birth, because the stored name was "Eva".
    EXPECT_EQ(BirthOf(times, work, 1), nullptr);
}

}  // namespace
}  // namespace qn
