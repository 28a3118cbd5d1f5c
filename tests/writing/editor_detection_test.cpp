/*
 * Tests for the detection of installed text editors. A `_detection` is given one folder or a list
 * of folders. `Detect` fills the caller's list with the display names of the editors found for a
 * document format, in a fixed table order, and keeps `paths()` in step with those names.
 * `EditorPath` turns an editor code into a path, or into "none". `SearchFolders` builds the folder
 * list from a PATH-like string, always starting with `kProgramFolder`, so detection can run over
 * temporary folders instead of the machine's own.
 */
#include "writing/editor_detection.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace qn {
namespace {

using test::TempFolder;
using Names = std::vector<std::string>;

class EditorDetectionTest : public ::testing::Test {
protected:
    // Writes only a script body and sets no mode, so the expectations that follow depend on the
    // file being present, not on its permission bits.
    void Install(const std::string& program) { test::WriteFile(bin / program, "#!/bin/sh\n"); }

    TempFolder bin;
    // Expected paths are this folder string with the program name appended, so the trailing slash
    // has to be part of it.
    _detection detection {bin.path() + "/"};
};

TEST_F(EditorDetectionTest, PlainTextListsTheEditorsFoundInTableOrder)
{
    Install("abiword");
    Install("kate");
    Install("libreoffice");  // offered for documents only

    // The list starts with a stale entry, so the check below also proves that `Detect` replaces
    // the list rather than appending to it.
    Names names {"left over"};
    detection.Detect(1, names);

    // Kate comes before Abiword although Abiword was installed first, so the order is the table's
    // and not the order the files were created in; libreoffice is left out for format 1.
    EXPECT_EQ(names, (Names {"Kate", "Abiword"}));
    ASSERT_EQ(detection.paths().size(), 2u);
    EXPECT_EQ(detection.PathAt(0), bin.path() + "/kate");
    EXPECT_EQ(detection.PathAt(1), bin.path() + "/abiword");
    // `PathAt` checks its bounds: index 2 with two paths throws rather than reading past the end.
    EXPECT_THROW(detection.PathAt(2), std::out_of_range);
}

TEST_F(EditorDetectionTest, DocumentFormatsOfferOnlyLibreOfficeThenAbiword)
{
    for (const char* program : {"gedit", "kate", "focuswriter", "abiword", "libreoffice"}) Install(program);

    // Formats 2, 3 and 4 all give the same two editors, whatever plain-text editors are installed
    // beside them.
    for (const int format : {2, 3, 4}) {
        SCOPED_TRACE(format);
        Names names;
        detection.Detect(format, names);
        EXPECT_EQ(names, (Names {"Libre office", "Abiword"}));
        EXPECT_EQ(detection.paths(), (Names {bin / "libreoffice", bin / "abiword"}));
    }
}

TEST_F(EditorDetectionTest, EveryPlainTextEditorIsFoundUnderItsDisplayName)
{
    for (const char* program : {"focuswriter", "xed", "lte", "kwrite", "kate", "mousepad", "leafpad", "gedit", "abiword"})
        Install(program);

    Names names;
    detection.Detect(1, names);

    // The program file lte appears as "Lumina-textedit", sixth in table order, so `PathAt(5)` must
    // be its path.
    EXPECT_EQ(names, (Names {"Gedit", "Leafpad", "Mousepad", "Kate", "Kwrite", "Lumina-textedit", "Xed",
                             "Abiword", "FocusWriter"}));
    EXPECT_EQ(detection.PathAt(5), bin / "lte");
}

TEST_F(EditorDetectionTest, EditorPathIsNoneForMissingEditorsUnknownCodesAndFolders)
{
    Install("kate");
    ASSERT_EQ(::mkdir((bin / "gedit").c_str(), 0755), 0);  // a folder is not a program

    // Code 4 finds kate, while code 1 finds only a folder named gedit, so it gives "none" just as
    // an unknown code does.
    EXPECT_EQ(detection.EditorPath(4), bin / "kate");
    EXPECT_EQ(detection.EditorPath(1), "none");
    EXPECT_EQ(detection.EditorPath(30), "none");
    for (const int code : {0, 8, 9, 11, 20, 31, 41, -1}) EXPECT_EQ(detection.EditorPath(code), "none") << code;
}

TEST_F(EditorDetectionTest, OnlyTheGivenFolderIsSearched)
{
    TempFolder elsewhere;
    test::WriteFile(elsewhere / "kate", "");
    ASSERT_EQ(::mkdir((bin / "sub").c_str(), 0755), 0);
    test::WriteFile(bin / "sub" + "/kate", "");

    Names names;
    detection.Detect(1, names);

    // A kate in another folder or in a subfolder of bin is not found; `kProgramFolder` is the
    // folder a default search starts from.
    EXPECT_TRUE(names.empty());
    EXPECT_STREQ(_detection::kProgramFolder, "/usr/local/bin/");
}

TEST_F(EditorDetectionTest, DetectingAgainKeepsPathsInStepWithNames)
{
    Install("kate");
    Install("abiword");
    Names names;
    detection.Detect(1, names);

    // A second `Detect` with format 2 drops Kate from both lists, so names and paths never drift
    // apart.
    detection.Detect(2, names);

    EXPECT_EQ(names, (Names {"Abiword"}));
    EXPECT_EQ(detection.paths(), (Names {bin / "abiword"}));
}

TEST_F(EditorDetectionTest, UnknownFormatsAndAMissingFolderFindNothing)
{
    Install("kate");
    Install("abiword");
    for (const int format : {0, 5, -1}) {
        Names names {"stale"};
        detection.Detect(format, names);
        EXPECT_TRUE(names.empty()) << format;
    }

    // A folder that does not exist is no error; nothing is found.
    _detection nowhere(bin / "missing/");
    Names names;
    nowhere.Detect(1, names);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(nowhere.paths().empty());
}

TEST(EditorSearchFoldersTest, PathFoldersFollowTheProgramFolderOnceEachInOrder)
{
    struct Case {
        const char* path;
        Names folders;
    };
    const Case cases[] = {
        {nullptr, {"/usr/local/bin/"}},
        {"", {"/usr/local/bin/"}},
        {"/usr/bin:/bin", {"/usr/local/bin/", "/usr/bin/", "/bin/"}},
        {"/usr/bin/:/usr/local/bin:/usr/bin", {"/usr/local/bin/", "/usr/bin/"}},
        // Empty and relative entries mean the current folder: never searched.
        {":/opt/x/bin::bin:./tools:/usr/games:", {"/usr/local/bin/", "/opt/x/bin/", "/usr/games/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path == nullptr ? "(unset)" : c.path);
        // Trailing slashes are added or kept, and a repeated folder, including `/usr/local/bin`
        // given again, appears only once, at its first place.
        EXPECT_EQ(_detection::SearchFolders(c.path), c.folders);
    }
}

// Detection as the program runs it: the system's folder, then a PATH of temporary folders.
TEST(EditorSearchFoldersTest, EditorsAreFoundInPathFoldersAndTheFirstFolderWins)
{
    TempFolder first;
    TempFolder second;
    const auto installScript = [](const std::string& path) {
        test::WriteFile(path, "#!/bin/sh\nexit 0\n");
        ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    };
    installScript(second / "gedit");
    installScript(second / "kate");
    installScript(first / "kate");
    installScript(second / "libreoffice");

    // The first folder is listed twice; `SearchFolders` keeps it once, before the second folder.
    const std::string path = first.path() + ":" + second.path() + ":" + first.path();
    std::vector<std::string> folders = _detection::SearchFolders(path.c_str());
    // The machine's own /usr/local/bin is left out, so that what is installed there
    // cannot change the result.
    ASSERT_EQ(folders.front(), _detection::kProgramFolder);
    folders.erase(folders.begin());
    ASSERT_EQ(folders, (Names {first.path() + "/", second.path() + "/"}));
    _detection detection(folders);

    Names names;
    detection.Detect(1, names);
    // gedit is only in the second folder; kate is in both, and the copy in the first folder is the
    // one taken.
    EXPECT_EQ(names, (Names {"Gedit", "Kate"}));
    EXPECT_EQ(detection.paths(), (Names {second / "gedit", first / "kate"}));

    detection.Detect(2, names);
    EXPECT_EQ(detection.paths(), (Names {second / "libreoffice"}));
}

}  // namespace
}  // namespace qn
