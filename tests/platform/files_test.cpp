#include "platform/files.h"

#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qn {
namespace {

TEST(Files, PlainNamesNameOneEntryInsideAFolder)
{
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"data_saga", true}, {"..data", true}, {"a b", true},  {"", false},
        {".", false},        {"..", false},    {"a/b", false}, {"/tmp", false},
        {"../x", false},     {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << '"' << c.name << '"';
}

TEST(Files, CopyFileReplacingCopiesEveryByteAndKeepsTheTargetsMode)
{
    test::TempFolder temp;
    // Longer than any one piece of the copy, and not a multiple of it.
    std::string content(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 4096);
    test::WriteFile(temp / "1.odt", content);
    test::WriteFile(temp / "chapter1.odt", "old text");
    ::chmod((temp / "chapter1.odt").c_str(), 0640);

    CopyFileReplacing(temp / "1.odt", temp / "chapter1.odt");

    EXPECT_EQ(test::ReadFile(temp / "chapter1.odt"), content);
    struct stat info {};
    ASSERT_EQ(::stat((temp / "chapter1.odt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    CopyFileReplacing(temp / "1.odt", temp / "new.odt");
    EXPECT_EQ(test::ReadFile(temp / "new.odt"), content);
}

TEST(Files, CopyFileReplacingRefusesASourceThatIsNotARegularFile)
{
    test::TempFolder temp;
    std::filesystem::create_symlink("/dev/null", temp / "device");
    std::filesystem::create_directory(temp / "folder");
    for (const char* source : {"device", "folder", "missing"}) {
        SCOPED_TRACE(source);
        test::WriteFile(temp / "target.txt", "kept");
        EXPECT_THROW(CopyFileReplacing(temp / source, temp / "target.txt"), FileError);
        EXPECT_EQ(test::ReadFile(temp / "target.txt"), "kept");
    }
}

// Configuration, lock, notes and work files are all read this way: a pipe, a device or a
// folder under such a name is refused at once instead of blocking or reading forever.
TEST(Files, ReadWholeFileReadsEveryByteAndRefusesWhatIsNotARegularFile)
{
    test::TempFolder temp;
    std::string content(200 * 1024 + 3, 'x');
    test::WriteFile(temp / "qnest.cfg", content);
    EXPECT_EQ(ReadWholeFile(temp / "qnest.cfg"), content);

    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", temp / "zero");
    std::filesystem::create_directory(temp / "folder");
    for (const char* name : {"pipe", "zero", "folder", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(ReadWholeFile(temp / name), FileError);
    }
}

TEST(Files, LastPathComponent)
{
    EXPECT_EQ(LastPathComponent("/home/a/works/saga.qnd"), "saga.qnd");
    EXPECT_EQ(LastPathComponent("saga.qnd"), "saga.qnd");
    EXPECT_EQ(LastPathComponent("/works/"), "");
}

}  // namespace
}  // namespace qn
