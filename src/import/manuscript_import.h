#pragma once

#include "import/imported_work.h"
#include "import/manuscript_cut.h"
#include "import/manuscript_plan.h"
#include "platform/whole_work_lock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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

// One of a plan's sources read again to split its chapters (ReadSplitSource).
struct SplitSource {
    std::size_t source = 0;  // in ManuscriptPlan::sources
    std::vector<SourceParagraph> paragraphs;  // as the plan read them (ReadPlannedParagraphs)
    // Whether paragraph i begins a top-level part of the document (see DocumentCutter): a
    // chapter's document is cut at those, never inside a table or a list.
    std::vector<bool> partStarts;
};

// Reads the plan's source `source` again. Throws FileError naming the file when it cannot
// be read, or when it no longer holds the paragraphs and words it was planned with.
SplitSource ReadSplitSource(const ManuscriptPlan& plan, std::size_t source, const DocumentLimits& limits = {});

// A paragraph of a chapter that a new chapter could begin at.
struct SplitPlace {
    std::size_t paragraph = 0;  // in its source
    std::string firstWords;     // of that paragraph
    std::string refusal;        // why no chapter can begin there; empty when one can
};

// The paragraphs with words of the chapter at `index` after its first one, each with why a
// chapter cannot begin there (SplitRefusal). `split` is the chapter's source.
std::vector<SplitPlace> SplitPlaces(const ManuscriptPlan& plan, std::size_t index, const SplitSource& split);

// Why the chapter at `index` cannot be split at `paragraph`, or empty when it can: the
// paragraph must hold words and be in the chapter after the first paragraph of its text
// with words (the first part keeps some text), and must begin a part of the document.
std::string SplitRefusal(const ManuscriptPlan& plan, std::size_t index, std::size_t paragraph,
                         const SplitSource& split);

// Makes the chapter at `index` two, the second beginning at `paragraph` of the same
// source: it has no heading, is named by its first words, and takes the paragraphs from
// there to the chapter's end with their words and scenes; a scene that holds the
// paragraph is divided there. Each part whose scenes are left as one undivided scene has
// none, as a chapter the plan reads has none. Throws FileError with SplitRefusal's reason
// when it cannot be split there; the plan is then as it was.
void SplitChapter(ManuscriptPlan& plan, std::size_t index, std::size_t paragraph, const SplitSource& split);

// What an import made.
struct ManuscriptImport {
    std::size_t chapters = 0;
    std::int64_t words = 0;           // the manuscript's, its headings' included
    std::vector<std::string> notes;   // what the work could not keep as entries (ImportLimitNotes)
    ImportedWorkFolders folders;
};

// What an import tells while it runs. Either may throw to stop it, with nothing written.
struct ImportProgress {
    CutProgress cut;  // as each chapter is cut (CutManuscript)
    // Every chapter is cut; the work is written next, and from then on the import runs
    // to its end.
    std::function<void()> publishing;
};

// Makes the new work `workFile` from `plan`, the work named after its first file: holds
// the user's folder as a restore does (WholeWorkRun, waiting as `waiting` says), cuts the
// chapters into the run's own folder (CutManuscript) and publishes the work in one step
// (WriteImportedWork). `dialogs` hears of a run folder that could not be removed at the
// end. Throws FileError (WholeWorkBusy among them) with nothing written; whatever
// `progress` throws leaves nothing written either, the run's folder removed. The
// chapters' documents are of `documentFormat` when given (CutManuscript).
ManuscriptImport ImportManuscript(const ManuscriptPlan& plan, const std::string& workFile, const _qnSettings& settings,
                                  const LockWaiting& waiting, const Clock& clock, UserDialogs& dialogs,
                                  std::optional<DocumentFormat> documentFormat = std::nullopt,
                                  const ImportProgress& progress = {});

}  // namespace qn
