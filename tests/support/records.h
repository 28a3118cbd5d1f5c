/*
 * Each builder makes the record on the heap, fills a few fields, moves it into the matching
 * collection of the work and passes the result of Add to Check, which throws std::logic_error for
 * anything but kAdded.
 */
#pragma once

#include "model/work_engine.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace qn::test {

// Builders for a work's records in tests: each adds one record with the fields a test
// usually cares about and returns it; a refusal stops the test.

inline void Check(AddResult result)
{
    if (result != AddResult::kAdded) throw std::logic_error("a test record was refused");
}

inline ChapterRecord& AddChapter(_engine& work, const std::string& name, std::uint8_t sceneCount = 0)
{
    auto chapter = std::make_unique<ChapterRecord>();
    chapter->name = name;
    chapter->sceneCount = sceneCount;
    // The reference is taken before the move, because the unique_ptr is empty afterwards; it is
    // only returned once Check has seen kAdded.
    ChapterRecord& added = *chapter;
    Check(work.chapters.Add(std::move(chapter), true));
    return added;
}

// chapterId and order are stored as given, so the caller picks an ID of a chapter already added,
// e.g. the id field of a record AddChapter returned.
inline SceneRecord& AddScene(_engine& work, std::uint16_t chapterId, std::uint16_t order, const std::string& name)
{
    auto scene = std::make_unique<SceneRecord>();
    scene->chapterId = chapterId;
    scene->order = order;
    scene->name = name;
    SceneRecord& added = *scene;
    Check(work.scenes.Add(std::move(scene)));
    return added;
}

inline CharacterRecord& AddCharacter(_engine& work, const std::string& name, const std::string& picture = "")
{
    auto character = std::make_unique<CharacterRecord>();
    character->name = name;
    character->picture = picture;
    CharacterRecord& added = *character;
    Check(work.characters.Add(std::move(character)));
    return added;
}

inline IdeaRecord& AddIdea(_engine& work, const std::string& name)
{
    auto idea = std::make_unique<IdeaRecord>();
    idea->name = name;
    IdeaRecord& added = *idea;
    Check(work.ideas.Add(std::move(idea)));
    return added;
}

inline LocationRecord& AddLocation(_engine& work, const std::string& name, const std::string& picture = "")
{
    auto location = std::make_unique<LocationRecord>();
    location->name = name;
    location->picture = picture;
    LocationRecord& added = *location;
    Check(work.locations.Add(std::move(location)));
    return added;
}

}  // namespace qn::test
