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
class DamagedStoryTimeFile : public FileError {
public:
    // "The story time file "<path>" is damaged at line <line>: <reason>"
    DamagedStoryTimeFile(const std::string& path, int line, const std::string& reason);
};

// The story time file's name inside the data folder; work backups carry it under this name.
inline constexpr const char* kStoryTimeFileName = "storytime.txt";

// The data folder's "storytime.txt". Throws FileError, as DataFolderPath does, when the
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

// A name as the file keeps it: control characters (tabs, line ends) are spaces.
std::string StoryTimeName(std::string_view name);

// The story time of the scene at place `order` of chapter `chapterId` in `work`: none when
// none was set, or when the time was set for a scene of another name that stood there.
const SceneStoryTime* StoryTimeOf(const StoryTimes& times, const _engine& work, std::uint16_t chapterId,
                                  std::uint16_t order);
// The birth date of the character at `position`, on the same terms.
const CharacterBirth* BirthOf(const StoryTimes& times, const _engine& work, std::uint16_t position);

}  // namespace qn
