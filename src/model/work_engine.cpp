/*
 * Resets, saves and loads the work held by _engine. NewWork sets each field to the defaults of an
 * unsaved work. FreeWork disposes the lists and also empties storyTimes and aliases, which NewWork
 * leaves as they are. SaveWork and LoadWork hand the engine to the free functions qn::SaveWork and
 * qn::LoadWork.
 */
#include "model/work_engine.h"

#include "model/work_file.h"

namespace qn {

void _engine::NewWork()
{
    chapters = cChapter{};
    characters = cCharacter{};
    ideas = cIdea{};
    locations = cLocation{};
    scenes = cScene{};
    description.clear();
    workName = "newWork";
    editingManagement = true;
    dataFolder = "data_newwork";
    documentFormat = 1;
    importedPicturesCount = 0;
    genres = cGenres{};
    pictures.Clear();
    workFilePath = "newwork.qnd";
    hasFileName = false;
    actualChapter = 0;
    actualChapterId = 0;
}

void _engine::FreeWork()
{
    chapters.DisposeAll();
    characters.DisposeAll();
    ideas.DisposeAll();
    locations.DisposeAll();
    scenes.DisposeAll();
    description.clear();
    pictures.Clear();
    storyTimes = {};
    aliases = {};
}

void _engine::ResetWork()
{
    // FreeWork runs first, so the story times and aliases are emptied before the defaults are set.
    FreeWork();
    NewWork();
    hasFileName = false;
}

void _engine::SaveWork(const std::string& fileName) const
{
    qn::SaveWork(*this, fileName);
}

std::uint8_t _engine::LoadWork(const std::string& fileName, const _qnSettings& settings)
{
    return qn::LoadWork(*this, fileName, settings);
}

}  // namespace qn
