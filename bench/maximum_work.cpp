/*
 * Builds the largest work for the benchmarks: each of 255 rounds adds one chapter, scene,
 * character, idea and location, with 64-byte names and twenty-line descriptions. Each scene is
 * tagged with its round's number, and its chapter counts one scene.
 */
#include "maximum_work.h"

#include "model/work_engine.h"

#include <memory>
#include <string>

namespace qn {

namespace {

Description TwentyLines()
{
    Description lines;
    // Line i is 80 copies of the letter 'a' + i, so the twenty lines run from 'a' to 't' and no
    // two are alike.
    for (int i = 0; i < 20; ++i) lines.push_back(std::string(80, static_cast<char>('a' + i)));
    return lines;
}

}  // namespace

void FillMaximumWork(_engine& work)
{
    const std::string name(64, 'n');
    work.NewWork();
    work.workName = std::string(96, 'w');
    work.description = TwentyLines();
    for (int i = 1; i <= 255; ++i) {
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->name = chapter->shortDescription = name;
        chapter->description = TwentyLines();
        // One matches the single scene added for this chapter in the same round.
        chapter->sceneCount = 1;
        (void)work.chapters.Add(std::move(chapter), true);
        auto scene = std::make_unique<SceneRecord>();
        scene->name = name;
        // The round number runs from 1 to 255, so it always fits the 16-bit field.
        scene->chapterId = static_cast<std::uint16_t>(i);
        scene->order = 1;
        scene->description = TwentyLines();
        (void)work.scenes.Add(std::move(scene));
        auto character = std::make_unique<CharacterRecord>();
        character->name = character->nickname = character->profession = character->shortDescription = name;
        character->picture = std::string(32, 'p');
        character->description = TwentyLines();
        (void)work.characters.Add(std::move(character));
        auto idea = std::make_unique<IdeaRecord>();
        idea->name = name;
        idea->description = TwentyLines();
        (void)work.ideas.Add(std::move(idea));
        auto location = std::make_unique<LocationRecord>();
        location->name = name;
        location->picture = std::string(32, 'p');
        location->description = TwentyLines();
        (void)work.locations.Add(std::move(location));
    }
}

}  // namespace qn
