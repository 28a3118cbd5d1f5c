#pragma once

#include "model/record_chain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qn {

class Clock;
class UserDialogs;
class _engine;
class _qnSettings;
struct ChapterRecord;
struct SceneRecord;

// The rules that keep a work consistent, each in one place. The windows call these and
// show the result; none of them asks a person anything.

// ---- The actual chapter: its position and its ID always name the same chapter.

// Makes the chapter at `position` actual with its latest snapshot as the actual snapshot
// (0 for a chapter without snapshots); outside 1 … count() there is none, and no snapshot.
void SetActualChapter(_engine& work, int position);
// Makes snapshot `number` of the actual chapter actual. False, and nothing changes, without
// an actual chapter or for a number outside 1 … its snapshotCount.
bool SetActualSnapshot(_engine& work, int number);
// The actual chapter, or null when there is none.
const ChapterRecord* ActualChapterRecord(const _engine& work);

// ---- Scenes of a chapter. `chapter` may be a new chapter that is not in the list yet
// (see NewChapterDraft): its scenes carry its ID all the same.

// The largest number of scenes one chapter holds (its scene count is 8 bits).
inline constexpr int kMaxScenesInChapter = 255;

// A record for a chapter about to be added, carrying the ID it will receive.
std::unique_ptr<ChapterRecord> NewChapterDraft(const _engine& work);

// Appends `scene` as the last scene of `chapter` and counts it. Refused (nothing
// changed) when the work or the chapter holds the most scenes it can. The first scene of
// a new chapter first removes scenes left with its ID by a new chapter that was given up.
[[nodiscard]] AddResult AddScene(_engine& work, ChapterRecord& chapter, std::unique_ptr<SceneRecord> scene);
// Appends a copy of the chapter's scene `order` as its last scene.
[[nodiscard]] AddResult DuplicateScene(_engine& work, ChapterRecord& chapter, std::uint16_t order);
// Removes the chapter's scene `order`; the later ones move one place up. False when
// there is no such scene.
bool DeleteScene(_engine& work, ChapterRecord& chapter, std::uint16_t order);
// Removes every scene of the chapter with that ID, and its count when it is in the list.
void DeleteScenesOf(_engine& work, std::uint16_t chapterId);
// Moves scene `order` one place earlier or later; returns its order afterwards.
std::uint16_t MoveScene(_engine& work, const ChapterRecord& chapter, std::uint16_t order, bool up);
// Position in the scene list of the chapter's scene `order`; 0 when there is none.
int ScenePosition(const _engine& work, const ChapterRecord& chapter, std::uint16_t order);

// ---- Chapters. With chapter management each chapter has a folder with snapshot 1.

// Whether chapters can be added: with management the work needs a data folder of its
// own, which a work that has never been named does not have.
bool CanAddChapters(const _engine& work, const _qnSettings& settings);
// Adds `chapter` (from NewChapterDraft) at the end and makes it actual. With management
// its folder is prepared first, so a folder that cannot be written adds no chapter
// (FileError); a named work's missing data folder is made. A chapter without scenes
// takes none left with its ID by a new chapter that was given up. A leftover in the way
// of its folder is moved aside (PrepareChapterFolder); `movedAsideTo`, when given, gets
// the name it was moved to, or empty.
[[nodiscard]] AddResult AddChapter(_engine& work, const _qnSettings& settings, const Clock& clock,
                                   std::unique_ptr<ChapterRecord> chapter, std::string* movedAsideTo = nullptr);
// Appends a copy of the chapter at `position` (new ID, no scenes, one snapshot) and
// prepares its folder, as AddChapter does; the actual chapter stays.
[[nodiscard]] AddResult DuplicateChapter(_engine& work, const _qnSettings& settings, const Clock& clock,
                                         int position, std::string* movedAsideTo = nullptr);
// Removes the chapter at `position` with its scenes and, with management, its folder.
// The actual chapter keeps naming the chapter it named; when that was the removed one,
// the last chapter becomes actual, or none when no chapter is left. False when there
// is no such chapter.
bool RemoveChapter(_engine& work, const _qnSettings& settings, int position);
// Exchanges the chapter with its predecessor or successor; the actual chapter follows
// the chapter it named. Returns the moved chapter's position afterwards.
int MoveChapter(_engine& work, int position, bool up);

// ---- Characters, ideas and locations. Scenes point at characters and locations by
// position: after a removal the later ones move up by one, and a scene that pointed at
// the removed one points at none.
void RemoveCharacter(_engine& work, int position);
void RemoveIdea(_engine& work, int position);
void RemoveLocation(_engine& work, int position);

// ---- Pictures of the work's "graph" folder.

// Reads the work's notes file and counts its imported pictures.
void LoadPictures(_engine& work, const _qnSettings& settings, UserDialogs& dialogs);
// Files in a "graph" folder other than its notes file.
std::uint16_t CountImportedPictures(const std::string& graphFolder);
// Who shows the picture `name`: "Character <name>" and "Location <name>" per entry.
std::vector<std::string> PictureUsers(const _engine& work, const std::string& name);

}  // namespace qn
