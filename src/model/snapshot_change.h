#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qn {

class WorkSession;
class _engine;
class _qnSettings;

// A change of one chapter's snapshots that a kill at any point cannot leave half-made.
//
// A chapter's snapshots are files in its folder and a count in the work file, and no single
// step changes both. So before the first file is touched, the change writes its record,
// "snapshot-change.txt" in the work's data folder: the chapter, the count before and after,
// and what the change does. Every file that leaves its place goes into the stage beside it,
// "snapshot-change.files", never away. The work file holding the new count is the moment the
// change is made: before it, the change can be undone from the stage; after it, only the stage
// and the record are left to remove.
//
// A run that ends between the two leaves the record behind, and the next one to open the work
// finishes or undoes the change by the count the work file holds (RecoverSnapshotChange). The
// program knows its stage only by that record: a folder of that name without it is left alone.
//
// The three changes, for the snapshot files "<n>.<ext>" and "snap<n>.txt":
//   add n      the new files are written into the stage, then moved to number n;
//              undone: the files numbered n are removed.
//   remove k   the files k … N all move into the stage, a mark says so, and then k+1 … N
//              move back one number down; undone: whatever came back goes into the stage
//              again (only after the mark), and everything returns to its own number.
//   replace    the chapter's folder moves into the stage, and a new folder takes its place;
//              undone: the old folder comes back.
//
// Only one change at a time per work: whoever changes snapshots holds the work's lock and the
// lock of the user's folder (WholeWorkLock).
class SnapshotChange {
public:
    enum class Kind { kAdd, kRemove, kReplace };

    // What the record holds.
    struct Plan {
        Kind kind = Kind::kAdd;
        std::uint16_t chapterId = 0;
        std::uint16_t number = 0;  // add: the new snapshot; remove: the removed one; replace: 0
        std::uint16_t before = 0;  // the chapter's count in the work file now
        std::uint16_t after = 0;   // and once the change is made
    };

    // Writes the record and makes the stage for a change of the chapter with `plan.chapterId`
    // in `work`'s data folder. A record left by an earlier change is recovered first. Throws
    // FileError; nothing is changed then.
    SnapshotChange(const _engine& work, const _qnSettings& settings, const Plan& plan);
    // Undoes the change unless Finish was called. When undoing fails the record stays for the
    // next run to recover.
    ~SnapshotChange();
    SnapshotChange(const SnapshotChange&) = delete;
    SnapshotChange& operator=(const SnapshotChange&) = delete;

    // add: where the new files are to be written before MoveFiles moves them in.
    std::string StagedText() const { return stage_ + "/text"; }
    std::string StagedDescription() const { return stage_ + "/description"; }

    // Moves the files: add puts the staged files in place, remove gathers and renumbers.
    // Throws FileError; the destructor then undoes what was moved.
    void MoveFiles();
    // replace: the chapter folder goes into the stage and `newFolder` takes its place.
    void Replace(const std::string& newFolder);

    // Once the work file holds the new count: removes the stage and the record.
    void Finish();

private:
    std::string dataFolder_;
    std::string chapterFolder_;
    std::string extension_;
    std::string stage_;
    Plan plan_;
    bool finished_ = false;
};

// Makes a change of the open work's actual chapter whose files are in place: its count becomes
// plan.after, its latest snapshot the actual one, and the work is saved (SaveChange). When the
// save fails, the count and the actual snapshot are put back before the FileError goes on, so
// that the change's destructor undoes the files and the chapter is as it was.
void SaveSnapshotCount(WorkSession& session, const SnapshotChange::Plan& plan);

// True when a change, or an addition of chapters (ChapterAppend), left its record in
// `work`'s data folder.
bool SnapshotChangePending(const _engine& work, const _qnSettings& settings);

// Finishes or undoes the change a run left in `work`'s data folder, and an addition of
// chapters (RecoverChapterAppend) before it, by the count of the chapter
// in `work`, which must be as the work file holds it, after RemoveLeftoverTemporaryFiles. A
// work without a record has no change to recover. Throws FileError when a file cannot be moved, and when the record cannot be read or
// its counts are neither the chapter's before nor after: it then stays, with its stage, for a
// person to look at.
void RecoverSnapshotChange(const _engine& work, const _qnSettings& settings);

// Removes the temporary files that killed writes left in `work`'s data folder and in its
// chapter folders (a half-written change record, story times, description), each a file
// "<name>.qn-XXXXXXXX.part" of the atomic writer. A folder is swept only while no run
// writes in it (see TemporaryFileArea), so a temporary file that is being written is never
// taken; the files themselves are never touched. Nothing is reported: a folder that cannot
// be read is passed over. RecoverSnapshotChange does this first.
void RemoveLeftoverTemporaryFiles(const _engine& work, const _qnSettings& settings);

// For a program that has just read `work` and holds its lock alone: the change a killed run
// left half-made is recovered, unless the user's folder is locked, since every run that holds
// it recovers the change itself; temporary files of killed writes are removed in any case
// (RemoveLeftoverTemporaryFiles). Returns why the change could not be recovered; nothing when
// there was none or it is recovered.
std::optional<std::string> RecoverSnapshotChangeOnOpening(const _engine& work, const _qnSettings& settings);

}  // namespace qn
