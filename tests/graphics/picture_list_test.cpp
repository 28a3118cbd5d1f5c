/*
 * Tests cGLData, a list of picture file names each paired with a note and exposed as two parallel
 * sequences. Lookups by name act on the first matching entry. The file form is a name line
 * followed by a note line for each entry. LoadFromFile replaces the list's contents, while
 * AppendToFile writes one pair to disk and leaves the list alone. File errors reach a
 * ScriptedUserDialogs as messages starting with kErrorStart, and they make the call return false.
 */
#include "model/picture_list.h"

#include "platform/files.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

using test::ReadFile;
using test::ScriptedUserDialogs;
using test::TempFolder;
using test::WriteFile;

using Names = std::vector<std::string>;

// Every file error must start with this; rfind(..., 0) only matches at position 0.
const std::string kErrorStart = "File handling error occurred. Details: ";

TEST(PictureList, LookupsActOnTheFirstEntryOfAName)
{
    cGLData list;
    list.Add("a.png", "first");
    list.Add("default3.bmp", "");
    list.Add("a.png", "second");
    ASSERT_EQ(list.Count(), 3);

    EXPECT_EQ(list.GetNote("a.png"), "first");
    EXPECT_EQ(list.GetNote("default3.bmp"), "");
    // "-1" means the name is absent, which sets it apart from an existing empty note such as the
    // one for default3.bmp.
    EXPECT_EQ(list.GetNote("A.png"), "-1");  // names compare exactly
    EXPECT_EQ(list.GetNote("a.pn"), "-1");

    EXPECT_TRUE(list.SetNote("a.png", "changed"));
    // Only the first "a.png" changed; the third entry still holds "second".
    EXPECT_EQ(list.notes(), (Names {"changed", "", "second"}));
    EXPECT_FALSE(list.SetNote("b.png", "x"));
    EXPECT_EQ(list.Count(), 3);

    EXPECT_TRUE(list.Remove("a.png"));
    // Remove deletes only the first match, so the later duplicate becomes the entry that lookups
    // find.
    EXPECT_EQ(list.GetNote("a.png"), "second");  // the second entry shows through
    EXPECT_EQ(list.fileNames(), (Names {"default3.bmp", "a.png"}));
    EXPECT_EQ(list.notes(), (Names {"", "second"}));
    EXPECT_FALSE(list.Remove("b.png"));

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.notes().empty());
}

TEST(PictureList, SavesPairsOfLinesAndLoadsThemBack)
{
    TempFolder folder;
    ScriptedUserDialogs dialogs;
    cGLData list;
    list.Add("default1.bmp", "The hero");
    list.Add("map.png", "");
    list.Add("skizze über.jpg", "Imported by user.");
    // The non-ASCII name must be written and read back as the same bytes.
    ASSERT_TRUE(list.SaveToFile(folder / "notes.txt", dialogs));
    EXPECT_EQ(ReadFile(folder / "notes.txt"),
              "default1.bmp\nThe hero\nmap.png\n\nskizze über.jpg\nImported by user.\n");

    cGLData back;
    // This entry must be gone after loading, which shows that loading replaces the list rather
    // than adding to it.
    back.Add("stale", "entry");
    ASSERT_TRUE(back.LoadFromFile(folder / "notes.txt", dialogs));
    EXPECT_EQ(back.fileNames(), list.fileNames());
    EXPECT_EQ(back.notes(), list.notes());

    // An empty list writes an empty file, which loads as an empty list.
    ASSERT_TRUE(cGLData().SaveToFile(folder / "notes.txt", dialogs));
    EXPECT_EQ(ReadFile(folder / "notes.txt"), "");
    ASSERT_TRUE(back.LoadFromFile(folder / "notes.txt", dialogs));
    EXPECT_EQ(back.Count(), 0);
    EXPECT_TRUE(dialogs.log().empty());
}

TEST(PictureList, OddLastLineIsANameWithAnEmptyNote)
{
    // Both texts end on a name with no note line; with or without the final line feed, that name
    // gets an empty note.
    for (const char* text : {"a.png\nnote a\nb.png\n", "a.png\nnote a\nb.png"}) {
        cGLData list;
        list.LoadFromText(text);
        EXPECT_EQ(list.fileNames(), (Names {"a.png", "b.png"}));
        EXPECT_EQ(list.notes(), (Names {"note a", ""}));
    }
}

TEST(PictureList, AppendGivesTheSameListAsAddAndSave)
{
    TempFolder folder;
    ScriptedUserDialogs dialogs;
    cGLData list;
    list.Add("default1.bmp", "x");
    ASSERT_TRUE(list.SaveToFile(folder / "appended.txt", dialogs));
    ASSERT_TRUE(list.AppendToFile(folder / "appended.txt", "new.png", "", dialogs));
    ASSERT_TRUE(list.AppendToFile(folder / "appended.txt", "default7.bmp", "She", dialogs));
    // AppendToFile writes only to disk; the list in memory still holds one entry.
    EXPECT_EQ(list.Count(), 1);  // the lists are not touched

    list.Add("new.png", "");
    list.Add("default7.bmp", "She");
    ASSERT_TRUE(list.SaveToFile(folder / "saved.txt", dialogs));
    // Appending must produce the same bytes as adding and then saving.
    EXPECT_EQ(ReadFile(folder / "appended.txt"), ReadFile(folder / "saved.txt"));
    EXPECT_TRUE(dialogs.log().empty());
}

TEST(PictureList, AppendKeepsPairsInStepInAFileWrittenElsewhere)
{
    // A last name without its note line, or without a line feed, must not swallow the
    // appended name as its note.
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"a.png\nnote", "a.png\nnote\nb.png\nB\n"},
        {"a.png\n", "a.png\n\nb.png\nB\n"},
        {"a.png", "a.png\n\nb.png\nB\n"},
        {"", "b.png\nB\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        TempFolder folder;
        ScriptedUserDialogs dialogs;
        WriteFile(folder / "notes.txt", c.before);
        ASSERT_TRUE(cGLData().AppendToFile(folder / "notes.txt", "b.png", "B", dialogs));
        EXPECT_EQ(ReadFile(folder / "notes.txt"), c.after);
        cGLData list;
        // Loading back proves "b.png" became a name with note "B", not the note of "a.png".
        list.LoadFromFile(folder / "notes.txt", dialogs);
        EXPECT_EQ(list.GetNote("b.png"), "B");
    }
}

TEST(PictureList, AMissingNotesFileIsAnEmptyOne)
{
    TempFolder folder;
    ScriptedUserDialogs dialogs;
    cGLData list;
    list.Add("stale", "");
    // A missing file loads as an empty list, returns true and shows no error.
    EXPECT_TRUE(list.LoadFromFile(folder / "notes.txt", dialogs));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(FileExists(folder / "notes.txt"));  // reading writes nothing
    // A note added to it starts the file.
    EXPECT_TRUE(list.AppendToFile(folder / "notes.txt", "a.png", "A", dialogs));
    EXPECT_EQ(ReadFile(folder / "notes.txt"), "a.png\nA\n");
    EXPECT_TRUE(dialogs.log().empty());
}

TEST(PictureList, FileErrorsAreShownInPlainWordsAndReturnFalse)
{
    TempFolder folder;
    ScriptedUserDialogs dialogs;
    // Its parent folder does not exist, so save and append cannot create it.
    const std::string missing = folder / "graph/notes.txt";  // in a folder that is not there
    const std::string notAFile = folder / "folder";
    CreateFolder(notAFile);

    cGLData list;
    list.Add("stale", "");
    // Loading a folder fails, yet the list is still emptied.
    EXPECT_FALSE(list.LoadFromFile(notAFile, dialogs));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.SaveToFile(missing, dialogs));
    EXPECT_FALSE(list.AppendToFile(missing, "a.png", "", dialogs));
    EXPECT_FALSE(list.AppendToFile(notAFile, "a.png", "", dialogs));
    EXPECT_FALSE(FileExists(missing));

    const auto errors = dialogs.Errors();
    ASSERT_EQ(errors.size(), 4u);
    // The file each of the four errors must name, in the order of the calls above.
    const std::string files[] = {notAFile, missing, missing, notAFile};
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const std::string& error = errors[i];
        EXPECT_EQ(error.rfind(kErrorStart, 0), 0u) << error;
        // Names the file and the reason, and no kind of error the program knows it by.
        EXPECT_EQ(error.rfind(kErrorStart + "Cannot ", 0), 0u) << error;
        EXPECT_NE(error.find(files[i]), std::string::npos) << error;
        // The message must not contain the exception type's name.
        EXPECT_EQ(error.find("FileError"), std::string::npos) << error;
    }
}

TEST(PictureList, FailedSaveOrAppendLeavesThePreviousFile)
{
    TempFolder folder;
    ScriptedUserDialogs dialogs;
    const std::string previous = "a.png\nnote a\n";
    WriteFile(folder / "notes.txt", previous);
    cGLData list;
    // A 10000-byte name makes the output larger than the 4096-byte limit below, so each write
    // fails partway.
    list.Add(std::string(10000, 'n'), "x");
    {
        // The limit holds only inside this block; both writes have to exceed it.
        test::ScopedFileSizeLimit limit(4096);
        EXPECT_FALSE(list.SaveToFile(folder / "notes.txt", dialogs));
        EXPECT_FALSE(list.AppendToFile(folder / "notes.txt", std::string(10000, 'n'), "", dialogs));
    }
    // After both failures the earlier content must remain byte for byte, so no partial output may
    // replace it.
    EXPECT_EQ(ReadFile(folder / "notes.txt"), previous);
    EXPECT_EQ(dialogs.Errors().size(), 2u);
}

}  // namespace
}  // namespace qn
