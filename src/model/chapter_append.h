#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

class Clock;
class _engine;
class _qnSettings;

// New chapters added to a work's end with their folders, all of them or none, whatever
// point a kill comes at.
//
// The chapters are entries in the work file and folders in its data folder, and no single
// step makes both. So before the first folder is placed, the change writes its record,
// "chapter-append.txt" in the data folder, listing the new chapters' IDs, and makes its
// stage, "chapter-append.files" beside it, where the new folders are built. They are then
// moved to their places, and the work file naming the new chapters is the moment the
// change is made: before it, undoing removes the listed folders; after it, only the stage
// and the record are left to remove.
//
// A run that ends between the two leaves the record behind, and the next one that opens
// the work finishes or undoes the change by whether the work file names the chapters
// (RecoverChapterAppend, which RecoverSnapshotChange calls). The listed folders hold only
// copies made for the change: whatever stood under their names before is moved aside
// (WorkFolder::MoveLeftoverChapterFolderAside) before the record is written, so removing
// them never takes anything of the writer's.
//
// Whoever adds chapters this way holds the work's lock and the lock of the user's folder.
class ChapterAppend {
public:
    // Moves leftovers under the new folders' names aside, then writes the record and makes
    // the stage for the chapters `chapterIds`, which `work` (as its file holds it) does not
    // name yet. A record an earlier change left is recovered first. Throws FileError;
    // nothing but the moves aside is done then.
    ChapterAppend(const _engine& work, const _qnSettings& settings, const Clock& clock,
                  std::vector<std::uint16_t> chapterIds);
    // Undoes the change unless Finish was called. When undoing fails the record stays for
    // the next run to recover.
    ~ChapterAppend();
    ChapterAppend(const ChapterAppend&) = delete;
    ChapterAppend& operator=(const ChapterAppend&) = delete;

    // Where the folder of the new chapter `chapterId` is built before MoveFolders.
    std::string StagedFolder(std::uint16_t chapterId) const;
    // What leftovers were moved aside to, one name a leftover.
    const std::vector<std::string>& movedAside() const { return movedAside_; }

    // Moves the staged folders to their places in the data folder. Throws FileError; the
    // destructor then undoes it.
    void MoveFolders();
    // Once the work file names the chapters: removes the stage and the record.
    void Finish();

private:
    std::string dataFolder_;
    std::vector<std::uint16_t> ids_;
    std::vector<std::string> movedAside_;
    bool finished_ = false;
};

// True when an addition of chapters left its record in `work`'s data folder.
bool ChapterAppendPending(const _engine& work, const _qnSettings& settings);

// Finishes or undoes the addition a run left in `work`'s data folder, by the chapters the
// work, as its file holds it, names: all the listed ones, and it is made; none, and their
// folders are removed. Nothing to do without a record. Throws FileError when a folder cannot
// be removed, and when the record cannot be read or the work names some of the chapters and
// not others: it then stays, with its stage, for a person to look at.
void RecoverChapterAppend(const _engine& work, const _qnSettings& settings);

}  // namespace qn
