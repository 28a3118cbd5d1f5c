#include "output/completize.h"

#include "platform/file_error.h"
#include "support/scripted_user_dialogs.h"
#include "work_on_disk.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::AddChapter;
using test::ReadFile;
using test::ScriptedUserDialogs;
using test::Tree;
using test::WriteFile;

class CompletizeTest : public ::testing::Test, public test::WorkOnDisk {
protected:
    ScriptedUserDialogs dialogs;
    std::string target = temp / "book";

    CompletizeTest() { fs::create_directory(target); }
};

TEST_F(CompletizeTest, NumbersTheLatestTextsByListPositionAndPassesOverChaptersWithoutText)
{
    work.chapters.MoveUp(2);  // the chapter with ID 3 is now listed first
    AddChapter(work, 5, "Unmanaged", 1);  // no folder: nothing to collect
    WriteFile(target + "/chapter1.txt", "an older completize");
    dialogs.QueueFileName(target);

    ASSERT_TRUE(CompletizeWork(work, settings, dialogs));

    EXPECT_EQ(Tree(target), (std::map<std::string, std::string>{{"chapter1.txt", "A storm, second try.\n"},
                                                                {"chapter2.txt", "It was dawn.\n"},
                                                                {"chapter3.txt", "Calm.\n"}}));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Work completized in seleted folder."});
}

TEST_F(CompletizeTest, AFailedCopyLeavesTheFolderAsItWas)
{
    WriteFile(data + "/chpt4/1.txt", std::string(4000, 'x'));
    WriteFile(target + "/chapter1.txt", "an older completize");
    const auto before = Tree(target);
    {
        const test::ScopedFileSizeLimit limit(1000);  // chapters 1 and 2 fit, chapter 3 does not
        dialogs.QueueFileName(target);
        EXPECT_THROW(CompletizeWork(work, settings, dialogs), FileError);
    }
    EXPECT_EQ(Tree(target), before);  // no staging folder left either
    EXPECT_TRUE(dialogs.Messages().empty());

    dialogs.QueueFileName(temp / "missing");
    EXPECT_THROW(CompletizeWork(work, settings, dialogs), FileError);
    EXPECT_FALSE(fs::exists(temp / "missing"));
}

TEST_F(CompletizeTest, CancelDoesNothing)
{
    dialogs.QueueFileName(std::nullopt);
    EXPECT_FALSE(CompletizeWork(work, settings, dialogs));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(Tree(target).empty());
}

}  // namespace
}  // namespace qn
