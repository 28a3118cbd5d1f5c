/*
 * Tests the functions that lay out a work's data folder under the works path. They pick a document
 * extension and editor from the format number, create the data folder with its graph subfolder,
 * and fill a chapter folder with a copied starting document and a dated first snapshot
 * description. They also refuse data folder names that are not plain, and look for pictures in the
 * shared faces folder before the work's graph folder. The fixture builds both folders in one
 * temporary folder and writes the starting documents. Most tests call PrepareDataFolder before
 * PrepareChapterFolder, because a chapter folder is not created when the data folder is missing.
 */
#include "model/data_folder.h"

#include "app/settings.h"
#include "model/work_engine.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace qn {
namespace {

using test::FixedClock;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Expected content of snap1.txt: the same date fills both the creation and last modified sections,
// and the description section is empty between "description" and "[end]".
std::string SnapshotText(const std::string& date)
{
    return "# This is a snapshot description file\n# for Quillnest software\n\n"
           "creationDate\n" + date + "\n\nlastModifiedDate\n" + date + "\n\n"
           "description\n[end]\n\n<end>\n";
}

// A works folder and a shared data folder with starting documents, in one temporary folder.
class DataFolderTest : public testing::Test {
protected:
    DataFolderTest()
    {
        // Settings point into the temporary folder, so every path the tested code builds stays
        // inside it.
        settings.worksPath = temp / "works";
        settings.dataPath = temp / "data";
        for (const char* folder : {"works", "data", "data/defaults", "data/faces"})
            CreateFolder(temp / folder);
        // Each starting document holds "start " plus its extension, so a test can tell which one
        // was copied, e.g. "start docx" for format 3.
        for (const char* extension : {"txt", "rtf", "docx", "odt"})
            WriteFile(settings.dataPath + "/defaults/1." + extension,
                      std::string("start ") + extension);
        // Format 3 maps to "docx" in the table of the first test, so the fixture's chapter
        // documents are 1.docx.
        engine.dataFolder = "d";
        engine.documentFormat = 3;
    }

    // Reads settings.worksPath at call time, so a test that changes the works path gets paths
    // under the new one.
    std::string Works(const std::string& path) const { return settings.worksPath + "/" + path; }

    TempFolder temp;
    _qnSettings settings;
    _engine engine;
};

// Formats 1 to 4 map to txt, rtf, docx and odt with their editor settings; 0, 5 and 255 give an
// empty extension and an empty editor.
TEST_F(DataFolderTest, ExtensionAndEditorFollowTheDocumentFormat)
{
    settings.editorTXT = "/usr/bin/mousepad";
    settings.editorRTF = "rtf-editor";
    settings.editorDOC = "/usr/local/bin/lowriter";
    settings.editorODT = "odt-editor";
    const struct {
        std::uint8_t format;
        const char* extension;
        const char* editor;
    } cases[] = {{0, "", ""},
                 {1, "txt", "/usr/bin/mousepad"},
                 {2, "rtf", "rtf-editor"},
                 {3, "docx", "/usr/local/bin/lowriter"},
                 {4, "odt", "odt-editor"},
                 {5, "", ""},
                 {255, "", ""}};
    for (const auto& c : cases) {
        // The cast makes the trace print the format as a number rather than as a std::uint8_t
        // character.
        SCOPED_TRACE(int(c.format));
        engine.documentFormat = c.format;
        EXPECT_EQ(DocumentExtension(engine), c.extension);
        EXPECT_EQ(EditorCommand(engine, settings), c.editor);
    }
}

TEST_F(DataFolderTest, PrepareDataFolderCreatesTheFolderAndGraphOnlyWhenMissing)
{
    // No folder "d" exists yet, so it is created together with its graph subfolder.
    PrepareDataFolder(engine, settings);
    EXPECT_TRUE(FolderExists(Works("d/graph")));

    // An existing data folder is left as it is, even without "graph".
    engine.dataFolder = "old";
    CreateFolder(Works("old"));
    PrepareDataFolder(engine, settings);
    EXPECT_FALSE(FolderExists(Works("old/graph")));

    // A works folder that does not exist is not reported.
    settings.worksPath = temp / "missing";
    EXPECT_NO_THROW(PrepareDataFolder(engine, settings));
    EXPECT_FALSE(FolderExists(temp / "missing"));
}

TEST_F(DataFolderTest, PrepareChapterFolderCopiesTheStartingDocumentAndDatesSnapshotOne)
{
    PrepareDataFolder(engine, settings);
    // The fixed clock's date string appears unchanged in both date lines of snap1.txt.
    PrepareChapterFolder(engine, settings, FixedClock("04 07 2016"), 7);
    EXPECT_EQ(ReadFile(Works("d/chpt7/1.docx")), "start docx");
    EXPECT_EQ(ReadFile(Works("d/chpt7/snap1.txt")), SnapshotText("04 07 2016"));

    // Again for the same ID: the writer's text stays, the description starts over.
    WriteFile(Works("d/chpt7/1.docx"), "the writer's chapter");
    // A description line "notes" is added so the test can see that the second call rewrites
    // snap1.txt instead of keeping it.
    WriteFile(Works("d/chpt7/snap1.txt"), SnapshotText("01 01 2000") + "description\nnotes\n[end]\n");
    // Same chapter ID 7 with a later date: 1.docx keeps the writer's text, while snap1.txt is
    // rewritten with only the new date.
    PrepareChapterFolder(engine, settings, FixedClock("05 07 2016"), 7);
    EXPECT_EQ(ReadFile(Works("d/chpt7/1.docx")), "the writer's chapter");
    EXPECT_EQ(ReadFile(Works("d/chpt7/snap1.txt")), SnapshotText("05 07 2016"));
}

TEST_F(DataFolderTest, PrepareChapterFolderWithoutAFormatOrStartingDocument)
{
    PrepareDataFolder(engine, settings);

    // Format 0 has no extension: the document is named "1." after its starting document.
    engine.documentFormat = 0;
    // With format 0 the extension is empty, so the copied name ends in a dot.
    WriteFile(settings.dataPath + "/defaults/1.", "no format");
    PrepareChapterFolder(engine, settings, FixedClock(), 1);
    EXPECT_EQ(ReadFile(Works("d/chpt1/1.")), "no format");

    // A missing starting document is not reported and leaves no document.
    engine.documentFormat = 4;
    ::unlink((settings.dataPath + "/defaults/1.odt").c_str());
    PrepareChapterFolder(engine, settings, FixedClock("13 12 2026"), 2);
    EXPECT_FALSE(FileExists(Works("d/chpt2/1.odt")));
    // The snapshot description is still written even though no document was copied.
    EXPECT_EQ(ReadFile(Works("d/chpt2/snap1.txt")), SnapshotText("13 12 2026"));
}

TEST_F(DataFolderTest, PrepareChapterFolderReportsAMissingDataFolder)
{
    // The chapter folder cannot be created one level deep, so snap1.txt cannot be written.
    EXPECT_THROW(PrepareChapterFolder(engine, settings, FixedClock(), 3), FileError);
    EXPECT_FALSE(FolderExists(Works("d")));
}

TEST_F(DataFolderTest, DataFolderNameMustBePlain)
{
    // Each name is empty, a dot name, or contains a slash; both preparing functions must refuse
    // every one of them before touching the disk.
    for (const char* name : {"", ".", "..", "../outside", "a/b"}) {
        SCOPED_TRACE(name);
        engine.dataFolder = name;
        EXPECT_THROW(PrepareDataFolder(engine, settings), FileError);
        EXPECT_THROW(PrepareChapterFolder(engine, settings, FixedClock(), 1), FileError);
    }
    // Checks that "../outside" made nothing beside the works folder, "a/b" made nothing inside it,
    // and the empty name did not put chpt1 straight under the works path.
    EXPECT_FALSE(FolderExists(temp / "outside"));
    EXPECT_FALSE(FolderExists(Works("a")));
    EXPECT_FALSE(FileExists(settings.worksPath + "/chpt1/snap1.txt"));
}

TEST_F(DataFolderTest, PicturesAreLookedForInTheFacesFirst)
{
    PrepareDataFolder(engine, settings);
    // default3.bmp exists in both the faces folder and the graph folder, so the result shows which
    // is searched first.
    WriteFile(settings.dataPath + "/faces/default3.bmp", "face");
    WriteFile(Works("d/graph/default3.bmp"), "imported");
    WriteFile(Works("d/graph/map.png"), "imported");
    WriteFile(temp / "secret.png", "outside");

    EXPECT_EQ(FindPictureFile(engine, settings, "default3.bmp"),
              settings.dataPath + "/faces/default3.bmp");
    EXPECT_EQ(FindPictureFile(engine, settings, "map.png"), Works("d/graph/map.png"));
    EXPECT_EQ(FindPictureFile(engine, settings, "missing.png"), std::nullopt);
    // A name that matches no file in either place gives no result.
    EXPECT_EQ(FindPictureFile(engine, settings, "graph"), std::nullopt);  // folders are no pictures
    // Seen from the faces folder, this name would reach the secret.png written in the temporary
    // folder; the lookup must return no result.
    EXPECT_EQ(FindPictureFile(engine, settings, "../../secret.png"), std::nullopt);

    // A data folder name that is not plain still finds the shared faces.
    engine.dataFolder = "..";
    EXPECT_EQ(FindPictureFile(engine, settings, "default3.bmp"),
              settings.dataPath + "/faces/default3.bmp");
    EXPECT_EQ(FindPictureFile(engine, settings, "map.png"), std::nullopt);
}

}  // namespace
}  // namespace qn
