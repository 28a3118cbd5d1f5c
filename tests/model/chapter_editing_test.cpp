#include "model/chapter_editing.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "platform/file_error.h"
#include "support/fakes.h"
#include "support/records.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace qn {
namespace {

using Scenes = std::vector<std::pair<int, std::string>>;

// (order, name) of the scenes of the chapter with that ID, in scene-list order.
Scenes ScenesOf(const _engine& work, std::uint16_t chapterId)
{
    Scenes scenes;
    for (const SceneRecord* scene = work.scenes.first(); scene; scene = scene->next.get())
        if (scene->chapterId == chapterId) scenes.emplace_back(scene->order, scene->name.str());
    return scenes;
}

// A work with chapter management whose data folder "d" lies in a temporary works folder,
// with one chapter "Other" (ID 1) and its scene "X".
class ChapterEditingTest : public testing::Test {
protected:
    ChapterEditingTest()
    {
        settings.worksPath = temp / "works";
        settings.dataPath = temp / "data";
        std::filesystem::create_directories(settings.dataPath + "/defaults");
        std::filesystem::create_directories(settings.worksPath + "/d");
        test::WriteFile(settings.dataPath + "/defaults/1.txt", "start\n");
        work.NewWork();
        work.dataFolder = "d";
        work.hasFileName = true;
        test::AddChapter(work, "Other", 1);
        test::AddScene(work, 1, 1, "X");
    }

    // A draft with two scenes given to it through the scene operations.
    std::unique_ptr<ChapterRecord> DraftWithScenes()
    {
        auto draft = NewChapterDraft(work);
        draft->name = "Day";
        draft->shortDescription = "A day";
        draft->description = {"Morning.", "Evening."};
        for (const char* name : {"Dawn", "Dusk"}) {
            auto scene = std::make_unique<SceneRecord>();
            scene->name = name;
            EXPECT_EQ(AddScene(work, *draft, std::move(scene)), AddResult::kAdded);
        }
        return draft;
    }

    test::TempFolder temp;
    _qnSettings settings;
    test::FixedClock clock;
    _engine work;
};

TEST_F(ChapterEditingTest, AnAddedDraftBecomesTheChapterItsScenesNamed)
{
    auto draft = DraftWithScenes();
    ASSERT_EQ(AddChapterFromDraft(work, settings, clock, draft), AddResult::kAdded);

    EXPECT_EQ(draft, nullptr);
    ASSERT_EQ(work.chapters.count(), 2);
    const ChapterRecord& added = *work.chapters.Item(2);
    EXPECT_EQ(added.id, 2);
    EXPECT_EQ(added.name.str(), "Day");
    EXPECT_EQ(added.shortDescription.str(), "A day");
    EXPECT_EQ(added.description, Description({"Morning.", "Evening."}));
    EXPECT_EQ(added.sceneCount, 2);
    EXPECT_EQ(added.snapshotCount, 1);
    EXPECT_EQ(ScenesOf(work, 2), Scenes({{1, "Dawn"}, {2, "Dusk"}}));
    EXPECT_EQ(work.actualChapterId, 2);
    EXPECT_TRUE(std::filesystem::exists(settings.worksPath + "/d/chpt2/snap1.txt"));
}

TEST_F(ChapterEditingTest, AFailedOrRefusedAddKeepsTheDraftAndAddsNothing)
{
    // No data folder and no file name: the chapter folder cannot be made.
    {
        auto draft = DraftWithScenes();
        work.hasFileName = false;
        work.dataFolder = "missing";
        EXPECT_THROW((void)AddChapterFromDraft(work, settings, clock, draft), FileError);
        ASSERT_NE(draft, nullptr);
        EXPECT_EQ(draft->name.str(), "Day");
        EXPECT_EQ(draft->sceneCount, 2);
        EXPECT_EQ(work.chapters.count(), 1);
        EXPECT_EQ(ScenesOf(work, draft->id), Scenes({{1, "Dawn"}, {2, "Dusk"}}));

        // Once the work has its folder the same draft goes in.
        work.dataFolder = "d";
        work.hasFileName = true;
        EXPECT_EQ(AddChapterFromDraft(work, settings, clock, draft), AddResult::kAdded);
        EXPECT_EQ(work.chapters.Item(2)->sceneCount, 2);
    }
    // A full chapter list.
    work.editingManagement = false;
    while (!work.chapters.IsFull()) test::AddChapter(work, "Filler");
    auto draft = NewChapterDraft(work);
    draft->name = "One too many";
    EXPECT_EQ(AddChapterFromDraft(work, settings, clock, draft), AddResult::kListFull);
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->name.str(), "One too many");
}

TEST_F(ChapterEditingTest, DeleteAllScenesEmptiesTheChapterInTheListOrNot)
{
    // A chapter in the list.
    ChapterRecord& listed = test::AddChapter(work, "Listed", 2);
    test::AddScene(work, listed.id, 1, "A");
    test::AddScene(work, listed.id, 2, "B");
    DeleteAllScenes(work, listed);
    EXPECT_EQ(listed.sceneCount, 0);
    EXPECT_EQ(ScenesOf(work, listed.id), Scenes());

    // A draft, whose count no list lookup reaches.
    auto draft = DraftWithScenes();
    DeleteAllScenes(work, *draft);
    EXPECT_EQ(draft->sceneCount, 0);
    EXPECT_EQ(ScenesOf(work, draft->id), Scenes());

    // Other chapters keep theirs.
    EXPECT_EQ(ScenesOf(work, 1), Scenes({{1, "X"}}));
    EXPECT_EQ(work.chapters.Item(1)->sceneCount, 1);
}

TEST_F(ChapterEditingTest, SceneRefusalNamesTheLimitReached)
{
    ChapterRecord& chapter = *work.chapters.Item(1);
    EXPECT_EQ(SceneRefusal(work, chapter), "");

    // A damaged count: the chapter claims every scene it can have.
    chapter.sceneCount = kMaxScenesInChapter;
    EXPECT_EQ(SceneRefusal(work, chapter), "A chapter can hold at most 255 scenes.");

    chapter.sceneCount = 1;
    while (!work.scenes.IsFull()) test::AddScene(work, 9, 1, "elsewhere");
    EXPECT_EQ(SceneRefusal(work, chapter), "A work can hold at most 255 scenes.");
}

}  // namespace
}  // namespace qn
