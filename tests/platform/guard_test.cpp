/*
 * Checks that RunGuarded stops a handler at its first escaped FileError, shows that error's text
 * once through the dialogs and returns false, and that a handler that finishes returns true.
 */
#include "platform/file_error.h"
#include "platform/guard.h"
#include "support/scripted_user_dialogs.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

TEST(Guard, AnEscapedErrorEndsTheHandlerAndItsTextIsShown)
{
    test::ScriptedUserDialogs dialogs;
    bool after = false;
    EXPECT_FALSE(RunGuarded(dialogs, [&] {
        throw FileError("Cannot read \"/docs/readme.txt\": No such file or directory");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(dialogs.Errors().size(), 1u);
    EXPECT_EQ(dialogs.Errors()[0], "Cannot read \"/docs/readme.txt\": No such file or directory");

    // The same dialogs object is reused, so a count still at one shows that a clean run adds no
    // error.
    EXPECT_TRUE(RunGuarded(dialogs, [&] { after = true; }));
    EXPECT_TRUE(after);
    EXPECT_EQ(dialogs.Errors().size(), 1u);
}

}  // namespace
}  // namespace qn
