#pragma once

#include "output/automatic_backups.h"

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace qn {

// When the program takes an automatic backup. It watches the open work's state each time
// the session announces a change: a work that was changed and is saved now (not modified,
// with a file) is due for a backup, unless its last one was started less than the
// interval ago. A save that comes too soon leaves the change due, so the next
// announcement after the interval takes it. One backup runs at a time.
class AutomaticBackupSchedule {
public:
    static constexpr std::chrono::minutes kInterval {10};

    enum class Outcome { kTaken, kBusy, kFailed, kTooLarge };

    // Another work, or none, is open: what was changed belongs to the old one.
    void WorkReplaced();
    // The session's state now; returns the data folder to back up when a backup is due, and
    // counts it as started.
    std::optional<std::string> Observe(bool modified, bool hasFileName, const std::string& dataFolder, TimePoint now);
    // How the started backup ended. A busy lock skips this time: the change stays due and
    // the interval does not count. A failure keeps the change due after the interval.
    // Returns true when a failure is to be told: the first of a row of failures. A work too
    // large for the size budget counts as a backup taken, and is told once for each work
    // (again only after a backup of it was taken in between), not at every save.
    bool Finished(Outcome outcome);

    // The time from which a save takes the next backup, when the last Observe took none
    // only because the interval since a run refused as too large has not passed (the
    // writer may have raised the budget and expects one). Given once for each refusal;
    // cleared by the call.
    std::optional<TimePoint> TakeDeferredNotice();

    bool running() const { return running_.has_value(); }

private:
    bool changed_ = false;  // the open work changed since its last automatic backup
    std::optional<std::string> running_;  // the data folder being backed up
    bool replacedWhileRunning_ = false;  // a failed backup's change is then not the open work's
    std::optional<TimePoint> previousStart_;
    std::map<std::string, TimePoint> lastStarted_;  // by data folder
    bool failureTold_ = false;
    std::set<std::string> tooLargeTold_;  // by data folder
    std::set<std::string> refusedLast_;  // by data folder: its last run was refused as too large
    std::optional<TimePoint> deferredNotice_;
};

}  // namespace qn
