#include "model/story_time.h"

#include "platform/core_text.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>

namespace qn {

namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;
constexpr std::int64_t kMostDuration = 36525 * kMinutesPerDay;  // a hundred years
constexpr std::int64_t kMostDayNumber = 999'999;

// <chrono>'s calendar reaches only the years -32767 to 32767. The Gregorian calendar
// repeats every 400 years, 146097 days, so a date is reckoned within its 400 years and
// moved by whole cycles: exact for every year an int holds.
constexpr int kCycleYears = 400;
constexpr std::int64_t kCycleDays = 146097;

std::chrono::year YearInCycle(int year)
{
    return std::chrono::year(year % kCycleYears);
}

bool IsLeapYear(int year)
{
    return YearInCycle(year).is_leap();
}

// The civil date of a day since 1970-01-01.
void DateOfDays(std::int64_t days, int& year, int& month, int& day)
{
    const std::chrono::year_month_day date {std::chrono::sys_days(std::chrono::days(days % kCycleDays))};
    year = static_cast<int>(static_cast<int>(date.year()) + days / kCycleDays * kCycleYears);
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

// Reads the unsigned decimal number at the front of `text` (at most `most` digits) and
// takes it off; none when there is none.
std::optional<std::int64_t> TakeNumber(std::string_view& text, std::size_t most = 7)
{
    std::size_t digits = 0;
    while (digits < text.size() && digits <= most && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0 || digits > most) return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return value;
}

bool Take(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

void SkipSpaces(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// "14:00" or "14:00:30" at the front of `text`, taken off; minutes from midnight.
std::optional<int> TakeTime(std::string_view& text)
{
    const std::optional<std::int64_t> hours = TakeNumber(text, 2);
    if (!hours || !Take(text, ':')) return std::nullopt;
    const std::optional<std::int64_t> minutes = TakeNumber(text, 2);
    if (!minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    if (Take(text, ':')) {
        const std::optional<std::int64_t> seconds = TakeNumber(text, 2);
        if (!seconds || *seconds > 59) return std::nullopt;
    }
    return static_cast<int>(*hours * 60 + *minutes);
}

// `text` in lower case, for the letters of ASCII and of Latin-1 in UTF-8 ("DÍA" gives
// "día"); every other byte stays, so the length stays too.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const auto c = static_cast<unsigned char>(lower[i]);
        if (c >= 'A' && c <= 'Z') {
            lower[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < lower.size()) {
            // U+00C0 … U+00DE but the multiplication sign: their small letters are 0x20 on.
            const auto next = static_cast<unsigned char>(lower[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) lower[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return lower;
}

// The word of the day form in the person's language ("Tag", "día"); "day" in English.
std::string DayWord()
{
    return CoreText("qn::StoryTime", "day");
}

// Takes `word` off the front of `text` when it begins with it, in any case.
bool TakeWord(std::string_view& text, std::string_view word)
{
    if (word.empty() || text.size() < word.size() || Lower(text.substr(0, word.size())) != Lower(word)) return false;
    text.remove_prefix(word.size());
    return true;
}

// ParseStoryMoment, taking `dayWord` for the day form as well as "day".
std::optional<StoryMoment> ParseMoment(std::string_view text, std::string_view dayWord)
{
    SkipSpaces(text);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    StoryMoment moment;
    if (TakeWord(text, "day") || TakeWord(text, dayWord)) {
        moment.calendar = false;
        SkipSpaces(text);
        const bool negative = Take(text, '-');
        const std::optional<std::int64_t> number = TakeNumber(text, 6);
        if (!number || *number > kMostDayNumber) return std::nullopt;
        moment.day = negative ? -*number : *number;
        Take(text, ',');
    } else {
        std::string_view date = text;
        const std::optional<std::int64_t> year = TakeNumber(date, 4);
        if (!year || text.size() - date.size() != 4 || !Take(date, '-')) return std::nullopt;
        // Two digits each, as ISO 8601 writes them.
        const std::size_t beforeMonth = date.size();
        const std::optional<std::int64_t> month = TakeNumber(date, 2);
        if (!month || beforeMonth - date.size() != 2 || !Take(date, '-')) return std::nullopt;
        const std::size_t beforeDay = date.size();
        const std::optional<std::int64_t> day = TakeNumber(date, 2);
        if (!day || beforeDay - date.size() != 2 || *year < 1) return std::nullopt;
        const std::optional<std::int64_t> days =
            DaysOfDate(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day));
        if (!days) return std::nullopt;
        moment.day = *days;
        text = date;
        if (!Take(text, 'T') && !Take(text, 't') && text.empty()) return moment;
    }
    SkipSpaces(text);
    if (text.empty()) return moment;
    moment.minute = TakeTime(text);
    if (!moment.minute || !text.empty()) return std::nullopt;
    return moment;
}

}  // namespace

std::optional<std::int64_t> DaysOfDate(int year, int month, int day)
{
    // <chrono> keeps a month and a day in a byte: 257 would pass for 1.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const std::chrono::year_month_day date {YearInCycle(year), std::chrono::month(static_cast<unsigned>(month)),
                                            std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count() +
           static_cast<std::int64_t>(year / kCycleYears) * kCycleDays;
}

std::optional<StoryMoment> ParseStoryMoment(std::string_view text)
{
    return ParseMoment(text, {});
}

std::optional<StoryMoment> ParseShownStoryMoment(std::string_view text)
{
    return ParseMoment(text, DayWord());
}

std::string StoryMomentText(const StoryMoment& moment)
{
    char text[48];
    if (moment.calendar) {
        int year = 0, month = 0, day = 0;
        DateOfDays(moment.day, year, month, day);
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    } else {
        std::snprintf(text, sizeof text, "day %lld", static_cast<long long>(moment.day));
    }
    std::string result = text;
    if (moment.minute) {
        std::snprintf(text, sizeof text, "%s%02d:%02d", moment.calendar ? "T" : " ", *moment.minute / 60,
                      *moment.minute % 60);
        result += text;
    }
    return result;
}

std::optional<std::int64_t> ParseStoryDuration(std::string_view text)
{
    SkipSpaces(text);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    const bool iso = text.front() == 'P' || text.front() == 'p';
    if (iso) text.remove_prefix(1);
    bool inTime = false;  // after ISO's "T": M is minutes, not months
    bool any = false;
    int timeParts = 0;
    std::int64_t minutes = 0;
    while (!text.empty()) {
        if (iso && (text.front() == 'T' || text.front() == 't')) {
            if (inTime) return std::nullopt;
            inTime = true;
            text.remove_prefix(1);
            continue;
        }
        if (!iso) SkipSpaces(text);
        const std::optional<std::int64_t> number = TakeNumber(text, 8);
        if (!number || text.empty()) return std::nullopt;
        const char unit = static_cast<char>(text.front() | 0x20);
        text.remove_prefix(1);
        std::int64_t each = 0;
        if (unit == 'w' && !inTime) each = 7 * kMinutesPerDay;
        else if (unit == 'd' && !inTime) each = kMinutesPerDay;
        else if (unit == 'h' && (inTime || !iso)) each = 60;
        else if (unit == 'm' && (inTime || !iso)) each = 1;
        else return std::nullopt;
        minutes += *number * each;
        if (inTime) ++timeParts;
        if (minutes > kMostDuration) return std::nullopt;
        any = true;
    }
    // Something must follow ISO's "T", and there must be something at all.
    if (!any || (inTime && !timeParts)) return std::nullopt;
    return minutes;
}

std::string StoryDurationText(std::int64_t minutes)
{
    std::string text = "P";
    if (minutes >= kMinutesPerDay) text += std::to_string(minutes / kMinutesPerDay) + "D";
    minutes %= kMinutesPerDay;
    if (minutes == 0 && text.size() > 1) return text;
    text += "T";
    if (minutes >= 60) text += std::to_string(minutes / 60) + "H";
    if (minutes % 60 != 0 || minutes == 0) text += std::to_string(minutes % 60) + "M";
    return text;
}

std::optional<int> AgeOn(std::int64_t birth, std::int64_t day)
{
    if (day < birth) return std::nullopt;
    int birthYear = 0, birthMonth = 0, birthDay = 0, year = 0, month = 0, dayOfMonth = 0;
    DateOfDays(birth, birthYear, birthMonth, birthDay);
    DateOfDays(day, year, month, dayOfMonth);
    int age = year - birthYear;
    // Not yet had this year's birthday: 29 February's falls on 1 March without that day.
    const bool leapBirthday = birthMonth == 2 && birthDay == 29 && !IsLeapYear(year);
    const int bMonth = leapBirthday ? 3 : birthMonth;
    const int bDay = leapBirthday ? 1 : birthDay;
    if (month < bMonth || (month == bMonth && dayOfMonth < bDay)) --age;
    return age;
}

StorySpan SpanOf(const TimedScene& scene)
{
    const std::int64_t begin = scene.start.day * kMinutesPerDay + scene.start.minute.value_or(0);
    const std::int64_t length = scene.duration ? *scene.duration : scene.start.minute ? 0 : kMinutesPerDay;
    return {begin, begin + length};
}

std::vector<StoryConflict> FindStoryConflicts(const std::vector<TimedScene>& scenes)
{
    // The scenes of each character in each calendar, by where they begin: a scene can
    // only conflict with those that begin before it ends.
    std::map<std::pair<std::uint16_t, bool>, std::vector<std::size_t>> byCharacter;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].character != 0 && scenes[i].location != 0)
            byCharacter[{scenes[i].character, scenes[i].start.calendar}].push_back(i);
    std::vector<StoryConflict> conflicts;
    for (auto& [key, indices] : byCharacter) {
        std::sort(indices.begin(), indices.end(),
                  [&](std::size_t a, std::size_t b) { return SpanOf(scenes[a]).begin < SpanOf(scenes[b]).begin; });
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const StorySpan a = SpanOf(scenes[indices[i]]);
            for (std::size_t j = i + 1; j < indices.size(); ++j) {
                const StorySpan b = SpanOf(scenes[indices[j]]);
                // b begins where a does or later: it meets a span begun before a's end,
                // and an instant only at the instant itself. Neither does any later scene.
                if (b.begin > a.end || (b.begin == a.end && a.begin < a.end)) break;
                if (scenes[indices[i]].location == scenes[indices[j]].location) continue;
                conflicts.push_back({std::min(indices[i], indices[j]), std::max(indices[i], indices[j])});
            }
        }
    }
    std::sort(conflicts.begin(), conflicts.end(),
              [](const StoryConflict& a, const StoryConflict& b) {
                  return a.first != b.first ? a.first < b.first : a.second < b.second;
              });
    return conflicts;
}

std::vector<int> FindFlashbacks(const std::vector<TimedScene>& inReadingOrder)
{
    // The furthest point in story time read so far, for dates and for day numbers apart.
    struct Furthest {
        std::int64_t begin = 0;
        int scene = -1;
    } furthest[2];
    std::vector<int> after(inReadingOrder.size(), -1);
    for (std::size_t i = 0; i < inReadingOrder.size(); ++i) {
        Furthest& sofar = furthest[inReadingOrder[i].start.calendar ? 0 : 1];
        const std::int64_t begin = SpanOf(inReadingOrder[i]).begin;
        if (sofar.scene >= 0 && begin < sofar.begin) {
            after[i] = sofar.scene;
        } else {
            sofar = {begin, static_cast<int>(i)};
        }
    }
    return after;
}

std::string ShortStoryDurationText(std::int64_t minutes)
{
    std::string text;
    const auto part = [&text](std::int64_t count, char unit) {
        if (count == 0) return;
        if (!text.empty()) text += ' ';
        text += std::to_string(count) + unit;
    };
    part(minutes / (24 * 60), 'd');
    part(minutes / 60 % 24, 'h');
    part(minutes % 60, 'm');
    return text.empty() ? "0m" : text;
}

std::string ShortStoryMomentText(const StoryMoment& moment)
{
    std::string text = StoryMomentText(moment);
    if (moment.calendar && moment.minute) text[10] = ' ';
    if (!moment.calendar) text.replace(0, 3, DayWord());
    return text;
}

}  // namespace qn
