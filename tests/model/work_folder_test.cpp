/*
 * Tests how WorkFolder manages a work's data folder on disk. It covers how documentFormat chooses
 * an extension and editor, how snapshot files are named and read back, and how the data folder and
 * chapter folders are made from shared starting documents. It also covers moving leftover chapter
 * folders aside, refusing data folder names that are not plain, and where pictures are looked for.
 * DataFolderTest puts a works folder and a data folder with four starting documents in one
 * temporary folder. FixedClock sets the date written into snapshot files and into moved-aside
 * folder names.
 */
#include "model/work_folder.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace qn {
namespace {

using test::FixedClock;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

std::string SnapshotText(const std::string& date)
{
    // Both dates are the clock's date, and the description is empty.
    return "# This is a snapshot description file\n# for Quillnest software\n\n"
           "creationDate\n" + date + "\n\nlastModifiedDate\n" + date + "\n\n"
           "description\n[end]\n\n<end>\n";
}

// A works folder and a shared data folder with starting documents, in one temporary folder.
class DataFolderTest : public testing::Test {
protected:
    DataFolderTest()
    {
        settings.worksPath = temp / "works";
        settings.dataPath = temp / "data";
        for (const char* folder : {"works", "data", "data/defaults", "data/faces"})
            CreateFolder(temp / folder);
        for (const char* extension : {"txt", "rtf", "docx", "odt"})
            WriteFile(settings.dataPath + "/defaults/1." + extension,
                      std::string("start ") + extension);
        engine.dataFolder = "d";
        // Format 3 means chapter documents are .docx copies.
        engine.documentFormat = 3;
    }

    std::string Works(const std::string& path) const { return settings.worksPath + "/" + path; }

    TempFolder temp;
    _qnSettings settings;
    _engine engine;
};

TEST_F(DataFolderTest, ExtensionAndEditorFollowTheDocumentFormat)
{
    settings.editorTXT = "/usr/bin/mousepad";
    settings.editorRTF = "rtf-editor";
    settings.editorDOC = "/usr/local/bin/lowriter";
    settings.editorODT = "odt-editor";
    // Formats 1 to 4 map to txt, rtf, docx and odt, with editorDOC serving docx. Format 0 and
    // anything above 4 give empty strings for both.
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
        SCOPED_TRACE(int(c.format));
        engine.documentFormat = c.format;
        EXPECT_EQ(DocumentExtension(engine), c.extension);
        EXPECT_EQ(EditorCommand(engine, settings), c.editor);
    }
}

// Backup, restore and the snapshot commands decide by these what a chapter folder holds.
TEST(SnapshotFileNameTest, NamesReadBackAsTheSnapshotTheyAre)
{
    using Kind = SnapshotFileName::Kind;
    // Documents are "<number>.<extension>"; descriptions are "snap<number>.txt" whatever the
    // format.
    EXPECT_EQ(WorkFolder::SnapshotDocumentName(12, "odt"), "12.odt");
    EXPECT_EQ(WorkFolder::SnapshotDescriptionName(12), "snap12.txt");
    // A number must be decimal, above zero and without a leading zero. The extension must match
    // exactly, case included, and an empty one matches no document. Numbers above 65535 read as
    // kPastAnyCount, among them a 20-digit number past 64 bits.
    const struct {
        const char* name;
        const char* extension;
        Kind kind;
        unsigned number;
    } cases[] = {
        {"12.odt", "odt", Kind::kDocument, 12},
        {"snap12.txt", "odt", Kind::kDescription, 12},
        {"snap3.txt", "txt", Kind::kDescription, 3},  // not the document "snap3" of a txt work
        {"3.txt", "txt", Kind::kDocument, 3},
        {"012.odt", "odt", Kind::kOther, 0},
        {"0.odt", "odt", Kind::kOther, 0},
        {"12.ODT", "odt", Kind::kOther, 0},
        {"12.docx", "odt", Kind::kOther, 0},
        {".odt", "odt", Kind::kOther, 0},
        {"snap.txt", "odt", Kind::kOther, 0},
        {"1x.odt", "odt", Kind::kOther, 0},
        {"12.odt", "", Kind::kOther, 0},
        {"65535.odt", "odt", Kind::kDocument, 65535},
        {"65536.odt", "odt", Kind::kDocument, SnapshotFileName::kPastAnyCount},
        {"snap99999999999999999999.txt", "odt", Kind::kDescription, SnapshotFileName::kPastAnyCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SnapshotFileName read = WorkFolder::ReadSnapshotFileName(c.name, c.extension);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.number, c.number);
    }
}

TEST_F(DataFolderTest, PrepareCreatesTheFolderAndGraphOnlyWhenMissing)
{
    // A missing data folder is created together with its "graph" folder.
    WorkFolder(engine, settings).Prepare();
    EXPECT_TRUE(FolderExists(Works("d/graph")));

    // An existing data folder is left as it is, even without "graph".
    engine.dataFolder = "old";
    CreateFolder(Works("old"));
    WorkFolder(engine, settings).Prepare();
    EXPECT_FALSE(FolderExists(Works("old/graph")));

    // A works folder that does not exist is not reported.
    settings.worksPath = temp / "missing";
    // Nothing is created, not even the missing works folder.
    EXPECT_NO_THROW(WorkFolder(engine, settings).Prepare());
    EXPECT_FALSE(FolderExists(temp / "missing"));
}

TEST_F(DataFolderTest, PrepareChapterFolderCopiesTheStartingDocumentAndDatesSnapshotOne)
{
    WorkFolder(engine, settings).Prepare();
    // Chapter 7 gets the folder "chpt7".
    WorkFolder(engine, settings).PrepareChapterFolder(FixedClock("04 07 2016"), 7);
    EXPECT_EQ(ReadFile(Works("d/chpt7/1.docx")), "start docx");
    EXPECT_EQ(ReadFile(Works("d/chpt7/snap1.txt")), SnapshotText("04 07 2016"));

}

// A folder of the new chapter's name is a leftover (a copy that was never saved): the
// chapter starts from the starting document, and the leftover is kept whole beside it.
TEST_F(DataFolderTest, PrepareChapterFolderMovesALeftoverAsideAndStartsAfresh)
{
    WorkFolder(engine, settings).Prepare();
    const std::string leftoverSnapshot = SnapshotText("01 01 2000") + "description\nnotes\n[end]\n";
    // "05 07 2016" reads as day, month, year, giving chpt7.old-20160705. Cases share the data
    // folder and run in order: the second gets "-2" because the first's name is taken. The plain
    // file also gets "-2", after chpt7.old-20160706 from the case before.
    const struct {
        const char* what;
        const char* date;
        bool folder;          // a folder with text, or a plain file of the folder's name
        const char* movedTo;  // in the data folder
    } cases[] = {
        {"a folder with the writer's text", "05 07 2016", true, "chpt7.old-20160705"},
        {"another one the same day", "05 07 2016", true, "chpt7.old-20160705-2"},
        {"one on another day", "06 07 2016", true, "chpt7.old-20160706"},
        {"a file in the folder's place", "06 07 2016", false, "chpt7.old-20160706-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears only chpt7; folders moved aside by earlier cases stay and decide the next suffix.
        std::filesystem::remove_all(Works("d/chpt7"));
        if (c.folder) {
            CreateFolder(Works("d/chpt7"));
            for (const char* file : {"1.docx", "2.docx"}) WriteFile(Works("d/chpt7/") + file, "the discarded text");
            WriteFile(Works("d/chpt7/snap1.txt"), leftoverSnapshot);
        } else {
            WriteFile(Works("d/chpt7"), "not a folder");
        }

        // Returns the name the leftover was moved to, inside the data folder.
        EXPECT_EQ(WorkFolder(engine, settings).PrepareChapterFolder(FixedClock(c.date), 7), c.movedTo);

        EXPECT_EQ(ReadFile(Works("d/chpt7/1.docx")), "start docx");
        // Only the starting document is copied; the leftover's second document does not follow.
        EXPECT_FALSE(FileExists(Works("d/chpt7/2.docx")));
        EXPECT_EQ(ReadFile(Works("d/chpt7/snap1.txt")), SnapshotText(c.date));
        const std::string aside = Works(std::string("d/") + c.movedTo);
        if (c.folder) {
            EXPECT_EQ(ReadFile(aside + "/1.docx"), "the discarded text");
            EXPECT_EQ(ReadFile(aside + "/2.docx"), "the discarded text");
            EXPECT_EQ(ReadFile(aside + "/snap1.txt"), leftoverSnapshot);
        } else {
            EXPECT_EQ(ReadFile(aside), "not a folder");
        }
    }
    // Nothing in the way: nothing moved.
    EXPECT_EQ(WorkFolder(engine, settings).PrepareChapterFolder(FixedClock("06 07 2016"), 8), "");
}

TEST_F(DataFolderTest, PrepareChapterFolderWithoutAFormatOrStartingDocument)
{
    WorkFolder(engine, settings).Prepare();

    // Format 0 has no extension: the document is named "1." after its starting document.
    engine.documentFormat = 0;
    WriteFile(settings.dataPath + "/defaults/1.", "no format");
    WorkFolder(engine, settings).PrepareChapterFolder(FixedClock(), 1);
    EXPECT_EQ(ReadFile(Works("d/chpt1/1.")), "no format");

    // A missing starting document is not reported and leaves no document.
    engine.documentFormat = 4;
    ::unlink((settings.dataPath + "/defaults/1.odt").c_str());
    // Missing starting document: no exception, and snap1.txt is still written.
    WorkFolder(engine, settings).PrepareChapterFolder(FixedClock("13 12 2026"), 2);
    EXPECT_FALSE(FileExists(Works("d/chpt2/1.odt")));
    EXPECT_EQ(ReadFile(Works("d/chpt2/snap1.txt")), SnapshotText("13 12 2026"));
}

TEST_F(DataFolderTest, PrepareChapterFolderReportsAMissingDataFolder)
{
    // The chapter folder cannot be created one level deep, so snap1.txt cannot be written.
    EXPECT_THROW(WorkFolder(engine, settings).PrepareChapterFolder(FixedClock(), 3), FileError);
    // The failed call did not create the data folder either.
    EXPECT_FALSE(FolderExists(Works("d")));
}

TEST_F(DataFolderTest, DataFolderNameMustBePlain)
{
    // An empty name, dot names and names with a slash are each refused by both methods.
    for (const char* name : {"", ".", "..", "../outside", "a/b"}) {
        SCOPED_TRACE(name);
        engine.dataFolder = name;
        EXPECT_THROW(WorkFolder(engine, settings).Prepare(), FileError);
        EXPECT_THROW(WorkFolder(engine, settings).PrepareChapterFolder(FixedClock(), 1), FileError);
    }
    EXPECT_FALSE(FolderExists(temp / "outside"));
    EXPECT_FALSE(FolderExists(Works("a")));
    // An empty name must not lead to chpt1 being made straight in the works folder.
    EXPECT_FALSE(FileExists(settings.worksPath + "/chpt1/snap1.txt"));
}

TEST_F(DataFolderTest, PicturesAreLookedForInTheFacesFirst)
{
    WorkFolder(engine, settings).Prepare();
    WriteFile(settings.dataPath + "/faces/default3.bmp", "face");
    WriteFile(Works("d/graph/default3.bmp"), "imported");
    WriteFile(Works("d/graph/map.png"), "imported");
    // Reached as data/faces/../../secret.png, so the nullopt below shows such names are refused.
    WriteFile(temp / "secret.png", "outside");

    // A name present in both places is taken from the shared faces.
    EXPECT_EQ(WorkFolder(engine, settings).FindPictureFile("default3.bmp"),
              settings.dataPath + "/faces/default3.bmp");
    EXPECT_EQ(WorkFolder(engine, settings).FindPictureFile("map.png"), Works("d/graph/map.png"));
    EXPECT_EQ(WorkFolder(engine, settings).FindPictureFile("missing.png"), std::nullopt);
    EXPECT_EQ(WorkFolder(engine, settings).FindPictureFile("graph"), std::nullopt);  // folders are no pictures
    EXPECT_EQ(WorkFolder(engine, settings).FindPictureFile("../../secret.png"), std::nullopt);

    // A data folder name that is not plain still finds the shared faces.
    engine.dataFolder = "..";
    // With ".", ".." or a non-plain data folder, the faces are still searched but the work's
    // "graph" is not, so map.png is not found.
    EXPECT_EQ(WorkFolder(engine, settings).FindPictureFile("default3.bmp"),
              settings.dataPath + "/faces/default3.bmp");
    EXPECT_EQ(WorkFolder(engine, settings).FindPictureFile("map.png"), std::nullopt);
}

}  // namespace
}  // namespace qn
