/*
 * Tests that _snap_data writes a fixed text layout byte for byte and reads it back. The layout is
 * two header comment lines, then each key on its own line with its value on the next, description
 * lines closed by "[end]", and "<end>" to close the file. Reading takes keys in any order, skips
 * lines it does not know and stops at "<end>". When the text ends early, what was already read is
 * kept. File errors reach the caller as FileError, and a save that fails leaves the previous file
 * in place.
 */
#include "model/snapshot_description.h"

#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Loads into a fresh object, so any field the text lacks keeps its default.
_snap_data Loaded(const std::string& text)
{
    _snap_data data;
    data.LoadFromText(text);
    return data;
}

TEST(SnapshotDescription, WritesTheFileByteExactlyAndReadsItBack)
{
    TempFolder folder;
    _snap_data data;
    data.creationDate = "04 07 2016";
    data.lastModifiedDate = "13 12 2026";
    const std::string longLine(5000, 'x');
    // Empty first and last lines, a run of empty lines, a 5000-character line and non-ASCII text
    // check that each element comes back as exactly one line between "description" and "[end]".
    data.description = {"", "First line, with \"quotes\"", "", "", longLine, "ĉapitro ŝanĝo", ""};
    data.SaveToFile(folder / "snap3.txt");

    EXPECT_EQ(ReadFile(folder / "snap3.txt"),
              "# This is a snapshot description file\n"
              "# for Quillnest software\n"
              "\n"
              "creationDate\n04 07 2016\n"
              "\n"
              "lastModifiedDate\n13 12 2026\n"
              "\n"
              "description\n"
              "\nFirst line, with \"quotes\"\n\n\n" + longLine + "\nĉapitro ŝanĝo\n\n"
              "[end]\n"
              "\n"
              "<end>\n");

    _snap_data back;
    back.LoadFromFile(folder / "snap3.txt");
    EXPECT_EQ(back.creationDate, data.creationDate);
    EXPECT_EQ(back.lastModifiedDate, data.lastModifiedDate);
    EXPECT_EQ(back.description, data.description);
    // DescriptionLine is zero-based: index 4 is longLine, the fifth element. Index 7, one past the
    // last of 7, and index -1 both give "" instead of failing.
    ASSERT_EQ(back.DescriptionCount(), 7);
    EXPECT_EQ(back.DescriptionLine(4), longLine);
    EXPECT_EQ(back.DescriptionLine(7), "");
    EXPECT_EQ(back.DescriptionLine(-1), "");
}

TEST(SnapshotDescription, EmptyDescriptionIsDescriptionThenEnd)
{
    _snap_data data;
    data.creationDate = data.lastModifiedDate = "01 01 2020";
    const std::string text = data.ToText();
    // With no lines, "description" is followed at once by "[end]".
    EXPECT_NE(text.find("\ndescription\n[end]\n\n<end>\n"), std::string::npos);
    _snap_data back = Loaded(text);
    EXPECT_EQ(back.DescriptionCount(), 0);
    EXPECT_EQ(back.creationDate, "01 01 2020");
}

TEST(SnapshotDescription, ReaderAcceptsAnyOrderAndSkipsOtherLines)
{
    // "not a key", the blank lines and "CreationDate", whose case differs, are all skipped. The
    // creationDate pair after "<end>" is never read.
    const _snap_data data = Loaded("description\nA\n\nB\n[end]\n"
                                   "\n\n\nnot a key\nCreationDate\n"
                                   "lastModifiedDate\n02 02 2022\n"
                                   "# comment\n"
                                   "creationDate\n01 01 2021\n"
                                   "<end>\n"
                                   "creationDate\nafter the end\n");
    EXPECT_EQ(data.creationDate, "01 01 2021");
    EXPECT_EQ(data.lastModifiedDate, "02 02 2022");
    EXPECT_EQ(data.description, (std::vector<std::string> {"A", "", "B"}));
}

TEST(SnapshotDescription, EndLineInsideTheDescriptionEndsIt)
{
    // A stored line "[end]" cannot survive: what follows it is read as keys.
    _snap_data data;
    // "[end]" closes the description, so "creationDate" is read as a key and "stolen" becomes its
    // value.
    data.description = {"one", "[end]", "creationDate", "stolen"};
    const _snap_data back = Loaded(data.ToText());
    EXPECT_EQ(back.description, (std::vector<std::string> {"one"}));
    EXPECT_EQ(back.creationDate, "stolen");
}

struct TruncatedCase {
    const char* name;
    const char* text;
    std::vector<std::string> description;
    const char* creationDate;
};

TEST(SnapshotDescription, TextEndingEarlyKeepsWhatWasRead)
{
    // Each case starts from "old" fields and a stale description. The description is always
    // cleared, even for empty text. A key with no value line sets it to "".
    const TruncatedCase cases[] = {
        {"no <end>", "creationDate\n05 05 2025\ndescription\nx\n[end]\n", {"x"}, "05 05 2025"},
        {"inside the description", "creationDate\n05 05 2025\ndescription\nx\ny", {"x", "y"},
         "05 05 2025"},
        {"key without value", "description\n[end]\ncreationDate", {}, ""},
        {"no line feed at all", "creationDate\n05 05 2025", {}, "05 05 2025"},
        {"empty file", "", {}, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _snap_data data;
        data.creationDate = "old";
        data.lastModifiedDate = "old";
        data.description = {"stale"};
        data.LoadFromText(c.text);
        EXPECT_EQ(data.description, c.description);
        EXPECT_EQ(data.creationDate, c.creationDate);
        EXPECT_EQ(data.lastModifiedDate, "old");  // not in the file: keeps its value
    }
}

TEST(SnapshotDescription, FileErrorsReachTheCaller)
{
    TempFolder folder;
    _snap_data data;
    data.description = {"stale"};
    EXPECT_THROW(data.LoadFromFile(folder / "missing.txt"), FileError);
    // A load that fails still leaves the description empty.
    EXPECT_EQ(data.DescriptionCount(), 0);

    EXPECT_THROW(data.SaveToFile(folder / "no-such-folder/snap1.txt"), FileError);

    // A save that fails part-way leaves the previous file as it was.
    WriteFile(folder / "snap1.txt", "previous");
    data.description = {std::string(100000, 'z')};
    {
        // The 4096-byte limit is far below the 100000-byte line, so the write fails part way.
        test::ScopedFileSizeLimit limit(4096);
        EXPECT_THROW(data.SaveToFile(folder / "snap1.txt"), FileError);
    }
    EXPECT_EQ(ReadFile(folder / "snap1.txt"), "previous");
}

}  // namespace
}  // namespace qn
