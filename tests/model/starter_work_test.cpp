/*
 * Tests creating a new work. BuildStarterWork turns StarterChoices into a work in memory, then
 * WriteNewWork writes its data folder and its work file under settings.worksPath, moving any
 * folder already using the data folder name aside and leaving the works folder unchanged when it
 * fails. NewWorkNames gives the folder and file names from a work name, and MovedAsideName picks
 * the free name a moved folder gets. The WriteNewWorkTest fixture supplies a works folder, a
 * shared data folder with a starting chapter text, and a fixed clock, so snapshot text and
 * moved-aside names are predictable.
 */
#include "model/starter_work.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace qn {
namespace {

using test::FixedClock;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

StarterChoices Saga()
{
    StarterChoices choices;
    choices.workName = "Saga";
    choices.author = "Ann Writer";
    // The names are set directly, so these tests do not depend on NewWorkNames.
    choices.names = {"data_saga", "saga.qnd"};
    return choices;
}

TEST(BuildStarterWork, TheChoicesShapeTheWork)
{
    struct Case {
        const char* name;
        bool management, character, female, chapter, scene;
        int characters, chapters, scenes;
        int sceneCount, snapshotCount;  // of the chapter, when there is one
        int pov;                        // of the scene, when there is one
        int actualChapter;
    };
    // Without management the chapter has no snapshot. Without a character the scene's point of
    // view is 0. Without a chapter there is no scene and no actual chapter, so both stay 0.
    const Case cases[] = {
        {"all defaults", true, true, true, true, true, 1, 1, 1, 1, 1, 1, 1},
        {"no management", false, true, true, true, true, 1, 1, 1, 1, 0, 1, 1},
        {"no character", true, false, false, true, true, 0, 1, 1, 1, 1, 0, 1},
        {"a man, no scene", true, true, false, true, false, 1, 1, 0, 0, 1, 0, 1},
        // A scene needs a chapter: without one it is not made, whatever its box says.
        {"no chapter", true, true, true, false, true, 1, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StarterChoices choices = Saga();
        choices.management = c.management;
        choices.character = c.character;
        choices.female = c.female;
        choices.chapter = c.chapter;
        choices.scene = c.scene;
        const auto work = BuildStarterWork(choices);

        EXPECT_EQ(work->editingManagement, c.management);
        ASSERT_EQ(work->characters.count(), c.characters);
        ASSERT_EQ(work->chapters.count(), c.chapters);
        ASSERT_EQ(work->scenes.count(), c.scenes);
        // The character's name, nickname, profession and picture depend only on the female choice.
        if (c.characters != 0) {
            const CharacterRecord& character = *work->characters.Item(1);
            EXPECT_EQ(character.name.str(), c.female ? "Eva" : "Adam");
            EXPECT_EQ(character.nickname.str(), c.female ? "Heroine" : "Hero");
            EXPECT_EQ(character.profession.str(),
                      c.female ? "Type heroine profession here" : "Type hero profession here");
            EXPECT_EQ(character.picture.str(), c.female ? "default7.bmp" : "default1.bmp");
            EXPECT_EQ(character.shortDescription.str(), "Main character");
            EXPECT_EQ(character.characterType, 0);
            EXPECT_EQ(character.female, c.female);
            EXPECT_EQ(character.description, Description {"This is your main character, please describe it here."});
        }
        if (c.chapters != 0) {
            const ChapterRecord& chapter = *work->chapters.Item(1);
            EXPECT_EQ(chapter.id, 1);
            EXPECT_EQ(work->chapters.LastId(), 1);
            EXPECT_EQ(chapter.name.str(), "First chapter");
            EXPECT_EQ(chapter.shortDescription.str(), "Introduction chapter.");
            EXPECT_EQ(chapter.description,
                      (Description {"This is your starting chapter. Please, describe", "it with few sentences."}));
            EXPECT_EQ(chapter.sceneCount, c.sceneCount);
            EXPECT_EQ(chapter.snapshotCount, c.snapshotCount);
        }
        if (c.scenes != 0) {
            const SceneRecord& scene = *work->scenes.Item(1);
            EXPECT_EQ(scene.name.str(), "Introduction");
            EXPECT_EQ(scene.description,
                      Description {"This is your introduction scene. Describe here, what will happen in the first "
                                   "part of your chapter. This is maybe most important part of your work!"});
            EXPECT_EQ(scene.chapterId, 1);
            EXPECT_EQ(scene.order, 1);
            // A point of view of 1 means the single starting character. It is 0 when no character
            // was made.
            EXPECT_EQ(scene.povCharacter, c.pov);
            EXPECT_EQ(scene.importance, 0);
            EXPECT_EQ(scene.location, 0);
            EXPECT_EQ(scene.focus, (std::array<bool, 5> {}));
        }
        // The actual chapter is the first chapter, position and ID together, or none.
        EXPECT_EQ(work->actualChapter, c.actualChapter);
        EXPECT_EQ(work->actualChapterId, c.actualChapter);
    }
}

TEST(BuildStarterWork, TheHeaderHoldsTheChoicesAndNothingElse)
{
    StarterChoices choices = Saga();
    // A 120-byte name is kept as 96 bytes and a 70-byte author as 64. The form, genre and subgenre
    // are stored as given, even 255.
    choices.workName = std::string(120, 'n');
    choices.author = std::string(70, 'a');
    choices.workForm = 4;
    choices.genre = 10;
    choices.subgenre = 255;
    choices.description = {"One", "Two"};
    const struct {
        std::uint8_t chosen;
        std::uint8_t stored;
    } formats[] = {{4, 4}, {2, 2}, {0, 1}, {9, 1}};
    for (const auto& format : formats) {
        SCOPED_TRACE(int(format.chosen));
        choices.documentFormat = format.chosen;
        const auto work = BuildStarterWork(choices);
        EXPECT_EQ(work->workName.str(), std::string(96, 'n'));
        EXPECT_EQ(work->author.str(), std::string(64, 'a'));
        EXPECT_EQ(work->workForm, 4);
        EXPECT_EQ(work->genre, 10);
        EXPECT_EQ(work->subgenre, 255);
        EXPECT_EQ(work->documentFormat, format.stored);
        EXPECT_EQ(work->description, (Description {"One", "Two"}));
        EXPECT_EQ(work->dataFolder.str(), "data_saga");
        EXPECT_EQ(work->workFileName, "saga.qnd");
        // A fresh work: no short description, pictures, ideas or locations of any other.
        EXPECT_EQ(work->shortDescription.str(), "");
        EXPECT_EQ(work->pictures.Count(), 0);
        EXPECT_EQ(work->ideas.count(), 0);
        EXPECT_EQ(work->locations.count(), 0);
        EXPECT_FALSE(work->hasFileName);
    }
}

// A works folder and a shared data folder with starting documents.
class WriteNewWorkTest : public testing::Test {
protected:
    WriteNewWorkTest()
    {
        settings.worksPath = temp / "works";
        settings.dataPath = temp / "data";
        for (const char* folder : {"works", "data", "data/defaults"}) CreateFolder(temp / folder);
        WriteFile(settings.dataPath + "/defaults/1.txt", "start txt");
    }

    std::string Works(const std::string& path) const { return settings.worksPath + "/" + path; }

    // Lists every path below the works folder, or below one of its subfolders, relative to it and
    // sorted, so comparisons do not depend on the order of the directory walk.
    std::vector<std::string> WorksFolder(const std::string& under = "") const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Works(under)))
            names.push_back(std::filesystem::relative(entry.path(), Works(under)).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder temp;
    _qnSettings settings;
    // The snapshot text and the moved-aside names are built from this clock's day.
    FixedClock clock {"13 12 2026"};
};

TEST_F(WriteNewWorkTest, WritesTheDataFolderAndThenTheWorkFile)
{
    const auto work = BuildStarterWork(Saga());
    // Nothing was moved aside, so no name is returned.
    EXPECT_EQ(WriteNewWork(*work, settings, clock), "");

    // The data folder gets a first chapter folder holding the default text and one snapshot, plus
    // a graph folder with an empty notes.txt. The work file sits beside the data folder.
    EXPECT_EQ(WorksFolder(), (std::vector<std::string> {"data_saga", "data_saga/chpt1", "data_saga/chpt1/1.txt",
                                                        "data_saga/chpt1/snap1.txt", "data_saga/graph",
                                                        "data_saga/graph/notes.txt", "saga.qnd"}));
    EXPECT_EQ(ReadFile(Works("data_saga/graph/notes.txt")), "");
    EXPECT_EQ(ReadFile(Works("data_saga/chpt1/1.txt")), "start txt");
    EXPECT_NE(ReadFile(Works("data_saga/chpt1/snap1.txt")).find("13 12 2026"), std::string::npos);
    EXPECT_EQ(work->workFilePath, Works("saga.qnd"));
    EXPECT_TRUE(work->hasFileName);

    // Reading the written file back gives the current file version and the same counts as the work
    // built in memory.
    _engine loaded;
    ASSERT_EQ(LoadWork(loaded, Works("saga.qnd"), settings), kWorkFileVersion);
    EXPECT_EQ(loaded.workName.str(), "Saga");
    EXPECT_EQ(loaded.chapters.count(), 1);
    EXPECT_EQ(loaded.scenes.count(), 1);
    EXPECT_EQ(loaded.characters.count(), 1);
    EXPECT_EQ(loaded.chapters.Item(1)->snapshotCount, 1);
}

TEST_F(WriteNewWorkTest, WithoutManagementNoChapterFolderIsMade)
{
    StarterChoices choices = Saga();
    choices.management = false;
    const auto work = BuildStarterWork(choices);
    // Without management, only the graph folder and the work file are written.
    WriteNewWork(*work, settings, clock);
    EXPECT_EQ(WorksFolder(),
              (std::vector<std::string> {"data_saga", "data_saga/graph", "data_saga/graph/notes.txt", "saga.qnd"}));
}

TEST_F(WriteNewWorkTest, AnOldWorkOfTheSameNamesIsMovedAsideNotReused)
{
    // Another work's data folder with a picture and a chapter 2, and its work file.
    for (const char* folder : {"data_saga", "data_saga/graph", "data_saga/chpt1", "data_saga/chpt2"})
        CreateFolder(Works(folder));
    WriteFile(Works("data_saga/graph/notes.txt"), "face.png\nold note\n");
    WriteFile(Works("data_saga/graph/face.png"), "picture");
    WriteFile(Works("data_saga/chpt1/1.txt"), "old chapter one");
    WriteFile(Works("data_saga/chpt2/1.txt"), "old chapter two");
    WriteFile(Works("saga.qnd"), "old work file");
    // A name taken already, today's first moved-aside name.
    CreateFolder(Works("data_saga.old-20261213"));

    const auto work = BuildStarterWork(Saga());
    // The day's plain name is already taken, so counting starts at -2. The returned name is where
    // the old folder went.
    EXPECT_EQ(WriteNewWork(*work, settings, clock), "data_saga.old-20261213-2");

    // The new data folder holds only new files. The old chapter 2 and face.png were not carried
    // into it.
    EXPECT_EQ(WorksFolder("data_saga"), (std::vector<std::string> {"chpt1", "chpt1/1.txt", "chpt1/snap1.txt", "graph",
                                                                   "graph/notes.txt"}));
    EXPECT_EQ(ReadFile(Works("data_saga/chpt1/1.txt")), "start txt");
    EXPECT_EQ(ReadFile(Works("data_saga/graph/notes.txt")), "");
    // The old folder is whole under its new name, and the one already there untouched.
    EXPECT_EQ(ReadFile(Works("data_saga.old-20261213-2/graph/face.png")), "picture");
    EXPECT_EQ(ReadFile(Works("data_saga.old-20261213-2/chpt1/1.txt")), "old chapter one");
    EXPECT_EQ(ReadFile(Works("data_saga.old-20261213-2/chpt2/1.txt")), "old chapter two");
    // The folder that already held the plain name is still empty.
    EXPECT_TRUE(WorksFolder("data_saga.old-20261213").empty());
    _engine loaded;
    ASSERT_EQ(LoadWork(loaded, Works("saga.qnd"), settings), kWorkFileVersion);
    EXPECT_EQ(loaded.workName.str(), "Saga");
}

TEST_F(WriteNewWorkTest, AFailureLeavesTheWorksFolderAsItWas)
{
    struct Case {
        const char* name;
        bool oldFolder;
    };
    // Both with free names and with an old data_saga to move aside, the failure must restore the
    // works folder listing exactly. That means the made data folder is gone and the old one is
    // back under its name.
    for (const Case c : {Case {"free names", false}, Case {"an old folder", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(settings.worksPath);
        CreateFolder(settings.worksPath);
        if (c.oldFolder) {
            CreateFolder(Works("data_saga"));
            WriteFile(Works("data_saga/old.txt"), "old");
        }
        // The work file cannot replace a folder of its name, after the data folder is made.
        CreateFolder(Works("saga.qnd"));
        const std::vector<std::string> before = WorksFolder();

        const auto work = BuildStarterWork(Saga());
        EXPECT_THROW(WriteNewWork(*work, settings, clock), FileError);
        EXPECT_EQ(WorksFolder(), before);
        EXPECT_FALSE(work->hasFileName);
    }
}

TEST_F(WriteNewWorkTest, NamesOutsideTheWorksFolderAreRefusedBeforeAnythingIsMade)
{
    // The first name puts the data folder outside the works folder, and the second puts the work
    // file outside it. The third has nothing before ".qnd". Each must throw before any file or
    // folder is made, inside or outside the works folder.
    const WorkNames names[] = {{"../outside", "saga.qnd"}, {"data_saga", "../saga.qnd"}, {"data_saga", ".qnd"}};
    for (const WorkNames& name : names) {
        SCOPED_TRACE(name.dataFolder + " " + name.workFileName);
        StarterChoices choices = Saga();
        choices.names = name;
        const auto work = BuildStarterWork(choices);
        EXPECT_THROW(WriteNewWork(*work, settings, clock), FileError);
        EXPECT_TRUE(WorksFolder().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "outside"));
}

// A new work's names follow its name as the work keeps it (96 bytes), and its data folder
// name is what the work file can hold (64 bytes): otherwise the folder made and the folder
// the saved work names would differ.
TEST(NewWorkNames, FollowTheNameAsTheWorkKeepsIt)
{
    _qnSettings settings;
    settings.workFolderPrefix = "data_";
    const struct {
        std::string name;
        std::string folder;
        std::string file;
    } cases[] = {
        {"My Novel", "data_my_novel", "my_novel.qnd"},
        {std::string(120, 'a'), "data_" + std::string(59, 'a'), std::string(96, 'a') + ".qnd"},
        {"", "data_", ".qnd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkNames names = NewWorkNames(c.name, settings);
        EXPECT_EQ(names.dataFolder, c.folder);
        EXPECT_EQ(names.workFileName, c.file);
    }
}

TEST(MovedAsideName, CountsPastTakenNames)
{
    TempFolder works;
    // The name is the data folder plus ".old-" plus the clock text's three groups of digits, last
    // group first and first group last.
    EXPECT_EQ(MovedAsideName(works.path(), "data_saga", "01 02 2027"), "data_saga.old-20270201");
    // A file counts as taken just as a folder does. With both the plain name and -2 taken, the
    // next is -3.
    WriteFile(works / "data_saga.old-20270201", "");
    CreateFolder(works / "data_saga.old-20270201-2");
    EXPECT_EQ(MovedAsideName(works.path(), "data_saga", "01 02 2027"), "data_saga.old-20270201-3");
    // Day text that does not fit that pattern gives just ".old".
    EXPECT_EQ(MovedAsideName(works.path(), "data_saga", "someday"), "data_saga.old");
}

}  // namespace
}  // namespace qn
