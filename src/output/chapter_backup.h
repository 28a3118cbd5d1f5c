#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qn {

struct ChapterRecord;
class _engine;
class WorkSession;
class _qnSettings;

// One chapter's folder in one archive file (the folder packer's format), and back. Both
// refuse, with FileError, an ID that names no chapter of the work and a chapter without a
// folder (one made while chapter management was off).

// What a restore is about to do, once the backup is checked and before anything is
// replaced.
struct ChapterRestorePlan {
    std::string chapterName;  // the chapter restored into
    std::uint16_t replacedSnapshots = 0;
    std::uint16_t restoredSnapshots = 0;
};

struct ChapterRestored {
    std::uint16_t snapshots = 0;  // the chapter's count now
    std::string keptAt;           // the archive that holds the folder it replaced
};

// Asked before a restore replaces anything; false leaves everything as it was.
using ConfirmChapterRestore = std::function<bool(const ChapterRestorePlan&)>;

// Packs the folder of the chapter with ID `chapterId` into `archive` (PackChapterFolder),
// which is replaced only once the new archive is complete. Throws FileError.
void BackupChapter(const _engine& work, const _qnSettings& settings, std::uint16_t chapterId,
                   const std::string& archive);

// Packs a chapter's `folder` into `archive` as a restore takes it: every snapshot the
// record counts, with the other files of the folder; a snapshot file numbered past the
// count (which no snapshot of the work is, and restore would refuse) is left out and
// left where it is. A counted document or description that is missing throws FileError
// naming it, and nothing is written. A folder that does not exist packs as an empty one.
void PackChapterFolder(const std::string& folder, const ChapterRecord& chapter, const std::string& extension,
                       const std::string& archive);

// Replaces the folder of the chapter with ID `chapterId` by the content of `archive`, all
// or nothing: the archive is unpacked beside the folder, checked (its snapshot files must
// be a contiguous series 1 … N, each with its description file), `confirm` is asked (none:
// go ahead), the present folder is packed into ChapterKeepFolder under a name of its own,
// and only then is the new folder swapped in. The chapter's snapshot count becomes N at
// once, for a caller that saves the work itself: only RestoreActualChapter, which saves it
// under the change's record, survives a kill between the swap and the save. Returns N and
// where the replaced folder was kept; nothing when `confirm` declined. Anything refused or
// failed throws FileError and leaves the folder and the count as they were. When the chapter is the actual chapter and its actual
// snapshot is beyond N, the actual snapshot becomes N. The restore is staged in the data
// folder, beside the chapter folder, so it needs no whole-work lock.
std::optional<ChapterRestored> RestoreChapter(_engine& work, const _qnSettings& settings, std::uint16_t chapterId,
                                              const std::string& archive, const ConfirmChapterRestore& confirm = {});

// Restores the open work's actual chapter from `archive` with RestoreChapter; its latest
// restored snapshot becomes the actual snapshot, and the work, which holds the new count,
// is saved (SaveChange), as one SnapshotChange: a kill at any point, or a save that fails,
// leaves the chapter folder and the count both old or both new. Nothing is saved when there
// is no actual chapter or the restore was declined; the result is then empty. `restored`
// hears of a restore once it is saved. When the save fails the old folder comes back and
// the copy kept of it stays in the keep folder.
using ChapterRestoredReport = std::function<void(const ChapterRestored&)>;
std::optional<ChapterRestored> RestoreActualChapter(WorkSession& session, const _qnSettings& settings,
                                                    const std::string& archive,
                                                    const ConfirmChapterRestore& confirm = {},
                                                    const ChapterRestoredReport& restored = {});

// Where a restore keeps the chapter folders it replaced: the user's backups folder for
// the work's data folder.
std::string ChapterKeepFolder(const _engine& work, const _qnSettings& settings);

// Removes what killed restores left in `dataFolder`, putting back first a chapter folder
// that an earlier version of the program left in its stage. RestoreChapter calls it first.
void RecoverChapterRestores(const std::string& dataFolder);

}  // namespace qn
