#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

class Clock;
class WorkSession;
class _qnSettings;

// A manuscript cut into chapters, each chapter's document already written in the work's
// format, ready to become a new work.
struct ImportedChapter {
    std::string title;                // the heading, whole; the chapter's name is cut to fit
    std::string document;             // the path of the chapter's document
    std::vector<std::string> scenes;  // the scenes' names, in order
    // The chapters of the manuscript past the work's limit whose text is in this one's
    // document, by their titles.
    std::vector<std::string> joined;
};

struct ImportedWork {
    std::string workName;
    std::uint8_t documentFormat = 1;  // 1 txt … 4 odt
    std::string source;               // what it was imported from, for each snapshot's description
    std::vector<ImportedChapter> chapters;
};

// The work's limits: at most 255 chapters, and 255 scenes in all its chapters together.
inline constexpr std::size_t kMostImportedChapters = 255;
inline constexpr std::size_t kMostImportedScenes = 255;

// What of `imported` cannot be kept as entries, a sentence each, for the preview and the
// report: the chapters joined to the last one the work has room for, and the scenes past
// the work's limit, counted in the chapters' order after the `scenesBefore` the work
// holds already (their text stays in their chapter's document): named for the first
// three chapters they are in, then counted in one sentence for the chapters after.
// Empty when all fit.
std::vector<std::string> ImportLimitNotes(const ImportedWork& imported, std::size_t scenesBefore = 0);

// Where a new work's data folder went: its name, and the name a folder that had that name
// before was moved to (empty when none was in the way).
struct ImportedWorkFolders {
    std::string dataFolder;
    std::string movedAsideTo;
};

// Makes the work file `workFile`, in the works folder settings.worksPath, and its data
// folder from `imported`, all at once: both are built in a stage beside them and published
// by RestoreSwap, so a failure or a kill leaves no work file, no data folder and no
// chapter folder behind (the next whole-work run clears a killed stage). Each chapter gets
// snapshot 1, a copy of its document, dated today; its name is its title cut to the field,
// the whole title, when cut, the first line of its description. The data folder's name
// comes from the work file's name, as the new-work wizard derives it; a folder of that name
// that is already there is moved aside first (MovedAsideName) and never written into.
//
// Refused with FileError, before anything is written: a work file that exists already,
// one outside the works folder or without a plain ".qnd" name, no chapters or more than
// the work holds, a format none of the four, a document that cannot be read. The caller
// holds the whole-work lock (WholeWorkRun), as a restore does.
ImportedWorkFolders WriteImportedWork(const ImportedWork& imported, const std::string& workFile,
                                      const _qnSettings& settings, const Clock& clock);

// Adds the chapters of `imported` after the chapters of the work open in `session`, read
// from its file, with their folders, all at once (ChapterAppend): the folders are built in
// a stage in the data folder and the work is saved once they are in place, so that a
// failure or a kill leaves the work and its folder as they were or wholly changed (the next
// run that opens the work finishes or undoes it). The chapters take the work's next IDs,
// each with snapshot 1, a copy of its document, named as WriteImportedWork names them;
// their scenes become entries while the work has fewer than kMostImportedScenes. A
// leftover folder under a new chapter's name is moved aside first; the names it went to
// are returned. The work's actual chapter stays.
//
// Refused with FileError, before anything is written: documents of another format than
// the work's, a work without chapter management or without its data folder, no chapters,
// more chapters than the work has room for or IDs left for, a document that cannot be
// read. The caller holds the whole-work lock (WholeWorkRun) and the work's lock (in the
// session), and recovered what a killed run left in the data folder (RecoverSnapshotChange)
// before reading the work.
std::vector<std::string> AppendImportedWork(const ImportedWork& imported, WorkSession& session,
                                            const _qnSettings& settings, const Clock& clock);

}  // namespace qn
