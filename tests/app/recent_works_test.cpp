#include "model/recent_works.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qn {
namespace {

using test::ReadFile;
using test::ScopedCurrentFolder;
using test::ScopedFileSizeLimit;
using test::TempFolder;
using test::WriteFile;

using Works = std::vector<std::string>;

TEST(RecentWorks, MissingFileIsAnEmptyList)
{
    TempFolder folder;
    EXPECT_EQ(RecentWorks::InUserFolder(folder.path()).List(), Works {});
    EXPECT_EQ(RecentWorks::InUserFolder(folder.path()).filePath(), folder / "recent.txt");
}

TEST(RecentWorks, NewestFirstWithoutRepeatsAndAtMostEight)
{
    TempFolder folder;
    RecentWorks recent(folder / "recent.txt");
    for (int n = 1; n <= 10; ++n) recent.Add("/works/w" + std::to_string(n) + ".qnd");
    recent.Add("/works/w5.qnd");  // again: moves to the front, is not listed twice

    const Works expected {"/works/w5.qnd", "/works/w10.qnd", "/works/w9.qnd", "/works/w8.qnd",
                          "/works/w7.qnd", "/works/w6.qnd",  "/works/w4.qnd", "/works/w3.qnd"};
    EXPECT_EQ(recent.List(), expected);
    // The file is what another run reads: one path a line, in the same order.
    std::string lines;
    for (const auto& work : expected) lines += work + "\n";
    EXPECT_EQ(ReadFile(recent.filePath()), lines);
}

TEST(RecentWorks, RelativeNamesAreStoredAbsoluteAndRemoveFindsThem)
{
    TempFolder folder;
    RecentWorks recent(folder / "recent.txt");
    ScopedCurrentFolder current(folder.path());
    recent.Add("a.qnd");
    recent.Add("sub/../b.qnd");
    EXPECT_EQ(recent.List(), (Works {folder / "b.qnd", folder / "a.qnd"}));

    recent.Remove("a.qnd");
    recent.Remove("/not/listed.qnd");  // nothing to drop: no change, no failure
    EXPECT_EQ(recent.List(), Works {folder / "b.qnd"});
}

TEST(RecentWorks, NameWithLineBreakIsNotListed)
{
    TempFolder folder;
    RecentWorks recent(folder / "recent.txt");
    recent.Add("/works/one.qnd");
    recent.Add("/works/two\n/etc/passwd");
    EXPECT_EQ(recent.List(), Works {"/works/one.qnd"});
}

// A damaged file keeps the entries that can still be read; the next Add writes it clean.
TEST(RecentWorks, DamagedFileKeepsWhatIsReadable)
{
    struct Case {
        const char* name;
        std::string content;
        Works expected;
    };
    std::string nine;
    for (int n = 1; n <= 9; ++n) nine += "/w" + std::to_string(n) + "\n";
    const Case cases[] = {
        {"empty", "", {}},
        {"no final line break", "/a.qnd\n/b.qnd", {"/a.qnd", "/b.qnd"}},
        {"blank, relative and repeated lines", "\n/a.qnd\nrelative.qnd\n/a.qnd\r\n/a.qnd\n\n/b.qnd\n", {"/a.qnd", "/b.qnd"}},
        {"binary garbage", std::string("\0\x01\xff/x\n/a.qnd\n", 13), {"/a.qnd"}},
        {"more than eight", nine, {"/w1", "/w2", "/w3", "/w4", "/w5", "/w6", "/w7", "/w8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        RecentWorks recent(folder / "recent.txt");
        WriteFile(recent.filePath(), c.content);
        EXPECT_EQ(recent.List(), c.expected);

        recent.Add("/new.qnd");
        Works after {"/new.qnd"};
        after.insert(after.end(), c.expected.begin(), c.expected.begin() + std::min<std::size_t>(c.expected.size(), 7));
        EXPECT_EQ(recent.List(), after);
    }
}

// Opening the newest work again leaves the file alone (the atomic writer would give it a
// new inode); any change, a cleaner file included, is written.
TEST(RecentWorks, AddWritesOnlyWhenTheFileChanges)
{
    struct Case {
        const char* name;
        std::string content;
        bool written;
        std::string after;
    };
    const Case cases[] = {
        {"already newest", "/w/a.qnd\n/w/b.qnd\n", false, "/w/a.qnd\n/w/b.qnd\n"},
        {"listed second", "/w/b.qnd\n/w/a.qnd\n", true, "/w/a.qnd\n/w/b.qnd\n"},
        {"newest, blank line after", "/w/a.qnd\n\n/w/b.qnd\n", true, "/w/a.qnd\n/w/b.qnd\n"},
        {"newest, no final line break", "/w/a.qnd", true, "/w/a.qnd\n"},
        {"newest of nine", "/w/a.qnd\n/2\n/3\n/4\n/5\n/6\n/7\n/8\n/9\n", true,
         "/w/a.qnd\n/2\n/3\n/4\n/5\n/6\n/7\n/8\n"},
    };
    const auto inode = [](const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_ino;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        RecentWorks recent(folder / "recent.txt");
        WriteFile(recent.filePath(), c.content);
        const auto before = inode(recent.filePath());
        recent.Add("/w/a.qnd");
        EXPECT_EQ(ReadFile(recent.filePath()), c.after);
        EXPECT_EQ(inode(recent.filePath()) != before, c.written);
    }
}

TEST(RecentWorks, FailedWriteLeavesThePreviousListAndSaysWhy)
{
    TempFolder folder;
    RecentWorks recent(folder / "recent.txt");
    recent.Add("/works/kept.qnd");
    const std::string before = ReadFile(recent.filePath());
    {
        ScopedFileSizeLimit limit(4);
        try {
            recent.Add("/works/a-longer-name-than-the-limit.qnd");
            FAIL() << "no FileError";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find("recent.txt"), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(ReadFile(recent.filePath()), before);
}

// A pipe, a device or a runaway file where the list belongs holds no list: it is empty at
// once. The next Add writes a clean list over a runaway file, into a device (which keeps
// nothing), and refuses a pipe nobody reads instead of waiting for a reader; a folder
// there cannot be written over either. Add reports what it could not write.
TEST(RecentWorks, ListThatIsNoSmallFileIsEmptyAndAddNeverWaits)
{
    TempFolder folder;
    const std::string path = folder / "recent.txt";
    const struct {
        const char* planted;
        std::function<void()> plant;
        bool added;
    } cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }, true},
        {"oversized",
         [&] {
             WriteFile(path, "/a.qnd\n");
             std::filesystem::resize_file(path, read_limits::kSmallFile + 1);
         },
         true},
        {"folder", [&] { std::filesystem::create_directory(path); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        std::filesystem::remove(path);
        c.plant();
        RecentWorks recent(path);
        EXPECT_TRUE(recent.List().empty());
        if (c.added) {
            recent.Add("/b.qnd");
        } else {
            EXPECT_THROW(recent.Add("/b.qnd"), FileError);
        }
    }
    // A runaway list is written over with a clean one.
    std::filesystem::remove(path);
    WriteFile(path, std::string(read_limits::kSmallFile + 1, '/'));
    RecentWorks recent(path);
    recent.Add("/b.qnd");
    EXPECT_EQ(recent.List(), Works {"/b.qnd"});
}

}  // namespace
}  // namespace qn
