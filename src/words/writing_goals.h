#pragma once

#include "platform/file_error.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace qn {

class Clock;
class WorkSession;
class _engine;
class _qnSettings;

// The work's total words when the day's first and latest count was recorded.
struct DayTotals {
    std::int64_t first = 0;
    std::int64_t last = 0;
    friend bool operator==(const DayTotals&, const DayTotals&) = default;
};

// A work's writing goals and the history of its total per day, kept in the goals file of
// its data folder, so the work file is unchanged and backups of the folder carry them.
struct WritingGoals {
    std::optional<std::int64_t> workGoal;   // words the work should reach
    std::optional<std::int64_t> dailyGoal;  // words to write per day
    std::map<std::string, DayTotals> days;  // "YYYY-MM-DD" -> totals
    friend bool operator==(const WritingGoals&, const WritingGoals&) = default;
};

// A goals file that cannot be read as one. It is refused whole, and never written over
// unless the person asks for it. reason() is the reason alone, without the path and the line.
class DamagedGoalsFile : public FileError {
public:
    // "The goals file "<path>" is damaged at line <line>: <reason>"
    DamagedGoalsFile(const std::string& path, int line, const std::string& reason);
    int line() const { return line_; }

private:
    int line_;
};

// The goals file's name inside the data folder; work backups carry it under this name.
inline constexpr const char* kGoalsFileName = "goals.txt";

// The data folder's "goals.txt". Throws FileError, as WorkFolder::Path does, when the
// work's data folder name is not a plain name.
std::string GoalsFilePath(const _engine& engine, const _qnSettings& settings);

// Today as "YYYY-MM-DD" (the clock gives "DD MM YYYY"), the form the file's days and
// their order use.
std::string IsoDay(const Clock& clock);
// A real calendar day written "YYYY-MM-DD".
bool IsIsoDay(const std::string& text);

// The goals file, one key=value a line (UTF-8, LF or CRLF, empty lines allowed):
//
//   quillnest-goals=1
//   work-goal=80000                  only when set
//   daily-goal=1000                  only when set
//   day.2026-12-13=12000 12420       the work's first and latest total of that day
//
// A missing file is a work without goals and history. A file that is not exactly of
// this form (another first line, an unknown or repeated key, a number that is negative,
// not digits or too large, a day that is no date, a line over 200 bytes, a NUL byte, a
// file over 1 MB) throws DamagedGoalsFile; other read failures throw FileError. A goal
// of 0 is no goal.
WritingGoals ReadWritingGoals(const std::string& path);
// Writes the file in the form above, days in order, through WriteFileAtomically.
void WriteWritingGoals(const std::string& path, const WritingGoals& goals);

// Records `total` as the day's latest total (and its first when the day is new).
// Returns whether anything changed. A negative total is no count and changes nothing;
// a day not of the form "YYYY-MM-DD" throws std::invalid_argument.
bool RecordDayTotal(WritingGoals& goals, const std::string& isoDay, std::int64_t total);

// The words written on the day: its latest total minus the latest total of the last
// earlier day recorded, or minus its own first total when no earlier day is. None when
// the day has no entry. Negative when text was deleted.
std::optional<std::int64_t> WordsWrittenOn(const WritingGoals& goals, const std::string& isoDay);
// The same for a day whose total is `total` now, whether or not it was recorded yet;
// WordsWrittenOn when the total is unknown.
std::optional<std::int64_t> WordsWrittenToday(const WritingGoals& goals, const std::string& isoDay,
                                              std::optional<std::int64_t> total);

// The status bar's progress text: "Goal: 12345 of 80000 words (15 %)" for the work goal
// (percent rounded down, over 100 once passed; "Goal: … of 80000 words" while the total
// is unknown), "Today: 420 of 1000 words" for the daily goal, both joined by "  ·  ".
// Empty without goals. `number` writes each number; plain digits without it.
using NumberFormat = std::function<std::string(std::int64_t)>;
std::string GoalProgressText(const WritingGoals& goals, const std::string& isoDay,
                             std::optional<std::int64_t> total, const NumberFormat& number = {});

// Records the work's total for the day in the goals file: reads it, and writes it back
// only when something changed. Returns the goals as the file now holds them. A damaged
// file throws DamagedGoalsFile and is left as it is.
WritingGoals RecordWorkTotal(const std::string& path, const std::string& isoDay, std::int64_t total);

// Sets the work goal and the daily goal in the goals file (none, or 0: no goal), over the
// file as it is now, so the history recorded since it was last read stays. Returns the
// goals as the file now holds them. A damaged file throws DamagedGoalsFile and is left as
// it is.
WritingGoals SetWritingGoals(const std::string& path, std::optional<std::int64_t> workGoal,
                             std::optional<std::int64_t> dailyGoal);

// Moves a damaged goals file aside, durably, to "<path>.damaged" — or, when an earlier
// one is there, to "<path>.damaged-2", "-3" …, never over it — so that new goals can
// start; the person is asked first. Returns the name it got. Throws FileError.
std::string SetDamagedGoalsFileAside(const std::string& path);

// The same for the open work, through the session: its goals file is read or changed in
// its data folder, which is made when missing, and a change is counted and told like any
// change of the folder. A work that was never saved keeps no goals: FileError.
WritingGoals ReadWritingGoals(const WorkSession& session, const _qnSettings& settings);
WritingGoals SetWritingGoals(WorkSession& session, const _qnSettings& settings, std::optional<std::int64_t> workGoal,
                             std::optional<std::int64_t> dailyGoal);
std::string SetDamagedGoalsFileAside(WorkSession& session, const _qnSettings& settings);
// Records the open work's total for the day (RecordWorkTotal) when it keeps goals: a work
// saved, whose data folder is there; none otherwise, and nothing is written. The history is
// no change of the work: nothing is counted or told, so that a count it follows never
// comes round again.
std::optional<WritingGoals> RecordWorkTotal(const WorkSession& session, const _qnSettings& settings,
                                            const std::string& isoDay, std::optional<std::int64_t> total);

}  // namespace qn
