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

// The saga work with every snapshot's description whole, as a restore wants it.
class AutomaticBackupsTest : public ::testing::Test, public test::WorkOnDisk {
protected:
    AutomaticBackupsTest()
    {
        for (const char* file : {"/chpt1/snap1.txt", "/chpt3/snap1.txt", "/chpt3/snap2.txt", "/chpt4/snap1.txt"})
            WriteFile(data + file, "creationDate\n01 02 2024\n\nlastModifiedDate\n01 02 2024\n\ndescription\n[end]\n\n<end>\n");
    }
};

TEST_F(AutomaticBackupsTest, SettingsAreOnAndTwentyUntilWrittenAndADamagedFileIsRefused)
{
    const auto defaults = ReadAutomaticBackupSettings(user);
    EXPECT_TRUE(defaults.enabled);
    EXPECT_EQ(defaults.keep, 20u);
    EXPECT_EQ(defaults.budgetMegabytes, 2048u);
    WriteAutomaticBackupSettings(user, {false, 7, 300});
    EXPECT_EQ(ReadFile(user + "/autobackup.cfg"), "off\n7\n300\n");
    const auto read = ReadAutomaticBackupSettings(user);
    EXPECT_FALSE(read.enabled);
    EXPECT_EQ(read.keep, 7u);
    EXPECT_EQ(read.budgetMegabytes, 300u);
    // Written before there was a budget: the default one.
    WriteFile(user + "/autobackup.cfg", "on\n5\n");
    EXPECT_EQ(ReadAutomaticBackupSettings(user).keep, 5u);
    EXPECT_EQ(ReadAutomaticBackupSettings(user).budgetMegabytes, 2048u);
    WriteFile(user + "/autobackup.cfg", "on\r\n1000\r\n16777216\r\n");
    EXPECT_EQ(ReadAutomaticBackupSettings(user).budgetMegabytes, 16777216u);
    for (const char* damaged : {"", "on\n", "yes\n20\n", "on\n0\n", "on\n-3\n", "on\n99999\n", "on\n2x\n",
                                "on\n20\n0\n", "on\n20\nlots\n", "on\n20\n16777217\n", "on\n20\n-1\n",
                                "on\n20\n2048\nmore\n"}) {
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

// Newest first; the oldest go first, and one that does not fit goes with every older one.
TEST(AutomaticBackupsKept, TheNewestAsManyAsTheCountAllowsAndFitTheBudget)
{
    const struct {
        std::vector<std::uintmax_t> sizes;
        std::size_t keep;
        std::uintmax_t budget;
        std::size_t kept;
    } cases[] = {
        {{}, 20, 100, 0},
        {{10, 10, 10}, 20, 100, 3},
        {{10, 10, 10}, 2, 100, 2},           // the count
        {{40, 40, 40}, 20, 100, 2},          // the budget
        {{40, 40, 20}, 20, 100, 3},          // exactly the budget
        {{40, 70, 10}, 20, 100, 1},          // no skipping one to keep an older, smaller one
        {{101, 10}, 20, 100, 0},             // the newest alone is too large
        {{1, 1}, 20, UINTMAX_MAX, 2},        // no overflow near the largest budget
        {{UINTMAX_MAX, 1}, 20, UINTMAX_MAX, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.sizes) + " keep " + std::to_string(c.keep) + " budget " +
                     std::to_string(c.budget));
        EXPECT_EQ(AutomaticBackupsKept(c.sizes, c.keep, c.budget), c.kept);
    }
}

TEST_F(AutomaticBackupsTest, TakenBackupRestoresTheWorkAndThinsAndABusyLockSkips)
{
    for (int i = 0; i < 3; ++i) TakeAutomaticBackup(works + "/saga.qnd", settings, At(i * 10), {true, 2});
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
        EXPECT_THROW(TakeAutomaticBackup(works + "/saga.qnd", settings, At(30), {true, 2}), WholeWorkBusy);
    }
    EXPECT_EQ(ListAutomaticBackups(user).size(), 2u);
    EXPECT_THROW(TakeAutomaticBackup(works + "/missing.qnd", settings, At(40), {true, 2}), FileError);
}

TEST_F(AutomaticBackupsTest, TheSizeBudgetRemovesTheOldestAndAWorkLargerThanItIsNotCopied)
{
    constexpr std::size_t kMegabyte = 1024 * 1024;
    const AutomaticBackupSettings wanted {true, 20, 2};
    // Each backup takes a little over 0.6 MB: three of them do not fit in 2 MB.
    WriteFile(data + "/graph/big.png", std::string(kMegabyte * 6 / 10, 'p'));
    for (int i = 0; i < 4; ++i) TakeAutomaticBackup(works + "/saga.qnd", settings, At(i * 10), wanted);
    auto listed = ListAutomaticBackups(user);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].path, AutomaticBackupFolder(user, "saga_data") + "/" + AutomaticBackupName(At(30)));
    EXPECT_EQ(listed[2].path, AutomaticBackupFolder(user, "saga_data") + "/" + AutomaticBackupName(At(10)));
    EXPECT_LE(listed[0].size + listed[1].size + listed[2].size, 2 * kMegabyte);

    // Grown past the budget, the work is not copied, and the backups kept stay as they are.
    WriteFile(data + "/graph/big.png", std::string(kMegabyte * 21 / 10, 'p'));
    const auto before = test::Tree(user);
    try {
        TakeAutomaticBackup(works + "/saga.qnd", settings, At(40), wanted);
        ADD_FAILURE() << "copied";
    } catch (const AutomaticBackupTooLarge& error) {
        EXPECT_EQ(std::string(error.what()),
                  "No automatic backup of \"saga.qnd\": it takes 3 MB, more than the 2 MB allowed for each work's "
                  "automatic backups (Editor \u2192 Properties \u2192 Automatic backups).");
    }
    EXPECT_EQ(test::Tree(user), before);

    // A larger budget takes it again, and keeps what fits beside it.
    TakeAutomaticBackup(works + "/saga.qnd", settings, At(50), {true, 20, 3});
    listed = ListAutomaticBackups(user);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].path, AutomaticBackupFolder(user, "saga_data") + "/" + AutomaticBackupName(At(50)));
    EXPECT_EQ(listed[1].path, AutomaticBackupFolder(user, "saga_data") + "/" + AutomaticBackupName(At(30)));

    // What a backup does not take, such as a chapter folder moved aside, does not count.
    CreateFolder(data + "/chpt3.old-20270201");
    WriteFile(data + "/chpt3.old-20270201/1.txt", std::string(kMegabyte * 4, 'o'));
    TakeAutomaticBackup(works + "/saga.qnd", settings, At(60), {true, 20, 3});
    EXPECT_EQ(ListAutomaticBackups(user)[0].path,
              AutomaticBackupFolder(user, "saga_data") + "/" + AutomaticBackupName(At(60)));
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

TEST(AutomaticBackupSchedule, AWorkTooLargeForTheBudgetIsToldOnceForEachWork)
{
    using Outcome = AutomaticBackupSchedule::Outcome;
    AutomaticBackupSchedule schedule;
    const auto saved = [&](const std::string& work, int minute) {
        schedule.WorkReplaced();
        schedule.Observe(true, true, work, At(minute));
        return schedule.Observe(false, true, work, At(minute)).has_value();
    };
    const struct {
        const char* work;
        int minute;
        Outcome outcome;
        bool told;
    } runs[] = {
        {"saga_data", 0, Outcome::kTooLarge, true},
        {"saga_data", 10, Outcome::kTooLarge, false},
        {"other_data", 11, Outcome::kTooLarge, true},  // another work is told of its own
        {"saga_data", 20, Outcome::kFailed, true},     // a failure is no size matter
        {"saga_data", 30, Outcome::kTooLarge, false},
        {"saga_data", 40, Outcome::kTaken, false},     // fits again ...
        {"saga_data", 50, Outcome::kTooLarge, true},   // ... so growing past it is news
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.work) + " at " + std::to_string(run.minute));
        ASSERT_TRUE(saved(run.work, run.minute));
        EXPECT_EQ(schedule.Finished(run.outcome), run.told);
    }
    // Too large counts as a run: the next save within the interval takes nothing.
    schedule.Finished(Outcome::kTaken);
    EXPECT_FALSE(saved("saga_data", 55));
}

TEST(AutomaticBackupSchedule, ASaveTooSoonAfterARefusalAsTooLargeSaysWhenTheNextIsTaken)
{
    using Outcome = AutomaticBackupSchedule::Outcome;
    AutomaticBackupSchedule schedule;
    const std::string w = "saga_data";
    const auto save = [&](int minute) {
        schedule.Observe(true, true, w, At(minute));
        return schedule.Observe(false, true, w, At(minute)).has_value();
    };
    // Refused as too large at minute 0; the budget is raised and the work saved at minute 3:
    // nothing is taken, and the first such save is told the time the next one will be.
    ASSERT_TRUE(save(0));
    EXPECT_FALSE(schedule.TakeDeferredNotice());
    EXPECT_TRUE(schedule.Finished(Outcome::kTooLarge));
    EXPECT_FALSE(save(3));
    EXPECT_EQ(schedule.TakeDeferredNotice(), At(10));
    EXPECT_FALSE(schedule.TakeDeferredNotice());
    EXPECT_FALSE(save(4));
    EXPECT_FALSE(schedule.TakeDeferredNotice());  // said once
    ASSERT_TRUE(save(10));
    EXPECT_FALSE(schedule.Finished(Outcome::kTaken));
    // After a backup taken, a save within the interval is the ordinary case: nothing to say.
    EXPECT_FALSE(save(12));
    EXPECT_FALSE(schedule.TakeDeferredNotice());
    // Refused again: said again, once.
    ASSERT_TRUE(save(20));
    schedule.Finished(Outcome::kTooLarge);
    EXPECT_FALSE(save(21));
    EXPECT_EQ(schedule.TakeDeferredNotice(), At(30));
}

}  // namespace
}  // namespace qn
