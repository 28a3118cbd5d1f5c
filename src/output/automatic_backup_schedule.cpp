/*
 * Carries the schedule's state between calls. Observe marks a change while the work is modified;
 * once the work is saved with a file name, it starts a backup of its data folder unless that
 * folder's last start lies within kInterval. Finished then settles that one run and frees the slot
 * for the next. TakeDeferredNotice hands out the time that was set when a refused folder was held
 * back by the interval.
 */
#include "output/automatic_backup_schedule.h"

#include <utility>

namespace qn {

void AutomaticBackupSchedule::WorkReplaced()
{
    changed_ = false;
    // A run still going belongs to the old work, so a failure reported later must not mark the new
    // work as changed.
    replacedWhileRunning_ = running_.has_value();
}

std::optional<std::string> AutomaticBackupSchedule::Observe(bool modified, bool hasFileName,
                                                            const std::string& dataFolder, TimePoint now)
{
    if (modified) {
        changed_ = true;
        return std::nullopt;
    }
    if (!changed_ || !hasFileName || running_) return std::nullopt;
    const auto last = lastStarted_.find(dataFolder);
    if (last != lastStarted_.end() && now - last->second < kInterval) {
        // erase returns nonzero only on the first held-back save after a refusal, so the notice is
        // set once per refusal.
        if (refusedLast_.erase(dataFolder) != 0) deferredNotice_ = last->second + kInterval;
        return std::nullopt;
    }

    // Remembered so that a busy outcome can undo this start: the earlier time is put back, or the
    // entry is removed when there was none.
    previousStart_ = last != lastStarted_.end() ? std::optional(last->second) : std::nullopt;
    lastStarted_[dataFolder] = now;
    changed_ = false;
    running_ = dataFolder;
    replacedWhileRunning_ = false;
    return dataFolder;
}

bool AutomaticBackupSchedule::Finished(Outcome outcome)
{
    if (!running_) return false;
    const std::string dataFolder = *running_;
    running_.reset();
    if (outcome == Outcome::kTooLarge)
        refusedLast_.insert(dataFolder);
    else
        refusedLast_.erase(dataFolder);
    if (outcome == Outcome::kTaken) {
        failureTold_ = false;
        tooLargeTold_.erase(dataFolder);
        return false;
    }
    if (outcome == Outcome::kTooLarge) return tooLargeTold_.insert(dataFolder).second;
    if (!replacedWhileRunning_) changed_ = true;
    if (outcome == Outcome::kBusy) {
        if (previousStart_)
            lastStarted_[dataFolder] = *previousStart_;
        else
            lastStarted_.erase(dataFolder);
        return false;
    }
    const bool tell = !failureTold_;
    failureTold_ = true;
    return tell;
}

std::optional<TimePoint> AutomaticBackupSchedule::TakeDeferredNotice()
{
    return std::exchange(deferredNotice_, std::nullopt);
}

}  // namespace qn
