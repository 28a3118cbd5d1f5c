#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qn {

class Clock;
class UserDialogs;
class WorkSession;
class _engine;
class _qnSettings;
struct ChapterRecord;

// The numbered snapshots of a chapter: snapshot M is "<M>.<ext>" and "snap<M>.txt" in the
// chapter's folder, M from 1 to the chapter's snapshotCount without gaps; the latest is
// number snapshotCount.
//
// Create, clone and delete act on the open work's actual chapter: the record at position
// actualChapter, whose folder is named by actualChapterId, and do nothing without one.
// Clone and delete also need a valid actual snapshot (1 … snapshotCount): with any other
// number they do nothing, since they would copy or move files outside the numbering.
// Each is one SnapshotChange: its record is written before any file is touched, the files
// change, and the work is saved with the new count at once, since the count belongs in the
// work file. A file that cannot be read, written or moved, or a save that fails, throws
// FileError and leaves the chapter as it was: its files, its count and the actual snapshot.
// A run killed at any point leaves a record by which the next one to open the work finishes
// or undoes the change. A missing source file is not an error: its copy is simply missing
// too. A source that is there but is no regular file (a pipe, a device, a folder, or a
// link to one) is refused at once with FileError, before anything is changed.
//
// The count is in the work file, so a work that was never saved under a name of its own
// is refused (FileError "… save the work first …") before anything is changed.
//
// One that changes nothing saves nothing.

// Gives the chapter's latest snapshot today's date as its last-modified date; its
// creation date and description stay. Throws FileError when snap<N>.txt cannot be read
// or written.
void TouchLatestSnapshot(const _engine& engine, const _qnSettings& settings, const Clock& clock,
                         const ChapterRecord& chapter);

// Adds snapshot N + 1 with the latest text (not the actual snapshot's), the given
// description and today's date for both dates; it becomes the actual snapshot. Returns
// whether a snapshot was added (not without an actual chapter).
bool CreateSnapshot(WorkSession& session, const _qnSettings& settings, const Clock& clock,
                    const std::vector<std::string>& description);

// Adds snapshot N + 1 as a copy of the actual snapshot: its text, description and both
// dates. The clone becomes the actual snapshot. Returns whether a snapshot was added.
bool CloneSnapshot(WorkSession& session, const _qnSettings& settings);

// Why the actual chapter's snapshot cannot be deleted, for the person: a chapter keeps at
// least one snapshot. None when the rule does not stand in the way. The one place of the
// rule; DeleteSnapshot keeps it, and a caller may tell it before anything else.
std::optional<std::string> SnapshotDeletionRefusal(const _engine& work);

// Asks "Really remove snapshot?"; on Yes removes the actual snapshot and moves every later
// one a number down; the latest becomes the actual snapshot. A chapter's only snapshot is
// never removed: FileError with SnapshotDeletionRefusal's reason, before anything is
// asked. Returns whether a snapshot was removed: false also when the question was
// declined, or when the actual snapshot is outside the numbering (then nothing is asked);
// nothing is saved then either. An unnamed work is refused before the question.
bool DeleteSnapshot(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs);

}  // namespace qn
