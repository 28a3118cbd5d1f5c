/*
 * Checks that an _engine gets an empty work in two ways: from NewWork on a fresh engine, and from
 * ResetWork on an engine filled with data. ResetWork must restore the defaults that NewWork sets
 * and empty the chapters, scenes, ideas, pictures and the current chapter. It must still keep the
 * author, short description, form, genre, subgenre and workFileName.
 */
#include "model/work_engine.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

TEST(WorkEngineTest, NewWorkIsEmptyAndSaved)
{
    _engine engine;
    engine.NewWork();
    EXPECT_EQ(engine.workName, "newWork");
    EXPECT_EQ(engine.dataFolder, "data_newwork");
    EXPECT_EQ(engine.documentFormat, 1);
    EXPECT_TRUE(engine.editingManagement);
    EXPECT_EQ(engine.chapters.count(), 0);
    // LastId 0 means the next chapter added takes ID 1.
    EXPECT_EQ(engine.chapters.LastId(), 0);
    EXPECT_EQ(engine.scenes.count(), 0);
    EXPECT_EQ(engine.characters.count(), 0);
    EXPECT_EQ(engine.ideas.count(), 0);
    EXPECT_EQ(engine.locations.count(), 0);
    EXPECT_TRUE(engine.description.empty());
    EXPECT_EQ(engine.workFilePath, "newwork.qnd");
    EXPECT_FALSE(engine.hasFileName);
    // The genre list is filled by NewWork itself, independent of any record.
    EXPECT_EQ(engine.genres.GenreCount(), 11);
}

TEST(WorkEngineTest, ResetWorkEmptiesTheWorkButKeepsHeaderTextsAndEditorState)
{
    _engine engine;
    engine.NewWork();
    engine.author = "Jane Roe";
    engine.shortDescription = "A story";
    engine.workForm = 3;
    engine.genre = 6;
    engine.subgenre = 2;
    engine.workName = "Old";
    engine.dataFolder = "old_data";
    engine.documentFormat = 3;
    engine.description = {"line"};
    ASSERT_EQ(engine.chapters.Add(std::make_unique<ChapterRecord>(), true), AddResult::kAdded);
    ASSERT_EQ(engine.scenes.Add(std::make_unique<SceneRecord>()), AddResult::kAdded);
    ASSERT_EQ(engine.ideas.Add(std::make_unique<IdeaRecord>()), AddResult::kAdded);
    engine.pictures.Add("default1.bmp", "note");
    engine.importedPicturesCount = 4;
    engine.hasFileName = true;
    engine.actualChapter = 1;
    engine.actualChapterId = 1;
    engine.workFileName = "old.qnd";

    engine.ResetWork();

    EXPECT_EQ(engine.workName, "newWork");
    EXPECT_EQ(engine.dataFolder, "data_newwork");
    EXPECT_EQ(engine.documentFormat, 1);
    EXPECT_EQ(engine.chapters.count(), 0);
    // LastId goes back to 0 as well, so chapters added after a reset number from 1 again instead
    // of continuing after the old work's IDs.
    EXPECT_EQ(engine.chapters.LastId(), 0);
    EXPECT_EQ(engine.scenes.count(), 0);
    EXPECT_EQ(engine.ideas.count(), 0);
    EXPECT_TRUE(engine.description.empty());
    EXPECT_EQ(engine.pictures.Count(), 0);
    EXPECT_EQ(engine.importedPicturesCount, 0);
    EXPECT_FALSE(engine.hasFileName);
    EXPECT_EQ(engine.actualChapter, 0);
    EXPECT_EQ(engine.actualChapterId, 0);
    // Left for the Work properties window or the wizard to set.
    EXPECT_EQ(engine.author, "Jane Roe");
    EXPECT_EQ(engine.shortDescription, "A story");
    EXPECT_EQ(engine.workForm, 3);
    EXPECT_EQ(engine.genre, 6);
    EXPECT_EQ(engine.subgenre, 2);
    // workFileName survives the reset even though hasFileName is now false.
    EXPECT_EQ(engine.workFileName, "old.qnd");
}

}  // namespace
}  // namespace qn
