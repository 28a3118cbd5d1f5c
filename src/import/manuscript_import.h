#pragma once

#include "import/imported_work.h"
#include "import/manuscript_plan.h"
#include "platform/whole_work_lock.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qn {

class Clock;
class UserDialogs;
class _qnSettings;

// Whether the chapter at `index` of `plan` can take in the one after it: there is one, and
// it comes from the same file (a chapter's document is cut from one source).
bool CanMergeWithNext(const ManuscriptPlan& plan, std::size_t index);

// Makes the chapter at `index` and the next one chapter, under the first one's name: its
// paragraphs run on to the end of the next one, whose heading stays in the text as the
// start of a scene, and its words take in the next one's, its heading's included. The
// chapters' scenes follow each other; a chapter that had none brings its text as one
// scene, so that the merged chapter's scenes still hold all its words. The plan then cuts
// as if its rule had found one chapter there. Does nothing when !CanMergeWithNext.
void MergeWithNext(ManuscriptPlan& plan, std::size_t index);

// What an import made.
struct ManuscriptImport {
    std::size_t chapters = 0;
    std::int64_t words = 0;           // the manuscript's, its headings' included
    std::vector<std::string> notes;   // what the work could not keep as entries (ImportLimitNotes)
    ImportedWorkFolders folders;
};

// Makes the new work `workFile` from `plan`, the work named after its first file: holds
// the user's folder as a restore does (WholeWorkRun, waiting as `waiting` says), cuts the
// chapters into the run's own folder (CutManuscript) and publishes the work in one step
// (WriteImportedWork). `dialogs` hears of a run folder that could not be removed at the
// end. The chapters' documents are of `documentFormat` when given (CutManuscript).
// Throws FileError (WholeWorkBusy among them) with nothing written.
ManuscriptImport ImportManuscript(const ManuscriptPlan& plan, const std::string& workFile, const _qnSettings& settings,
                                  const LockWaiting& waiting, const Clock& clock, UserDialogs& dialogs,
                                  std::optional<DocumentFormat> documentFormat = std::nullopt);

}  // namespace qn
