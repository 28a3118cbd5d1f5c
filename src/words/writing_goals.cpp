/*
 * Reads, updates and writes a work's goals file, a small key=value text beside the work, and
 * builds the status bar's progress text from it. GoalsParser turns the file into a WritingGoals or
 * throws DamagedGoalsFile with the line at fault. The path functions read the whole file, change
 * the WritingGoals in memory, and write it all back atomically; the session overloads first find
 * the file in the open work's data folder. Days are keys of the form YYYY-MM-DD in a std::map, so
 * their text order is also calendar order, which WordsWrittenToday relies on to find the previous
 * day.
 */
#include "words/writing_goals.h"

#include "model/work_folder.h"
#include "model/work_session.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/core_text.h"
#include "platform/files.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace qn {

namespace {

constexpr std::string_view kFirstLine = "quillnest-goals=1";
constexpr std::string_view kDayPrefix = "day.";
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr std::size_t kMaxLineBytes = 200;
// "\xC2\xB7" is U+00B7 MIDDLE DOT.
constexpr std::string_view kPartSeparator = "  \xC2\xB7  ";

// A number of words as the file writes it: decimal digits only, no sign, no spaces.
std::optional<std::int64_t> ParseCount(std::string_view text)
{
    // The digit loop comes first because from_chars alone would accept a leading minus sign; an
    // empty text such as "=" with no value is no count.
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A run of digits too large for 64 bits, such as twenty nines, makes from_chars report an
    // out-of-range error, so it is refused here instead of wrapping.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsLeapYear(int year)
{
    // Centuries are leap years only when divisible by 400: 1900 is not one, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Expects month to be 1 to 12; IsIsoDay checks the month before it calls this, so the table
    // index stays in range.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// std::to_string has no 128-bit overload, so the digits are built here from the lowest up. The
// do-while writes "0" for zero.
std::string Decimal(unsigned __int128 value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// "Goal: 12345 of 80000 words (15 %)"
std::string WorkGoalPart(std::int64_t goal, std::optional<std::int64_t> total, const NumberFormat& number)
{
    // A negative total is refused before the cast to unsigned, where it would wrap into a huge
    // percentage.
    if (!total || *total < 0) return FillText(CoreText("qn::Goals", "Goal: %1 of %2 words"),
                                              {"\xE2\x80\xA6", number(goal)});
    // Rounded down, so 100 % shows only once the goal is reached; the product is
    // formed in 128 bits because a total times 100 may not fit in 64.
    const auto percent = static_cast<unsigned __int128>(*total) * 100 / static_cast<unsigned __int128>(goal);
    // The caller passes only goals above 0, so the division never divides by zero. Example: total
    // 12345 and goal 80000 give 1234500 / 80000 = 15.
    return FillText(CoreText("qn::Goals", "Goal: %1 of %2 words (%3 %)"),
                    {number(*total), number(goal), Decimal(percent)});
}

class GoalsParser {
public:
    // Keeps only a reference to the path, so the string passed in must outlive the parser;
    // ReadWritingGoals uses it within a single expression.
    explicit GoalsParser(const std::string& path) : path_(path) {}

    WritingGoals Parse(std::string_view content)
    {
        // LineAt reports the line that holds the first byte past the limit.
        if (content.size() > kMaxFileBytes)
            Fail(LineAt(content, kMaxFileBytes), CoreText("qn::Goals", "the file is larger than 1 MB"));
        ForEachKeyValue(
            content, kFirstLine, kMaxLineBytes,
            [this](int number, std::string_view key, std::string_view value) {
                // The key is copied into a std::string so that ParseEntry can compare it and use
                // substr on it.
                ParseEntry(number, std::string(key), value);
            },
            [this](int number, const std::string& reason) { Fail(number, reason); });
        return goals_;
    }

private:
    // Throws, so the callers can dereference an optional right after a failed check.
    [[noreturn]] void Fail(int line, const std::string& reason) const { throw DamagedGoalsFile(path_, line, reason); }

    static int LineAt(std::string_view content, std::size_t offset)
    {
        int line = 1;
        for (std::size_t i = 0; i < offset && i < content.size(); ++i)
            if (content[i] == '\n') ++line;
        return line;
    }

    void ParseEntry(int number, const std::string& key, std::string_view value)
    {
        if (key == "work-goal" || key == "daily-goal") {
            const std::optional<std::int64_t> goal = ParseCount(value);
            // A goal of 0 passes this check, but the test below does not store it, so the goal
            // stays unset, exactly as if the line were absent.
            if (!goal) Fail(number, FillText(CoreText("qn::Goals", "\"%1\" is not a number of words"), {value}));
            // A goal of none words is no goal: nothing to make progress toward.
            if (*goal > 0) (key == "work-goal" ? goals_.workGoal : goals_.dailyGoal) = goal;
        } else if (key.starts_with(kDayPrefix)) {
            // Whatever follows "day." must be a real calendar day; for example the month 13 or a
            // 30th of February fails.
            const std::string day = key.substr(kDayPrefix.size());
            if (!IsIsoDay(day)) Fail(number, FillText(CoreText("qn::Goals", "\"%1\" is not a day written YYYY-MM-DD"),
                                                      {day}));
            // The value must be exactly two counts separated by one space. "12000 12420" splits at
            // byte 5. "12 34 56" leaves "34 56" as the second part, which is not digits. A leading
            // space leaves the first part empty. No space at all leaves the second count unset.
            const std::size_t space = value.find(' ');
            const std::optional<std::int64_t> first = ParseCount(value.substr(0, space));
            const std::optional<std::int64_t> last =
                space == std::string_view::npos ? std::nullopt : ParseCount(value.substr(space + 1));
            if (!first || !last) Fail(number, FillText(CoreText("qn::Goals", "\"%1\" is not two numbers of words"),
                                                       {value}));
            // A day that appears again overwrites the earlier entry in the map.
            goals_.days[day] = {*first, *last};
        } else {
            Fail(number, FillText(CoreText("qn::Goals", "the key \"%1\" is unknown"), {key}));
        }
    }

    const std::string& path_;
    WritingGoals goals_;
};

}  // namespace

// FileError gets the whole message and, separately, the bare reason, which reason() returns.
DamagedGoalsFile::DamagedGoalsFile(const std::string& path, int line, const std::string& reason)
    : FileError(FillText(CoreText("qn::Goals", "The goals file \"%1\" is damaged at line %2: %3"),
                         {path, std::to_string(line), reason}),
                reason),
      line_(line)
{
}

std::string GoalsFilePath(const _engine& engine, const _qnSettings& settings)
{
    return WorkFolder(engine, settings).SideFile(kGoalsFileName);
}

std::string IsoDay(const Clock& clock)
{
    const std::string today = clock.Today();  // "DD MM YYYY"
    // Moves the fields of "DD MM YYYY" by fixed offsets: the year at 6, the month at 3, the day at
    // 0. Any other length gives an empty text, which the check below rejects.
    const std::string day = today.size() == 10 ? today.substr(6, 4) + "-" + today.substr(3, 2) + "-" + today.substr(0, 2)
                                               : std::string();
    if (!IsIsoDay(day)) throw std::invalid_argument("The clock's date \"" + today + "\" is not DD MM YYYY");
    return day;
}

bool IsIsoDay(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // Returns -1 for a field that holds anything but digits, so the range checks below fail for
    // it.
    const auto number = [&](std::size_t at, std::size_t length) -> int {
        const std::optional<std::int64_t> value = ParseCount(std::string_view(text).substr(at, length));
        return value ? static_cast<int>(*value) : -1;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    // The && chain calls DaysInMonth only after the month has been found to be 1 to 12.
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

WritingGoals ReadWritingGoals(const std::string& path)
{
    // A missing file means a work with no goals and no history, not a damaged file.
    if (!EntryExists(path)) return {};
    return GoalsParser(path).Parse(ReadAtMost(path, kMaxFileBytes));
}

void WriteWritingGoals(const std::string& path, const WritingGoals& goals)
{
    std::string content(kFirstLine);
    content += '\n';
    // Goals of 0 or unset are left out, so reading the file back leaves them unset.
    if (goals.workGoal && *goals.workGoal > 0) content += "work-goal=" + std::to_string(*goals.workGoal) + "\n";
    if (goals.dailyGoal && *goals.dailyGoal > 0) content += "daily-goal=" + std::to_string(*goals.dailyGoal) + "\n";
    // The std::map iterates in ascending key order, which for YYYY-MM-DD keys is calendar order.
    for (const auto& [day, totals] : goals.days)
        content += std::string(kDayPrefix) + day + "=" + std::to_string(totals.first) + " " +
                   std::to_string(totals.last) + "\n";
    WriteFileAtomically(path, content);
}

bool RecordDayTotal(WritingGoals& goals, const std::string& isoDay, std::int64_t total)
{
    if (!IsIsoDay(isoDay)) throw std::invalid_argument("\"" + isoDay + "\" is not a day written YYYY-MM-DD");
    if (total < 0) return false;
    // try_emplace inserts only for a new day, which then starts with first = last = total. For a
    // day already there, its first total stays as it was and only last can change.
    const auto [entry, isNew] = goals.days.try_emplace(isoDay, DayTotals {total, total});
    if (isNew) return true;
    // Returning false for an unchanged total lets RecordWorkTotal skip rewriting the file.
    if (entry->second.last == total) return false;
    entry->second.last = total;
    return true;
}

std::optional<std::int64_t> WordsWrittenOn(const WritingGoals& goals, const std::string& isoDay)
{
    const auto day = goals.days.find(isoDay);
    if (day == goals.days.end()) return std::nullopt;
    // Calls WordsWrittenToday with a total that is always set, so the two functions never call
    // each other in a loop.
    return WordsWrittenToday(goals, isoDay, day->second.last);
}

std::optional<std::int64_t> WordsWrittenToday(const WritingGoals& goals, const std::string& isoDay,
                                              std::optional<std::int64_t> total)
{
    if (!total) return WordsWrittenOn(goals, isoDay);
    // lower_bound gives the first day on or after isoDay, so the entry before it is the latest
    // earlier day. Example: days A (100, 150) and B (200, 260); asking for B with total 300 gives
    // 300 − 150 = 150.
    const auto day = goals.days.lower_bound(isoDay);
    if (day != goals.days.begin()) return *total - std::prev(day)->second.last;
    // No earlier day: the day's own first count is where it started, or now is.
    if (day != goals.days.end() && day->first == isoDay) return *total - day->second.first;
    // With neither an earlier day nor an entry for this day, counting starts now, so nothing has
    // been written yet.
    return 0;
}

std::string GoalProgressText(const WritingGoals& goals, const std::string& isoDay,
                             std::optional<std::int64_t> total, const NumberFormat& format)
{
    // An empty std::function falls back to plain decimal digits.
    const NumberFormat number = format ? format : [](std::int64_t value) { return std::to_string(value); };
    std::vector<std::string> parts;
    if (goals.workGoal && *goals.workGoal > 0) parts.push_back(WorkGoalPart(*goals.workGoal, total, number));
    if (goals.dailyGoal && *goals.dailyGoal > 0) {
        const std::optional<std::int64_t> written = WordsWrittenToday(goals, isoDay, total);
        parts.push_back(FillText(CoreText("qn::Goals", "Today: %1 of %2 words"),
                                 {written ? number(*written) : std::string("\xE2\x80\xA6"), number(*goals.dailyGoal)}));
    }
    std::string text;
    for (const std::string& part : parts) {
        // The separator goes only between parts, so a single goal shows no separator and no goals
        // give an empty text.
        if (!text.empty()) text += kPartSeparator;
        text += part;
    }
    return text;
}

WritingGoals RecordWorkTotal(const std::string& path, const std::string& isoDay, std::int64_t total)
{
    // Reads the file fresh each time, so days recorded through another path since the last read
    // are kept.
    WritingGoals goals = ReadWritingGoals(path);
    if (RecordDayTotal(goals, isoDay, total)) WriteWritingGoals(path, goals);
    return goals;
}

WritingGoals SetWritingGoals(const std::string& path, std::optional<std::int64_t> workGoal,
                             std::optional<std::int64_t> dailyGoal)
{
    WritingGoals goals = ReadWritingGoals(path);
    // A goal of 0 is stored here, but WriteWritingGoals leaves it out of the file, so it reads
    // back as unset.
    goals.workGoal = workGoal;
    goals.dailyGoal = dailyGoal;
    WriteWritingGoals(path, goals);
    return goals;
}

std::string SetDamagedGoalsFileAside(const std::string& path)
{
    // Tries ".damaged", then ".damaged-2", ".damaged-3" and so on, skipping names that exist so
    // that no earlier copy is overwritten.
    for (int number = 1;; ++number) {
        const std::string aside = path + ".damaged" + (number == 1 ? "" : "-" + std::to_string(number));
        if (EntryExists(aside)) continue;
        RenameDurably(path, aside);
        return aside;
    }
}

namespace {

// The open work's goals file; a work never saved has none.
std::string GoalsFileOfWork(const WorkSession& session, const _qnSettings& settings)
{
    const WorkFolder folder(session.work(), settings);
    if (!session.HasWork() || !folder.Writable())
        throw FileError(CoreText("qn::Goals", "Save the work first: its goals are kept beside it."));
    return folder.SideFile(kGoalsFileName);
}

}  // namespace

WritingGoals ReadWritingGoals(const WorkSession& session, const _qnSettings& settings)
{
    return ReadWritingGoals(GoalsFileOfWork(session, settings));
}

WritingGoals SetWritingGoals(WorkSession& session, const _qnSettings& settings, std::optional<std::int64_t> workGoal,
                             std::optional<std::int64_t> dailyGoal)
{
    // The path is resolved, and a work never saved is refused, before ChangeFolder is entered.
    const std::string path = GoalsFileOfWork(session, settings);
    return session.ChangeFolder([&](const _engine& work) {
        // Creates the data folder when it is missing, before the file is written into it.
        WorkFolder(work, settings).Prepare();
        return SetWritingGoals(path, workGoal, dailyGoal);
    });
}

std::optional<WritingGoals> RecordWorkTotal(const WorkSession& session, const _qnSettings& settings,
                                            const std::string& isoDay, std::optional<std::int64_t> total)
{
    if (!session.HasWork()) return std::nullopt;
    const WorkFolder folder(session.work(), settings);
    // A data folder name that is no plain name keeps no goals, nor does a folder not there.
    if (!folder.Writable() || !folder.Exists()) return std::nullopt;
    const std::string path = folder.SideFile(kGoalsFileName);
    // Without a total nothing is recorded; the goals are only read, and the file is not touched.
    return total ? RecordWorkTotal(path, isoDay, *total) : ReadWritingGoals(path);
}

std::string SetDamagedGoalsFileAside(WorkSession& session, const _qnSettings& settings)
{
    const std::string path = GoalsFileOfWork(session, settings);
    return session.ChangeFolder([&](const _engine&) { return SetDamagedGoalsFileAside(path); });
}

}  // namespace qn
