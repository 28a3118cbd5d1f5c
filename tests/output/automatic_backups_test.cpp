#include "output/automatic_backups.h"

#include "output/answering_dialogs.h"
#include "output/automatic_backup_schedule.h"
#include "output/work_backup.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/whole_work_lock.h"
#include "support/saved_work.h"
#include "support/scripted_user_dialogs.h"
#include "work_on_disk.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qn {
namespace {

using namespace std::chrono_literals;
using test::ReadFile;
using test::WriteFile;

TimePoint At(int minutes) { return TimePoint {} + 1000h + std::chrono::minutes(minutes); }

class AutomaticBackupsTest : public ::testing::Test, public test::WorkOnDisk {};

TEST_F(AutomaticBackupsTest, SettingsAreOnAndTwentyUntilWrittenAndADamagedFileIsRefused)
{
    const auto defaults = ReadAutomaticBackupSettings(user);
    EXPECT_TRUE(defaults.enabled);
    EXPECT_EQ(defaults.keep, 20u);
    WriteAutomaticBackupSettings(user, {false, 7});
    EXPECT_EQ(ReadFile(user + "/autobackup.cfg"), "off\n7\n");
    const auto read = ReadAutomaticBackupSettings(user);
    EXPECT_FALSE(read.enabled);
    EXPECT_EQ(read.keep, 7u);
    for (const char* damaged : {"", "on\n", "yes\n20\n", "on\n0\n", "on\n-3\n", "on\n99999\n", "on\n2x\n"}) {
        WriteFile(user + "/autobackup.cfg", damaged);
        EXPECT_THROW(ReadAutomaticBackupSettings(user), FileError) << damaged;
    }
}

TEST_F(AutomaticBackupsTest, ListedNewestFirstAndThinnedToTheNewestKept)
{
    const std::string folder = AutomaticBackupFolder(user, "saga_data");
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(AutomaticBackupFolder(user, "other_data"));
    std::vector<std::string> names;
    for (int i = 0; i < 23; ++i) {
        names.push_back(AutomaticBackupName(At(i * 11)));
        WriteFile(folder + "/" + names.back(), std::string(i + 1, 'x'));
    }
    WriteFile(AutomaticBackupFolder(user, "other_data") + "/" + AutomaticBackupName(At(5)), "o");
    for (const char* stranger : {"notes.txt", "2026-12-13 05:47:15.qnb", "2026-12-13 05-47-15.qnb.part"})
        WriteFile(folder + "/" + stranger, "keep me");

    EXPECT_EQ(names[0].find(':'), std::string::npos);
    auto listed = ListAutomaticBackups(user);
    ASSERT_EQ(listed.size(), 24u);
    EXPECT_EQ(listed[0].path, folder + "/" + names[22]);
    EXPECT_EQ(listed[0].size, 23u);
    EXPECT_EQ(listed[0].date + " " + listed[0].time,
              names[22].substr(0, 10) + " " + names[22].substr(11, 2) + ":" + names[22].substr(14, 2) + ":" +
                  names[22].substr(17, 2));
    EXPECT_EQ(listed.back().work, "saga_data");  // the oldest
    EXPECT_EQ(listed[23 - 1].work, "other_data");  // 5 minutes lies between the first and second

    EXPECT_EQ(ThinAutomaticBackups(user, "saga_data", 20), 3u);
    listed = ListAutomaticBackups(user);
    ASSERT_EQ(listed.size(), 21u);
    for (int gone = 0; gone < 3; ++gone) EXPECT_FALSE(FileExists(folder + "/" + names[gone]));
    EXPECT_TRUE(FileExists(folder + "/" + names[3]));
    for (const char* stranger : {"notes.txt", "2026-12-13 05:47:15.qnb", "2026-12-13 05-47-15.qnb.part"})
        EXPECT_TRUE(FileExists(folder + "/" + stranger));
}

TEST_F(AutomaticBackupsTest, TakenBackupRestoresTheWorkAndThinsAndABusyLockSkips)
{
    for (int i = 0; i < 3; ++i) TakeAutomaticBackup(works + "/saga.qnd", settings, At(i * 10), 2);
    const auto listed = ListAutomaticBackups(user);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].path, AutomaticBackupFolder(user, "saga_data") + "/" + AutomaticBackupName(At(20)));
    EXPECT_TRUE(test::FolderEntries(tmp).empty());

    // Restored over a damaged work, the backup brings it back whole.
    const auto before = test::Tree(works);
    WriteFile(data + "/chpt3/1.txt", "lost");
    test::ScriptedUserDialogs asked;
    asked.QueueAnswer(true);
    AnsweringDialogs dialogs(listed[0].path, &asked);
    EXPECT_EQ(RestoreWork(nullptr, settings, dialogs), RestoreOutcome::kRestored);
    EXPECT_EQ(test::Tree(works), before);

    {
        WholeWorkLock held(user, {});
        // flock locks belong to the open file, so a second one in this process is refused too
        EXPECT_THROW(TakeAutomaticBackup(works + "/saga.qnd", settings, At(30), 2), WholeWorkBusy);
    }
    EXPECT_EQ(ListAutomaticBackups(user).size(), 2u);
    EXPECT_THROW(TakeAutomaticBackup(works + "/missing.qnd", settings, At(40), 2), FileError);
}

TEST(AutomaticBackupSchedule, TakesSavedChangesAtMostOncePerInterval)
{
    using Outcome = AutomaticBackupSchedule::Outcome;
    AutomaticBackupSchedule schedule;
    const std::string w = "saga_data";
    // Saved without a change: nothing to back up.
    EXPECT_FALSE(schedule.Observe(false, true, w, At(0)));
    // A change, then its save: due.
    EXPECT_FALSE(schedule.Observe(true, true, w, At(1)));
    EXPECT_EQ(schedule.Observe(false, true, w, At(1)), w);
    EXPECT_FALSE(schedule.Observe(false, true, w, At(1)));  // already running
    EXPECT_FALSE(schedule.Finished(Outcome::kTaken));
    // Another change saved within ten minutes waits, and is taken once they have passed.
    schedule.Observe(true, true, w, At(3));
    EXPECT_FALSE(schedule.Observe(false, true, w, At(3)));
    EXPECT_FALSE(schedule.Observe(false, true, w, At(10)));
    EXPECT_EQ(schedule.Observe(false, true, w, At(11)), w);
    // A busy lock skips: the next save retries at once.
    EXPECT_FALSE(schedule.Finished(Outcome::kBusy));
    EXPECT_EQ(schedule.Observe(false, true, w, At(12)), w);
    // Failures are told once per row, and retried after the interval.
    EXPECT_TRUE(schedule.Finished(Outcome::kFailed));
    EXPECT_FALSE(schedule.Observe(false, true, w, At(13)));
    EXPECT_EQ(schedule.Observe(false, true, w, At(22)), w);
    EXPECT_FALSE(schedule.Finished(Outcome::kFailed));
    EXPECT_EQ(schedule.Observe(false, true, w, At(32)), w);
    EXPECT_FALSE(schedule.Finished(Outcome::kTaken));
    schedule.Observe(true, true, w, At(50));
    EXPECT_EQ(schedule.Observe(false, true, w, At(50)), w);
    EXPECT_TRUE(schedule.Finished(Outcome::kFailed));
    // A never-saved work, or one replaced before its save, is not backed up.
    schedule.WorkReplaced();
    EXPECT_FALSE(schedule.Observe(false, true, w, At(90)));
    schedule.Observe(true, false, "new_data", At(91));
    EXPECT_FALSE(schedule.Observe(false, false, "new_data", At(91)));
    schedule.WorkReplaced();
    EXPECT_FALSE(schedule.Observe(false, true, "new_data", At(92)));
}

}  // namespace
}  // namespace qn
