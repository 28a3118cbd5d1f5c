#pragma once

#include <string>
#include <vector>

namespace qn {

class Clock;
class UserDialogs;
class _engine;
class _qnSettings;
struct ChapterRecord;

// The numbered snapshots of a chapter: snapshot M is "<M>.<ext>" and "snap<M>.txt" in the
// chapter's folder, M from 1 to the chapter's snapshotCount without gaps; the latest is
// number snapshotCount.
//
// Create, clone and delete act on the engine's actual chapter: the record at position
// actualChapter, whose folder is named by actualChapterId, and do nothing without one.
// Clone and delete also need a valid actual snapshot (1 … snapshotCount): with any other
// number they do nothing, since they would copy or move files outside the numbering.
// Each changes the files first and the chapter's count only once the files are in place,
// then saves the work to workFilePath so that the count on disk matches the folder. A
// file that cannot be read, written or moved throws FileError and the count stays as it
// was; a failed save throws FileError after the change is made (the work is then unsaved).
// A missing source file is not an error: its copy is simply missing too.

// Gives the chapter's latest snapshot today's date as its last-modified date; its
// creation date and description stay. Throws FileError when snap<N>.txt cannot be read
// or written.
void TouchLatestSnapshot(const _engine& engine, const _qnSettings& settings, const Clock& clock,
                         const ChapterRecord& chapter);

// Adds snapshot N + 1 with the latest text (not the actual snapshot's), the given
// description and today's date for both dates; it becomes the actual snapshot.
void CreateSnapshot(_engine& engine, const _qnSettings& settings, const Clock& clock,
                    const std::vector<std::string>& description);

// Adds snapshot N + 1 as a copy of the actual snapshot: its text, description and both
// dates. The clone becomes the actual snapshot.
void CloneSnapshot(_engine& engine, const _qnSettings& settings);

// Asks "Really remove snapshot?"; on Yes removes the actual snapshot and moves every later
// one a number down; the latest becomes the actual snapshot. A chapter's only snapshot is
// never removed (nothing changes and nothing is saved). Returns whether a snapshot was
// removed.
bool DeleteSnapshot(_engine& engine, const _qnSettings& settings, UserDialogs& dialogs);

}  // namespace qn
