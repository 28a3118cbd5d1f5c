#include "output/completize.h"

#include "platform/file_error.h"
#include "support/scripted_user_dialogs.h"
#include "work_on_disk.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// A chapter whose latest text cannot be copied does not keep the others out of the
// folder, and the run ends naming it instead of claiming success.
TEST_F(CompletizeTest, ChaptersThatCannotBeCopiedAreNamedAndTheOthersCopied)
{
    const std::string storm = data + "/chpt3/2.txt";  // chapter 2's latest text
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"a folder in its place", [&] { fs::remove(storm); fs::create_directory(storm); }},
        {"a pipe in its place",  // opened, it would block the run for good
         [&] { fs::remove(storm); ASSERT_EQ(::mkfifo(storm.c_str(), 0600), 0); }},
        {"no file at all", [&] { fs::remove(storm); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data + "/chpt3");
        fs::create_directory(data + "/chpt3");
        WriteFile(data + "/chpt3/1.txt", "A storm, first try.\n");
        WriteFile(storm, "A storm, second try.\n");
        c.spoil();
        fs::remove_all(target);
        fs::create_directory(target);
        WriteFile(target + "/chapter2.txt", "an older completize");
        dialogs.Clear();
        dialogs.QueueFileName(target);

        try {
            CompletizeWork(work, settings, dialogs);
            ADD_FAILURE() << "reported success";
        } catch (const FileError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("chapter 2 \"Storm\""), std::string::npos) << text;
            EXPECT_NE(text.find(storm), std::string::npos) << text;
            EXPECT_EQ(text.find("chapter 1 "), std::string::npos) << text;
        }
        // The others are in place; the failed one's old file stays, and no staging folder.
        EXPECT_EQ(Tree(target), (std::map<std::string, std::string>{{"chapter1.txt", "It was dawn.\n"},
                                                                    {"chapter2.txt", "an older completize"},
                                                                    {"chapter3.txt", "Calm.\n"}}));
        EXPECT_TRUE(dialogs.Messages().empty());
    }
}

TEST_F(CompletizeTest, AFailedWriteIsNamedAndTheChaptersThatFitAreCopied)
{
    WriteFile(data + "/chpt4/1.txt", std::string(4000, 'x'));
    {
        const test::ScopedFileSizeLimit limit(1000);  // chapters 1 and 2 fit, chapter 3 does not
        dialogs.QueueFileName(target);
        try {
            CompletizeWork(work, settings, dialogs);
            ADD_FAILURE() << "reported success";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find("chapter 3 \"Calm\""), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(Tree(target), (std::map<std::string, std::string>{{"chapter1.txt", "It was dawn.\n"},
                                                                {"chapter2.txt", "A storm, second try.\n"}}));
    EXPECT_TRUE(dialogs.Messages().empty());

    dialogs.QueueFileName(temp / "missing");
    EXPECT_THROW(CompletizeWork(work, settings, dialogs), FileError);
    EXPECT_FALSE(fs::exists(temp / "missing"));
}

// Stopped between two chapters, the run leaves the chosen folder as it was.
TEST_F(CompletizeTest, AStoppedRunChangesNothing)
{
    WriteFile(target + "/chapter1.txt", "an older completize");
    const auto before = Tree(target);
    struct Stop {};
    std::vector<std::size_t> told;
    dialogs.QueueFileName(target);
    EXPECT_THROW(CompletizeWork(work, settings, dialogs, {},
                                [&](std::size_t done, std::size_t total) {
                                    told.push_back(done);
                                    EXPECT_EQ(total, 3u);
                                    if (done == 2) throw Stop();
                                }),
                 Stop);
    EXPECT_EQ(told, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(Tree(target), before);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// The chosen folder is exchanged whole for one built beside it, keeping its other files and
// its mode; a folder that cannot be (one holding a sub-folder) gets its texts one by one.
TEST_F(CompletizeTest, TheChosenFolderKeepsItsOtherFilesItsModeOrItsSubFolders)
{
    const std::map<std::string, std::string> texts {
        {"chapter1.txt", "It was dawn.\n"}, {"chapter2.txt", "A storm, second try.\n"}, {"chapter3.txt", "Calm.\n"}};
    WriteFile(target + "/chapter1.txt", "an older completize");
    WriteFile(target + "/my notes.txt", "the writer's own");
    ASSERT_EQ(::chmod(target.c_str(), 0750), 0);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    dialogs.QueueFileName(target);
    ASSERT_TRUE(CompletizeWork(work, settings, dialogs));
    auto expected = texts;
    expected["my notes.txt"] = "the writer's own";
    EXPECT_EQ(Tree(target), expected);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0750u);
    EXPECT_NE(after.st_ino, before.st_ino);  // swapped, not filled

    fs::create_directory(target + "/drafts");
    WriteFile(target + "/drafts/old.txt", "kept");
    WriteFile(target + "/chapter2.txt", "an older completize");
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    dialogs.QueueFileName(target);
    ASSERT_TRUE(CompletizeWork(work, settings, dialogs));
    expected["drafts"] = "<folder>";
    expected["drafts/old.txt"] = "kept";
    EXPECT_EQ(Tree(target), expected);
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    for (const auto& entry : fs::directory_iterator(temp.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".book")) << entry.path();
}

// The texts are read from the data folder; collecting them into it would add files that
// belong to no chapter, or put a stranger into a chapter's own folder.
TEST_F(CompletizeTest, AFolderOfTheDataFolderIsRefusedAndNothingWritten)
{
    for (const std::string& inside : {data, data + "/chpt3"}) {
        SCOPED_TRACE(inside);
        const auto before = Tree(data);
        dialogs.QueueFileName(inside);
        EXPECT_THROW(CompletizeWork(work, settings, dialogs), FileError);
        EXPECT_EQ(Tree(data), before);
        EXPECT_TRUE(dialogs.Messages().empty());
    }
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
