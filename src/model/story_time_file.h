#pragma once

#include "model/story_time.h"
#include "platform/file_error.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace qn {

class _engine;
class _qnSettings;

// The story time of one scene, with the scene's name as it was set: a scene moved or
// removed since leaves a time whose name no longer matches the scene at its place, and
// such a time is never taken for another scene's (StoryTimeOf).
struct SceneStoryTime {
    StoryMoment start;
    std::optional<std::int64_t> duration;  // minutes
    std::string sceneName;
    friend bool operator==(const SceneStoryTime&, const SceneStoryTime&) = default;
};

// A character's birth date (days since 1970-01-01), with the character's name as it was set.
struct CharacterBirth {
    std::int64_t day = 0;
    std::string characterName;
    friend bool operator==(const CharacterBirth&, const CharacterBirth&) = default;
};

// A work's story times, kept in the story time file of its data folder, so that the work
// file stays as it is and backups of the folder carry them.
struct StoryTimes {
    // By the scene's chapter ID and its place among the chapter's scenes (from 1).
    std::map<std::pair<std::uint16_t, std::uint16_t>, SceneStoryTime> scenes;
    // By the character's place in the character list (from 1).
    std::map<std::uint16_t, CharacterBirth> births;
    friend bool operator==(const StoryTimes&, const StoryTimes&) = default;
};

// A story time file that cannot be read as one. It is refused whole, and never written over.
// reason() is the reason alone, without the path and the line.
class DamagedStoryTimeFile : public FileError {
public:
    // "The story time file "<path>" is damaged at line <line>: <reason>"
    DamagedStoryTimeFile(const std::string& path, int line, const std::string& reason);
    int line() const { return line_; }

private:
    int line_;
};

// The story time file's name inside the data folder; work backups carry it under this name.
inline constexpr const char* kStoryTimeFileName = "storytime.txt";

// The data folder's "storytime.txt". Throws FileError, as WorkFolder::Path does, when the
// work's data folder name is not a plain name.
std::string StoryTimeFilePath(const _engine& work, const _qnSettings& settings);

// The story time file, one key=value a line (UTF-8, LF or CRLF, empty lines allowed):
//
//   quillnest-story-time=1
//   scene.3.2=2024-03-01T14:00<TAB>PT2H<TAB>Storm at sea     start, duration or "-", name
//   scene.4.1=day 3 14:00<TAB>-<TAB>The morning after
//   birth.2=1990-02-28<TAB>Eva                               a character's birth date, name
//
// A missing file is a work without story times. A file not exactly of this form (another
// first line, an unknown or repeated key, a chapter ID, scene or character of 0 or over
// 65535, a moment, duration or date that ParseStoryMoment or ParseStoryDuration refuses,
// a line over 400 bytes, a NUL byte, a file over 1 MB) throws DamagedStoryTimeFile; other
// read failures throw FileError.
StoryTimes ReadStoryTimes(const std::string& path);
// Writes the file in the form above through WriteFileAtomically; control characters in a
// name are written as spaces.
void WriteStoryTimes(const std::string& path, const StoryTimes& times);
// A work's story times, from its story time file, as ReadStoryTimes reads them.
StoryTimes ReadStoryTimesOfWork(const _engine& work, const _qnSettings& settings);
// Writes a work's story times to its story time file, first making its data folder as
// WorkFolder::Prepare does when it is not there yet (a work saved for the first time, or
// one whose folder was never made). Returns the file's path. Throws FileError as
// StoryTimeFilePath and WriteStoryTimes do. Every change of story times on disk goes
// through here.
std::string WriteStoryTimesOfWork(const _engine& work, const _qnSettings& settings, const StoryTimes& times);

// A name as the file keeps it: control characters (tabs, line ends) are spaces.
std::string StoryTimeName(std::string_view name);

// The story time of the scene at place `order` of chapter `chapterId` in `work`: none when
// none was set, or when the time was set for a scene of another name that stood there.
const SceneStoryTime* StoryTimeOf(const StoryTimes& times, const _engine& work, std::uint16_t chapterId,
                                  std::uint16_t order);
// The same as a timing: none when there is none.
std::optional<StoryTiming> StoryTimingOf(const StoryTimes& times, const _engine& work, std::uint16_t chapterId,
                                         std::uint16_t order);
// Sets, or with none removes, the story time of the scene at place `order` of chapter
// `chapterId`, named `sceneName`. True when that changed the times.
bool SetStoryTiming(StoryTimes& times, std::uint16_t chapterId, std::uint16_t order, std::string_view sceneName,
                    const std::optional<StoryTiming>& timing);
// The birth date of the character at `position`, on the same terms.
const CharacterBirth* BirthOf(const StoryTimes& times, const _engine& work, std::uint16_t position);

// Sets, or with none removes, the birth date of the character at `position`, named
// `characterName`. True when that changed the times.
bool SetBirth(StoryTimes& times, std::uint16_t position, std::string_view characterName,
              const std::optional<std::int64_t>& day);

// Keeping the times with their scenes and characters as the lists change, so that a
// change made in the program never leaves a time behind at another scene's place.

// Scene `order` of the chapter left it: its time goes, the later scenes' move one place up.
void StoryTimeOfSceneRemoved(StoryTimes& times, std::uint16_t chapterId, std::uint16_t order);
// Scenes `a` and `b` of the chapter changed places.
void StoryTimesOfScenesSwapped(StoryTimes& times, std::uint16_t chapterId, std::uint16_t a, std::uint16_t b);
// Scene `to` of the chapter is a copy of scene `from`: it gets its time.
void StoryTimeOfSceneCopied(StoryTimes& times, std::uint16_t chapterId, std::uint16_t from, std::uint16_t to);
// Every scene of the chapter left it.
void StoryTimesOfChapterRemoved(StoryTimes& times, std::uint16_t chapterId);
// The scene was renamed from `from` to `to`: its time follows it. A time kept for a scene
// of another name is left as it is.
void StoryTimeOfSceneRenamed(StoryTimes& times, std::uint16_t chapterId, std::uint16_t order, std::string_view from,
                             std::string_view to);
// The character at `position` left the list: its birth goes, the later ones' move up.
void BirthOfCharacterRemoved(StoryTimes& times, std::uint16_t position);
// The character at `position` was renamed from `from` to `to`, on the same terms.
void BirthOfCharacterRenamed(StoryTimes& times, std::uint16_t position, std::string_view from, std::string_view to);

}  // namespace qn
