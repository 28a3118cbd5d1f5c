// Story time: moments and durations as writers and scripts write them, ages across leap
// days, and the conflicts of a character in two places at once.

#include "model/story_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qn {
namespace {

TEST(StoryTimeTest, MomentsAreReadAndWrittenBack)
{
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
        EXPECT_EQ(ParseStoryMoment(written), moment) << text;
    }
    for (const char* text : {"", "2023-02-29", "2024-13-01", "2024-00-10", "2024-1-01", "24-01-01", "0000-01-01",
                             "2024-03-01T24:00", "2024-03-01T12:60", "2024-03-01T12", "2024-03-01 noon", "day",
                             "day x", "day 1000000", "day 3 25:00", "tomorrow", "2024-03-01T14:00Z"})
        EXPECT_FALSE(ParseStoryMoment(text).has_value()) << text;
    EXPECT_EQ(ParseStoryMoment("1970-01-02")->day, 1);
    EXPECT_EQ(ParseStoryMoment("1969-12-31")->day, -1);
}

TEST(StoryTimeTest, DurationsAreReadInBothFormsAndWrittenInIso)
{
    const std::pair<const char*, std::int64_t> valid[] = {
        {"PT2H30M", 150}, {"P1DT12H", 2160}, {"P2W", 20160}, {"PT0M", 0}, {"pt45m", 45},
        {"90m", 90},      {"2h", 120},       {"1d 2h 30m", 1590}, {"1w", 10080}, {"2H", 120},
    };
    for (const auto& [text, minutes] : valid) EXPECT_EQ(ParseStoryDuration(text), minutes) << text;
    for (const char* text : {"", "P", "PT", "P2H", "PT1D", "P1M", "2x", "h", "-2h", "P1DT", "PT1HT2M", "36600d"})
        EXPECT_FALSE(ParseStoryDuration(text).has_value()) << text;
    const std::pair<std::int64_t, const char*> written[] = {
        {0, "PT0M"}, {45, "PT45M"}, {150, "PT2H30M"}, {1440, "P1D"}, {2160, "P1DT12H"}, {1441, "P1DT1M"},
    };
    for (const auto& [minutes, text] : written) {
        EXPECT_EQ(StoryDurationText(minutes), text);
        EXPECT_EQ(ParseStoryDuration(text), minutes);
    }
}

TEST(StoryTimeTest, AgesCountWholeYearsAcrossLeapDays)
{
    const auto day = [](const char* date) { return ParseStoryMoment(date)->day; };
    const struct {
        const char* birth;
        const char* on;
        std::optional<int> age;
    } cases[] = {
        {"1990-06-15", "2020-06-14", 29}, {"1990-06-15", "2020-06-15", 30}, {"1990-06-15", "1990-06-15", 0},
        {"1990-06-15", "1990-06-14", std::nullopt},
        // Born on 29 February: a year older on 1 March when the year has no such day.
        {"2000-02-29", "2001-02-28", 0}, {"2000-02-29", "2001-03-01", 1}, {"2000-02-29", "2004-02-28", 3},
        {"2000-02-29", "2004-02-29", 4}, {"1896-02-29", "1904-02-29", 8},  // 1900 had no 29 February
    };
    for (const auto& c : cases) EXPECT_EQ(AgeOn(day(c.birth), day(c.on)), c.age) << c.birth << " on " << c.on;
}

TimedScene Scene(const char* start, std::optional<std::int64_t> duration, std::uint16_t character,
                 std::uint16_t location)
{
    return {*ParseStoryMoment(start), duration, character, location};
}

TEST(StoryTimeTest, ACharacterInTwoPlacesAtOnceIsAConflict)
{
    const struct {
        const char* name;
        std::vector<TimedScene> scenes;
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
    for (const auto& c : cases) EXPECT_EQ(FindStoryConflicts(c.scenes), c.conflicts) << c.name;
}

}  // namespace
}  // namespace qn
