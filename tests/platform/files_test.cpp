#include "platform/files.h"

#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <functional>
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

// Configuration, notes, snapshot descriptions and work files are all read this way: a
// pipe, a device or a folder under such a name is refused at once instead of blocking or
// reading forever, and so is a file larger than its kind's limit. Work files are read
// without the copy on the way, refused alike.
TEST(Files, ReadWholeFileReadsUpToItsLimitAndRefusesWhatIsNotARegularFile)
{
    const struct {
        const char* name;
        std::function<std::string(const std::string&, std::size_t)> read;
    } readers[] = {
        {"ReadWholeFile", [](const std::string& path, std::size_t limit) { return ReadWholeFile(path, limit); }},
        {"ReadWholeFileUncopied",
         [](const std::string& path, std::size_t limit) {
             return std::string(ReadWholeFileUncopied(path, limit).view());
         }},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        const auto& Read = reader.read;
        test::TempFolder temp;
        std::string content(200 * 1024 + 3, 'x');
        content[70000] = 'y';  // past the first of the pieces a reader may take
        test::WriteFile(temp / "qnest.cfg", content);
        EXPECT_EQ(Read(temp / "qnest.cfg", content.size()), content);
        EXPECT_EQ(Read(temp / "qnest.cfg", read_limits::kSmallFile), content);
        test::WriteFile(temp / "empty", "");
        EXPECT_EQ(Read(temp / "empty", 0), "");

        ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
        std::filesystem::create_symlink("/dev/zero", temp / "zero");
        std::filesystem::create_directory(temp / "folder");
        for (const char* name : {"pipe", "zero", "folder"}) {
            SCOPED_TRACE(name);
            try {
                Read(temp / name, read_limits::kSmallFile);
                ADD_FAILURE() << "read";
            } catch (const RefusedFileError& error) {
                EXPECT_EQ(std::string(error.what()), "Cannot read \"" + (temp / name) + "\": it is not a regular file");
            }
        }
        // A failed read is no refusal: a caller that makes do with a refused file still
        // reports it.
        try {
            Read(temp / "missing", read_limits::kSmallFile);
            ADD_FAILURE() << "read";
        } catch (const RefusedFileError&) {
            ADD_FAILURE() << "refused";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos) << error.what();
        }

        const struct {
            std::size_t limit;
            std::string text;
        } tooLarge[] = {{200 * 1024, "200 KB"}, {1000, "1000 bytes"}, {0, "0 bytes"}};
        for (const auto& c : tooLarge) {
            SCOPED_TRACE(c.limit);
            try {
                Read(temp / "qnest.cfg", c.limit);
                ADD_FAILURE() << "read";
            } catch (const RefusedFileError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "Cannot read \"" + (temp / "qnest.cfg") + "\": it is larger than " + c.text);
            }
        }
        // A file of gigabytes is refused by its size, before its content is read.
        test::WriteFile(temp / "huge", "");
        std::filesystem::resize_file(temp / "huge", std::uintmax_t {8} << 30);
        EXPECT_THROW(Read(temp / "huge", read_limits::kWorkFile), RefusedFileError);
    }
}

// An input named on a command line or in a work is looked at, never opened: a pipe would
// block. A link to a regular file is a file.
TEST(Files, RefuseInputThatIsNotAFileAcceptsOnlyARegularFile)
{
    test::TempFolder temp;
    test::WriteFile(temp / "work.qnd", "x");
    std::filesystem::create_symlink(temp / "work.qnd", temp / "link.qnd");
    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", temp / "zero");
    std::filesystem::create_directory(temp / "folder");
    const struct {
        const char* name;
        const char* reason;  // empty: accepted
    } cases[] = {
        {"work.qnd", ""},
        {"link.qnd", ""},
        {"pipe", "it is not a regular file"},
        {"zero", "it is not a regular file"},
        {"folder", "it is not a regular file"},
        {"missing", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            RefuseInputThatIsNotAFile(temp / c.name, "Cannot back up");
            EXPECT_EQ(std::string(c.reason), "");
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot back up \"" + (temp / c.name) + "\": " + c.reason);
        }
    }
}

TEST(Files, SizeTextNamesALimitAsAPersonReadsIt)
{
    EXPECT_EQ(SizeText(read_limits::kSmallFile), "1 MB");
    EXPECT_EQ(SizeText(read_limits::kWorkFile), "256 MB");
    EXPECT_EQ(SizeText(read_limits::kPrintedPdf), "2048 MB");
    EXPECT_EQ(SizeText(300 * 1024), "300 KB");
    EXPECT_EQ(SizeText(1025), "1025 bytes");
}

TEST(Files, LastPathComponent)
{
    EXPECT_EQ(LastPathComponent("/home/a/works/saga.qnd"), "saga.qnd");
    EXPECT_EQ(LastPathComponent("saga.qnd"), "saga.qnd");
    EXPECT_EQ(LastPathComponent("/works/"), "");
}

}  // namespace
}  // namespace qn
