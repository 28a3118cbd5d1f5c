#include "import/manuscript_import.h"

#include "import/manuscript_cut.h"
#include "output/whole_work_run.h"
#include "platform/core_text.h"
#include "platform/file_error.h"

#include <filesystem>

namespace qn {

namespace {

// The scenes of a chapter as a part of a longer one: its own, or, when nothing divided it,
// its text as one scene. Its heading's words go to its first scene, which then begins at
// the chapter's first paragraph. None when the chapter holds no words.
std::vector<PlannedScene> ScenesWithin(const PlannedChapter& chapter)
{
    std::vector<PlannedScene> scenes = chapter.scenes;
    if (scenes.empty()) {
        if (chapter.words + chapter.headingWords == 0) return scenes;
        PlannedScene whole;
        whole.start = chapter.begin;
        whole.name = chapter.heading ? chapter.name : chapter.firstWords;
        whole.subHeading = chapter.heading.has_value();
        whole.words = chapter.words + chapter.headingWords;
        scenes.push_back(std::move(whole));
        return scenes;
    }
    scenes.front().start = chapter.begin;
    scenes.front().words += chapter.headingWords;
    return scenes;
}

}  // namespace

bool CanMergeWithNext(const ManuscriptPlan& plan, std::size_t index)
{
    return index + 1 < plan.chapters.size() && plan.chapters[index].source == plan.chapters[index + 1].source;
}

void MergeWithNext(ManuscriptPlan& plan, std::size_t index)
{
    if (!CanMergeWithNext(plan, index)) return;
    PlannedChapter& first = plan.chapters[index];
    const PlannedChapter& next = plan.chapters[index + 1];

    // The first chapter's own text counts as a scene only with words; its heading stays
    // its heading, so only the text after it is the scene.
    std::vector<PlannedScene> scenes;
    if (!first.scenes.empty()) {
        scenes = first.scenes;
    } else if (first.words > 0) {
        PlannedScene own;
        own.start = first.bodyBegin;
        own.name = first.firstWords;
        own.words = first.words;
        scenes.push_back(std::move(own));
    }
    for (PlannedScene& scene : ScenesWithin(next)) scenes.push_back(std::move(scene));

    first.end = next.end;
    first.words += next.headingWords + next.words;
    if (first.words > 0 && first.firstWords.empty()) first.firstWords = next.heading ? next.name : next.firstWords;
    first.scenes = std::move(scenes);
    plan.chapters.erase(plan.chapters.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

ManuscriptImport ImportManuscript(const ManuscriptPlan& plan, const std::string& workFile, const _qnSettings& settings,
                                  const LockWaiting& waiting, const Clock& clock, UserDialogs& dialogs,
                                  std::optional<DocumentFormat> documentFormat)
{
    if (plan.sources.empty() || plan.chapters.empty())
        throw FileError(CoreText("qn::Import", "The manuscript has no chapters to import."));
    WholeWorkRun run(settings, waiting, WholeWorkRun::Staging::kInTemporaryFolder);
    const std::string workName = std::filesystem::path(plan.sources.front().path).stem().string();
    const ImportedWork imported = CutManuscript(plan, workName, run.folder(), {}, kMostImportedChapters, documentFormat);
    ManuscriptImport result;
    result.notes = ImportLimitNotes(imported);
    result.folders = WriteImportedWork(imported, workFile, settings, clock);
    result.chapters = imported.chapters.size();
    result.words = plan.words;
    run.End(dialogs);
    return result;
}

}  // namespace qn
