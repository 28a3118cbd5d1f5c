#pragma once

#include "model/alias_file.h"
#include "model/picture_list.h"
#include "model/chapter_list.h"
#include "model/character_list.h"
#include "model/genre_catalogue.h"
#include "model/idea_list.h"
#include "model/location_list.h"
#include "model/scene_list.h"
#include "model/story_time_file.h"
#include "model/work_header.h"

#include <cstdint>
#include <string>

namespace qn {

class _qnSettings;

// A work: its header (the WorkHeader fields), its five lists, its genre catalogue and
// picture list, the name of its work file and its actual chapter. The open one belongs to
// the work session (work_session.h), which alone names it and knows whether it is saved.
class _engine : public WorkHeader {
public:
    std::uint16_t importedPicturesCount = 0;  // pictures in the work's "graph" folder
    cChapter chapters;
    cCharacter characters;
    cIdea ideas;
    cLocation locations;
    cScene scenes;
    cGenres genres;
    cGLData pictures;
    std::string workFilePath;  // full path Save writes to
    std::string workFileName;  // its file-name part, shown in Work properties
    // When its scenes happen and when its characters were born: kept in the story time
    // file of the data folder, not in the work file (model/story_time_file.h).
    StoryTimes storyTimes;
    // The other names of its characters and locations, and the writer's choices about
    // where they appear: kept in the aliases file of the data folder (model/alias_file.h).
    WorkAliases aliases;

    // Run-time state, not stored.
    std::uint16_t actualChapter = 0;  // position of the actual chapter; 0 = none
    std::uint16_t actualChapterId = 0;  // its ID, which names its folder
    std::uint16_t actualSnapshot = 0;
    bool hasFileName = false;  // Save writes to workFilePath without asking

    _engine() = default;
    _engine(const _engine&) = delete;
    _engine& operator=(const _engine&) = delete;

    // Sets up a new, empty work named "newWork" with the data folder "data_newwork", txt
    // documents and chapter management on. Author, form, genre, subgenre, short description,
    // the work file name and the editor state keep their values.
    void NewWork();
    // Frees the lists, the description, the pictures' notes, the story times and the aliases; the header
    // strings and the run-time state stay.
    void FreeWork();
    // FreeWork, then NewWork.
    void ResetWork();

    // See work_file.h.
    void SaveWork(const std::string& fileName) const;
    std::uint8_t LoadWork(const std::string& fileName, const _qnSettings& settings);
};

}  // namespace qn
