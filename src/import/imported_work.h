#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

class Clock;
class _qnSettings;

// A manuscript cut into chapters, each chapter's document already written in the work's
// format, ready to become a new work.
struct ImportedChapter {
    std::string title;                // the heading, whole; the chapter's name is cut to fit
    std::string document;             // the path of the chapter's document
    std::vector<std::string> scenes;  // the scenes' names, in order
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

// What of `imported` cannot be kept as entries, one sentence for each chapter it touches,
// for the preview and the report: the scenes past the work's limit, counted in the
// chapters' order (their text stays in their chapter's document). Empty when all fit.
std::vector<std::string> ImportLimitNotes(const ImportedWork& imported);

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

}  // namespace qn
