// A manuscript's chapters made into a new work: all of it or nothing, nothing of another
// work reused or lost.

#include "model/settings.h"
#include "model/snapshot_description.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "import/imported_work.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::FixedClock;
using test::ReadFile;
using test::WriteFile;

// Every path under `folder`, relative to it.
std::set<std::string> Listing(const std::string& folder)
{
    // Recursive, so comparing two listings catches a write at any depth.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

class ImportedWorkTest : public testing::Test {
protected:
    // The works folder uses prefix "qn_"; chapter documents live in temp/cut, outside it, and the
    // third title is 80 characters long.
    ImportedWorkTest()
    {
        settings.worksPath = temp / "works";
        settings.workFolderPrefix = "qn_";
        CreateFolder(settings.worksPath);
        CreateFolder(temp / "cut");
        imported.workName = "The Storm";
        imported.documentFormat = 1;
        imported.source = "storm.md";
        imported.chapters = {Chapter("Front matter", "By the sea.\n", {}),
                             Chapter("Chapter One: The Storm", "Rain.\n\n***\n\nWind.\n", {"Rain", "Wind"}),
                             Chapter(std::string(80, 'x'), "Calm.\n", {"Calm"})};
    }

    ImportedChapter Chapter(const std::string& title, const std::string& text, std::vector<std::string> scenes)
    {
        // ++made gives each document its own name (1.txt, 2.txt, ...), so none overwrites another.
        const std::string document = temp / ("cut/" + std::to_string(++made) + ".txt");
        WriteFile(document, text);
        return {title, document, std::move(scenes), {}};
    }

    std::string Works(const std::string& name) const { return settings.worksPath + "/" + name; }

    test::TempFolder temp;
    _qnSettings settings;
    ImportedWork imported;
    int made = 0;
};

TEST_F(ImportedWorkTest, EveryChapterBecomesAChapterWithItsDocumentAsSnapshotOne)
{
    // The data folder is the prefix plus the work file's stem: "qn_" + "storm".
    const ImportedWorkFolders folders = WriteImportedWork(imported, Works("storm.qnd"), settings, FixedClock("14 12 2026"));
    EXPECT_EQ(folders.dataFolder, "qn_storm");
    EXPECT_EQ(folders.movedAsideTo, "");

    _engine work;
    LoadWork(work, Works("storm.qnd"), settings);
    EXPECT_EQ(work.workName.str(), "The Storm");
    EXPECT_EQ(work.dataFolder.str(), "qn_storm");
    EXPECT_TRUE(work.editingManagement);
    ASSERT_EQ(work.chapters.count(), 3);
    // Item counts from 1: Item(2) is the second imported chapter.
    const ChapterRecord* one = work.chapters.Item(2);
    EXPECT_EQ(one->name.str(), "Chapter One: The Storm");
    EXPECT_TRUE(one->description.empty());
    EXPECT_EQ(one->sceneCount, 2);
    // PositionOf(id, 2) finds the chapter's second scene, which is "Wind".
    EXPECT_EQ(work.scenes.Item(work.scenes.PositionOf(one->id, 2))->name.str(), "Wind");
    // A title longer than the field: cut, and whole in the description.
    const ChapterRecord* long_ = work.chapters.Item(3);
    // The name field keeps 64 of the 80 characters; the full title becomes the first description
    // line.
    EXPECT_EQ(long_->name.str(), std::string(64, 'x'));
    EXPECT_EQ(long_->description.front(), std::string(80, 'x'));

    // The chapter folder is "chpt" plus the chapter id and holds its document as 1.txt plus
    // snap1.txt.
    const std::string chapter = Works("qn_storm/chpt" + std::to_string(one->id));
    EXPECT_EQ(Listing(chapter), (std::set<std::string> {"1.txt", "snap1.txt"}));
    EXPECT_EQ(ReadFile(chapter + "/1.txt"), "Rain.\n\n***\n\nWind.\n");
    _snap_data snapshot;
    snapshot.LoadCompleteFile(chapter + "/snap1.txt");
    EXPECT_EQ(snapshot.creationDate, "14 12 2026");
    EXPECT_EQ(snapshot.description, (std::vector<std::string> {"Imported from storm.md"}));
    EXPECT_TRUE(FileExists(Works("qn_storm/graph/notes.txt")));
    // Nothing else in the works folder: no stage is left.
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator(settings.worksPath)) top.insert(entry.path().filename().string());
    EXPECT_EQ(top, (std::set<std::string> {"storm.qnd", "qn_storm"}));
}

TEST_F(ImportedWorkTest, AFolderOfTheDataFoldersNameIsMovedAsideWhole)
{
    CreateFolder(Works("qn_storm"));
    WriteFile(Works("qn_storm/mine.txt"), "another work's words");
    const std::string aside =
        WriteImportedWork(imported, Works("storm.qnd"), settings, FixedClock("14 12 2026")).movedAsideTo;
    // The clash is renamed with ".old-" plus the clock's date as year, month, day: "14 12 2026" ->
    // 20261214.
    EXPECT_EQ(aside, "qn_storm.old-20261214");
    EXPECT_EQ(ReadFile(Works(aside + "/mine.txt")), "another work's words");
    EXPECT_FALSE(FileExists(Works("qn_storm/mine.txt")));
}

TEST_F(ImportedWorkTest, WhatCannotBeAWorkIsRefusedBeforeAnythingIsWritten)
{
    WriteFile(Works("taken.qnd"), "someone's work");
    // Each case gives one reason for refusal; change is empty when the path alone decides.
    const struct {
        const char* what;
        std::string workFile;
        std::function<void(ImportedWork&)> change;
    } cases[] = {
        {"an existing work file", Works("taken.qnd"), {}},
        {"outside the works folder", temp / "storm.qnd", {}},
        {"not a .qnd name", Works("storm.txt"), {}},
        {"no chapters", Works("storm.qnd"), [](ImportedWork& w) { w.chapters.clear(); }},
        {"too many chapters", Works("storm.qnd"), [](ImportedWork& w) { w.chapters.resize(256, w.chapters[0]); }},
        {"a format none of the four", Works("storm.qnd"), [](ImportedWork& w) { w.documentFormat = 7; }},
        {"a missing document", Works("storm.qnd"), [](ImportedWork& w) { w.chapters[1].document += ".gone"; }},
        {"a folder for a document", Works("storm.qnd"), [&](ImportedWork& w) { w.chapters[1].document = temp / "cut"; }},
    };
    // After every refused call the whole works tree must match this snapshot and taken.qnd must be
    // unchanged.
    const std::set<std::string> before = Listing(settings.worksPath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportedWork changed = imported;
        if (c.change) c.change(changed);
        // Refusal is signalled by throwing FileError.
        EXPECT_THROW(WriteImportedWork(changed, c.workFile, settings, FixedClock()), FileError);
        EXPECT_EQ(Listing(settings.worksPath), before);
        EXPECT_EQ(ReadFile(Works("taken.qnd")), "someone's work");
    }
}

// A work holds 255 scenes in all: the first ones are entries, in the chapters' order.
TEST_F(ImportedWorkTest, ScenesPastTheWorksLimitStayInTheTextAndAreNamed)
{
    // Chapters hold 0, 200 and 100 scenes: the first 200 fit, then 55 more reach 255, so 45 of
    // chapter three's 100 are left as text.
    imported.chapters[1].scenes.assign(200, "Scene");
    imported.chapters[2].scenes.assign(100, "Later");
    const std::vector<std::string> notes = ImportLimitNotes(imported);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("45 of the 100 scenes"), std::string::npos) << notes[0];
    WriteImportedWork(imported, Works("storm.qnd"), settings, FixedClock());
    _engine work;
    LoadWork(work, Works("storm.qnd"), settings);
    EXPECT_EQ(work.chapters.Item(2)->sceneCount, 200);
    EXPECT_EQ(work.chapters.Item(3)->sceneCount, 55);
    // A work with no chapters yields no notes.
    EXPECT_TRUE(ImportLimitNotes(ImportedWork {}).empty());
}

// Past the limit in many chapters, the notes name the first few and count the rest, so
// that the report stays a few lines long.
TEST_F(ImportedWorkTest, ScenesPastTheLimitInManyChaptersAreSummed)
{
    // Ten chapters of 100: chapters 1 and 2 fill 200, chapter 3 gets 55 (45 past), and chapters 4
    // to 10 are wholly past the limit.
    ImportedWork many;
    for (int i = 1; i <= 10; ++i) {
        ImportedChapter chapter;
        chapter.title = "Chapter " + std::to_string(i);
        chapter.scenes.assign(100, "Scene");
        many.chapters.push_back(std::move(chapter));
    }
    const std::vector<std::string> notes = ImportLimitNotes(many);
    // Three named chapters (3, 4, 5) plus one line summing chapters 6 to 10: 5 chapters, 500
    // scenes.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_NE(notes[0].find("45 of the 100 scenes of the chapter \"Chapter 3\""), std::string::npos) << notes[0];
    EXPECT_NE(notes[2].find("100 of the 100 scenes of the chapter \"Chapter 5\""), std::string::npos) << notes[2];
    EXPECT_NE(notes[3].find("In 5 more chapters, 500 scenes cannot be entries"), std::string::npos) << notes[3];
}

}  // namespace
}  // namespace qn
