// The lock of the user's folder: readers share it, and a change keeps them out and is kept
// out by them.

#include "platform/whole_work_lock.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <optional>

namespace qn {
namespace {

using Mode = WholeWorkLock::Sharing;

TEST(WholeWorkLock, ReadersShareItAndAChangeWaitsForThemAndTheyForIt)
{
    test::TempFolder user;
    const LockWaiting refuse {false, {}, {}};
    {
        const WholeWorkLock first(user.path(), refuse, Mode::kShared);
        const WholeWorkLock second(user.path(), refuse, Mode::kShared);
        EXPECT_THROW(WholeWorkLock(user.path(), refuse), WholeWorkBusy);
    }
    std::optional<WholeWorkLock> change(std::in_place, user.path(), refuse);
    EXPECT_THROW(WholeWorkLock(user.path(), refuse, Mode::kShared), WholeWorkBusy);
    // A reader that waits gets the lock once the change has ended, and holds it shared.
    int looks = 0;
    const WholeWorkLock reader(user.path(), LockWaiting {true, {}, [&] {
                                                             if (++looks == 2) change.reset();
                                                         }},
                               Mode::kShared);
    EXPECT_EQ(looks, 2);
    EXPECT_NO_THROW(WholeWorkLock(user.path(), refuse, Mode::kShared));
    EXPECT_THROW(WholeWorkLock(user.path(), refuse), WholeWorkBusy);
}

}  // namespace
}  // namespace qn
