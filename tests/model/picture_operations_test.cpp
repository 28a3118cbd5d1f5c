/*
 * Tests the picture operations on a work's data folder: importing a file from outside into its
 * "graph" folder, refusing unusable names, erasing one or all imported pictures, setting notes,
 * and listing imported pictures that characters and locations use. The fixture makes a temporary
 * works folder with data folder "d", a graph folder holding an empty notes.txt, and a separate
 * "outside" folder to import from. Holds seeds picture files and notes and then recounts, so
 * importedPicturesCount matches the files. Each test checks the files on disk, notes.txt, the
 * in-memory notes and the count together, since the operations must keep all of them in step.
 */
#include "model/picture_operations.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "platform/file_error.h"
#include "support/records.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace qn {
namespace {

using test::ReadFile;
using test::WriteFile;

// A work whose data folder "d" has a picture folder with an empty notes file, and a folder
// of pictures outside the work to import from.
class PictureOperationsTest : public testing::Test {
protected:
    PictureOperationsTest()
    {
        settings.worksPath = temp / "works";
        // Makes works/d/graph in one call, creating any parent folders along the way.
        std::filesystem::create_directories(Graph());
        std::filesystem::create_directories(temp / "outside");
        // notes.txt starts empty, so a test can expect "" when nothing has written to it.
        WriteFile(Graph("notes.txt"), "");
        work.NewWork();
        work.dataFolder = "d";
    }

    std::string Graph(const std::string& name = {}) const
    {
        // "d" matches the dataFolder set below. An empty name gives the graph folder itself.
        return settings.worksPath + "/d/graph" + (name.empty() ? "" : "/" + name);
    }
    // Writes the file into the outside folder and returns its path, ready to import.
    std::string Outside(const std::string& name, const std::string& content = "picture")
    {
        WriteFile(temp / ("outside/" + name), content);
        return temp / ("outside/" + name);
    }
    // Pictures already in the work with these notes.
    void Holds(std::initializer_list<const char*> pictures, const std::string& notes)
    {
        // Each picture file's content is its own name.
        for (const char* name : pictures) WriteFile(Graph(name), name);
        // The in-memory notes and notes.txt get the same text. The recount then sets
        // importedPicturesCount from the files present.
        work.pictures.LoadFromText(notes);
        WriteFile(Graph("notes.txt"), notes);
        RecountImportedPictures(work, settings);
    }
    std::set<std::string> GraphFiles() const
    {
        std::set<std::string> names;
        // Lists only the top level of the graph folder.
        for (const auto& entry : std::filesystem::directory_iterator(Graph()))
            names.insert(entry.path().filename().string());
        return names;
    }

    test::TempFolder temp;
    _qnSettings settings;
    test::ScriptedUserDialogs dialogs;
    _engine work;
};

TEST_F(PictureOperationsTest, DefaultFacesHaveTheirNamesAndLabels)
{
    const struct {
        int number;
        const char* name;
        const char* label;
    } cases[] = {
        {1, "default1.bmp", "Default man face #1"},
        {6, "default6.bmp", "Default man face #6"},
        {7, "default7.bmp", "Default woman face #1"},
        {12, "default12.bmp", "Default woman face #6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InternalPictureName(c.number), c.name);
        EXPECT_EQ(DefaultPictureLabel(c.number), c.label);
    }
}

TEST_F(PictureOperationsTest, ImportCopiesNotesAndCounts)
{
    const struct {
        const char* what;
        const char* notesBefore;
        bool alreadyThere;
        const char* notesAfter;
    } cases[] = {
        {"a new picture", "", false, "harbour.png\nImported by user.\n"},
        {"a new picture over a note left behind", "harbour.png\nOld\n", false, "harbour.png\nImported by user.\n"},
        {"a picture replacing one with a note", "harbour.png\nAt night\n", true, "harbour.png\nAt night\n"},
        {"a picture replacing one without a note", "", true, "harbour.png\nImported by user.\n"},
    };
    // Each case removes harbour.png, seeds the notes, and may put an old harbour.png in place
    // before importing. An existing note survives only when its picture file was already there. A
    // note left behind without a file is replaced by "Imported by user.".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Graph("harbour.png"));
        Holds({}, c.notesBefore);
        if (c.alreadyThere) WriteFile(Graph("harbour.png"), "old");
        RecountImportedPictures(work, settings);

        ImportPicture(work, settings, dialogs, Outside("harbour.png", "new"));

        EXPECT_EQ(ReadFile(Graph("harbour.png")), "new");
        EXPECT_EQ(ReadFile(Graph("notes.txt")), c.notesAfter);
        EXPECT_EQ(work.pictures.ToText(), c.notesAfter);
        // The count is 1 after every import, whether or not a file was replaced.
        EXPECT_EQ(work.importedPicturesCount, 1);
    }
    // No case showed a dialog.
    EXPECT_TRUE(dialogs.log().empty());
}

TEST_F(PictureOperationsTest, ImportRefusesNamesThatAreNotSafeForTheWork)
{
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"harbour.png", ""},
        {"notes.txt", "A picture cannot be named \"notes.txt\": the work keeps the notes of its pictures in that file."},
        {"default3.bmp", "\"default3.bmp\" is the name of a default face. Rename the picture to import it."},
        {"a-harbour-at-dawn-with-fishing-boats.png",
         "The file name \"a-harbour-at-dawn-with-fishing-boats.png\" is longer than 32 characters. Rename the "
         "picture to import it."},
        {"two\nlines.png", "\"two\nlines.png\" cannot be used as the file name of a picture."},
        {"..", "\"..\" cannot be used as the file name of a picture."},
        {"", "\"\" cannot be used as the file name of a picture."},
    };
    // An empty refusal means the name is accepted.
    for (const auto& c : cases) EXPECT_EQ(ImportRefusal(c.name), c.refusal) << c.name;

    // The operation itself refuses them too, before anything is touched.
    EXPECT_THROW(ImportPicture(work, settings, dialogs, Outside("notes.txt", "not notes")), FileError);
    EXPECT_EQ(ReadFile(Graph("notes.txt")), "");
}

TEST_F(PictureOperationsTest, AFailedCopyLeavesTheNotesAsTheyWere)
{
    // Copying a file that does not exist throws FileError. It adds no note in memory or in
    // notes.txt, and leaves no partial file in the graph folder.
    EXPECT_THROW(ImportPicture(work, settings, dialogs, (temp / "outside/missing.png")), FileError);
    EXPECT_EQ(work.pictures.Count(), 0);
    EXPECT_EQ(ReadFile(Graph("notes.txt")), "");
    EXPECT_EQ(GraphFiles(), std::set<std::string>({"notes.txt"}));
}

TEST_F(PictureOperationsTest, EraseDeletesThePictureAndEveryNoteOfIt)
{
    // The notes hold two entries for a.png and one for a default face. Erasing a.png removes its
    // file and both of its notes, keeps the other notes in order, and lowers the count from 2 to
    // 1.
    Holds({"a.png", "b.png"}, "a.png\nA\ndefault2.bmp\nFriend\na.png\nHidden\nb.png\nB\n");
    ASSERT_EQ(work.importedPicturesCount, 2);

    ErasePicture(work, settings, dialogs, "a.png");

    EXPECT_EQ(GraphFiles(), std::set<std::string>({"b.png", "notes.txt"}));
    EXPECT_EQ(ReadFile(Graph("notes.txt")), "default2.bmp\nFriend\nb.png\nB\n");
    EXPECT_EQ(work.importedPicturesCount, 1);

    // Names that are not imported pictures are never taken for paths.
    for (const char* name : {"notes.txt", "..", "../d"}) ErasePicture(work, settings, dialogs, name);
    EXPECT_EQ(GraphFiles(), std::set<std::string>({"b.png", "notes.txt"}));
    EXPECT_TRUE(std::filesystem::exists(settings.worksPath + "/d"));
}

TEST_F(PictureOperationsTest, EraseAllCountsWhatItCouldAndCouldNotDelete)
{
    Holds({"a.png", "b.png"}, "a.png\nA\ndefault7.bmp\nMother\nb.png\nB\n");
    // Notes for default faces stay, while notes for the erased imported pictures go.
    EraseAllResult all = EraseAllPictures(work, settings, dialogs);
    EXPECT_EQ(all.oldCount, 2);
    EXPECT_EQ(all.removed, 2);
    EXPECT_EQ(all.remaining, 0);
    EXPECT_EQ(GraphFiles(), std::set<std::string>({"notes.txt"}));
    EXPECT_EQ(ReadFile(Graph("notes.txt")), "default7.bmp\nMother\n");
    EXPECT_EQ(work.importedPicturesCount, 0);

    // A folder with content cannot be deleted as a file: it stands for a file the system
    // refuses to delete. It keeps its note.
    Holds({"c.png"}, "c.png\nC\nstuck\nStuck\n");
    // Holds wrote only c.png. This makes "stuck" a folder that has content inside it, so the
    // recount sees two imported pictures.
    std::filesystem::create_directories(Graph("stuck/inner"));
    RecountImportedPictures(work, settings);
    // c.png and its note go. "stuck" stays with its note, giving removed 1 and remaining 1.
    all = EraseAllPictures(work, settings, dialogs);
    EXPECT_EQ(all.oldCount, 2);
    EXPECT_EQ(all.removed, 1);
    EXPECT_EQ(all.remaining, 1);
    EXPECT_EQ(ReadFile(Graph("notes.txt")), "stuck\nStuck\n");
    EXPECT_EQ(work.importedPicturesCount, 1);
}

TEST_F(PictureOperationsTest, SetPictureNoteReplacesOrAddsOneLine)
{
    // The second note for default3.bmp replaces the first in place, so default3.bmp stays ahead of
    // default4.bmp. The line break inside a note becomes a space, so each note stays on one line.
    SetPictureNote(work, settings, dialogs, "default3.bmp", "The smith");
    SetPictureNote(work, settings, dialogs, "default4.bmp", "Two\nlines");
    SetPictureNote(work, settings, dialogs, "default3.bmp", "The blacksmith");
    EXPECT_EQ(ReadFile(Graph("notes.txt")), "default3.bmp\nThe blacksmith\ndefault4.bmp\nTwo lines\n");
}

TEST_F(PictureOperationsTest, PicturesInUseNameTheirUsers)
{
    // b.png is imported but nobody uses it, and default1.bmp is not an imported picture, so
    // neither appears. Each user is named by its kind and its name.
    Holds({"a.png", "b.png", "c.png"}, "");
    test::AddCharacter(work, "Anna", "a.png");
    test::AddCharacter(work, "Boris", "default1.bmp");
    test::AddLocation(work, "Harbour", "a.png");
    test::AddLocation(work, "Tower", "c.png");

    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    for (const PictureInUse& picture : ImportedPicturesInUse(work, settings))
        found.emplace_back(picture.name, picture.users);
    // Sorted so the check does not depend on the order the operation returns.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::vector<std::string>>>{
                         {"a.png", {"Character Anna", "Location Harbour"}}, {"c.png", {"Location Tower"}}}));
}

}  // namespace
}  // namespace qn
