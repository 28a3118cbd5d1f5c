#pragma once

#include "cli/support/command_support.h"
#include "model/work_folder.h"
#include "model/work_engine.h"
#include "model/work_lock.h"
#include "model/work_session.h"
#include "output/whole_work_run.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qn {

// A whole number from the command line, 1 … 65535 like the chapter IDs and snapshot
// numbers a work can hold; anything else is a UsageError that names `what`.
std::uint16_t NumberOperand(const std::string& text, std::string_view what);

// The work of a snapshot command, opened in a session of its own with the chapter
// CHAPTER-ID as its actual chapter and its latest snapshot as the actual snapshot. The
// snapshot commands change it through the same session operations as the windows, which
// save it when they changed it.
struct SnapshotWork {
    // A command that only reads holds the user's folder shared (OpenSnapshotWorkToRead).
    std::optional<WorkReading> reading;
    // A command that changes the work holds the user's folder while it runs (see
    // BeginSnapshotChange); it is let go after the work's own lock.
    std::optional<WholeWorkRun> wholeWorkRun;
    WorkSession session;
    _qnSettings settings;
    const ChapterRecord* chapter = nullptr;

    const _engine& work() const { return session.work(); }
    WorkFolder DataFolder() const { return WorkFolder(work(), settings); }
    std::string Folder() const { return DataFolder().ChapterFolder(chapter->id); }
    std::string DescriptionFile(int number) const { return DataFolder().SnapshotDescription(chapter->id, number); }
    // The document's name in the chapter's folder.
    std::string Document(int number) const;
};

// Opens WORK.qnd and chooses CHAPTER-ID, the first two operands; fails when the chapter
// is not there, has no folder or has no snapshots. A command that changes the work passes
// the lock it took on the file before (LockForChange); the session holds it until the end.
void OpenSnapshotWork(const Run& run, SnapshotWork& opened, WorkLock lock = {});

// Opens the work for a command that only reads a chapter's snapshots (OpenSnapshotWork),
// holding what a reading command holds (HoldForReading). A snapshot change a killed run
// left half-made is finished or undone first, holding what a command that changes
// snapshots holds (BeginSnapshotChange); temporary files that killed writes left are
// removed in any case (RemoveLeftoverTemporaryFiles).
std::unique_ptr<SnapshotWork> OpenSnapshotWorkToRead(const Run& run);

// What a command that reads WORK.qnd, the first operand, and its data folder holds from
// before it reads the work file to its end: the user's folder's lock shared with other
// readers (WorkReading), waiting for a running backup, restore, completize or snapshot
// change, and a restore a killed run left half-swapped set right first.
void HoldForReading(const Run& run, std::optional<WorkReading>& reading);

// The work of a command that reads it and the texts of its chapters (search, compile,
// info), read holding what HoldForReading holds. A snapshot change a killed run left
// half-made is then finished or undone first, as by OpenSnapshotWorkToRead.
struct WorkToRead {
    std::optional<WorkReading> reading;
    std::optional<WholeWorkRun> wholeWorkRun;  // let go after the work's own lock
    WorkLock lock;
    std::unique_ptr<_engine> work;
    _qnSettings settings;  // the works folder
};
void OpenWorkToRead(const Run& run, WorkToRead& opened);

// The snapshot N of the command line, the third operand, which must be one of the
// chapter's; it becomes the actual snapshot.
std::uint16_t ChooseSnapshot(const Run& run, SnapshotWork& opened);

// A command that changes the work holds its lock from reading it to saving it, so that no
// program that has it open saves an older snapshot count over the new one.
WorkLock LockForChange(const std::string& workFile);

// Opens the work of a command that changes it (OpenSnapshotWork), holding first the lock
// of the user's folder, as backup, restore and completize do, so that none of them packs
// or replaces the chapter while its snapshots change; waiting for it or, with --no-wait,
// failing at once. A restore a killed run left half-swapped is finished or undone first.
// Then it takes the work's lock (LockForChange): always in that order. Once the work is read,
// a snapshot change a killed run left half-made is finished or undone. A user's folder
// that does not exist has no such runs to wait for.
void BeginSnapshotChange(const Run& run, SnapshotWork& opened);

}  // namespace qn
