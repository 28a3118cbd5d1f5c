#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// A moment of the story: a calendar date, or for a work without a calendar a day number
// ("Day 3"), each with or without a time of day.
struct StoryMoment {
    bool calendar = true;       // a date; else a day number
    std::int64_t day = 0;       // a date as days since 1970-01-01; else the day's number
    std::optional<int> minute;  // the time of day, in minutes from midnight (0 … 1439)
    friend bool operator==(const StoryMoment&, const StoryMoment&) = default;
};

// When a scene happens: its start and, when known, how long it lasts.
struct StoryTiming {
    StoryMoment start;
    std::optional<std::int64_t> duration;  // minutes
    friend bool operator==(const StoryTiming&, const StoryTiming&) = default;
};

// Reads a moment as a writer or a script writes it: "2024-03-01", "2024-03-01T14:00" (or
// with a space for the T, and seconds, which are dropped), "day 3", "Day 3, 14:00". Years
// 1 to 9999; a day number from -999999 to 999999. None for anything else, a date that
// does not exist (2023-02-29) or a time that does not (24:00).
std::optional<StoryMoment> ParseStoryMoment(std::string_view text);
// "2024-03-01", "2024-03-01T14:00", "day 3", "day 3 14:00": ParseStoryMoment reads it back.
// The same in every language: the form files keep and scripts read and write.
std::string StoryMomentText(const StoryMoment& moment);
// ParseStoryMoment for what a person types: the day form also in the person's language
// ("Tag 3 14:00", "día 3"), in any case.
std::optional<StoryMoment> ParseShownStoryMoment(std::string_view text);

// Reads a duration in minutes: ISO 8601 ("PT2H30M", "P1DT12H", "P2W") or short ("90m",
// "2h", "1d 2h 30m", "1w"). None for anything else, for nothing at all, and beyond 100
// years.
std::optional<std::int64_t> ParseStoryDuration(std::string_view text);
// ISO 8601: "PT2H30M", "P1DT12H", "PT0M" for nothing.
std::string StoryDurationText(std::int64_t minutes);
// As a person writes it: "2h 30m", "1d 12h", "0m" for nothing; ParseStoryDuration reads it.
std::string ShortStoryDurationText(std::int64_t minutes);
// "2024-03-01 14:00", "day 3 14:00": StoryMomentText with a space before the time, and
// the day form in the person's language ("Tag 3 14:00"), as a window shows it;
// ParseShownStoryMoment reads it back.
std::string ShortStoryMomentText(const StoryMoment& moment);

// Days since 1970-01-01 of a real date; none for a date that does not exist.
std::optional<std::int64_t> DaysOfDate(int year, int month, int day);

// The age in whole years, on `day`, of someone born on `birth` (both days since
// 1970-01-01); none before the birth. Someone born on 29 February is a year older on
// 1 March in the years without that day.
std::optional<int> AgeOn(std::int64_t birth, std::int64_t day);

// A scene with its story time, as the conflicts are found among them.
struct TimedScene {
    StoryMoment start;
    std::optional<std::int64_t> duration;  // minutes; none when not known
    std::uint16_t character = 0;           // its point-of-view character's position; 0: none
    std::uint16_t location = 0;            // its location's position; 0: none
};

// Where a scene lies in story time, in minutes: from its start to its end. A scene with a
// time of day and no duration is an instant; one without a time of day and without a
// duration takes its whole day; one without a time of day starts at midnight.
struct StorySpan {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};
StorySpan SpanOf(const TimedScene& scene);

// Two scenes that cannot both be: the same character in both, at two different
// locations, at times that overlap. Spans that only touch (one ends as the other begins)
// do not; an instant does when it lies inside the other span, or both are the same
// instant. A date and a day number are never compared; a scene without a character or
// without a location is in no conflict.
struct StoryConflict {
    std::size_t first = 0;  // indices into the scenes, first < second
    std::size_t second = 0;
    friend bool operator==(const StoryConflict&, const StoryConflict&) = default;
};
std::vector<StoryConflict> FindStoryConflicts(const std::vector<TimedScene>& scenes);

// The flashbacks among scenes given in reading order: a scene is one when it begins
// before a scene read before it. Per scene, the index of the scene it goes back from (of
// those read before it, the one that begins furthest on, the last read when several
// begin there), or -1. A date and a day number are never compared.
std::vector<int> FindFlashbacks(const std::vector<TimedScene>& inReadingOrder);

}  // namespace qn
