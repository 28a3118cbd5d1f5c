/*
 * Reshapes a manuscript plan's chapters before import and then runs the import. MergeWithNext and
 * SplitChapter edit plan.chapters in place; each keeps a chapter's words equal to its paragraphs'
 * words less its heading's. Splitting needs a SplitSource from ReadSplitSource, which reads the
 * file again and checks it against the plan, and SplitPlaces and SplitRefusal tell where a split
 * is allowed. ImportManuscript then cuts the plan's chapters into a run's staging folder and
 * publishes them as one work.
 */
#include "import/manuscript_import.h"

#include "import/manuscript_cut.h"
#include "output/document_cutter.h"
#include "output/whole_work_run.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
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
        // A chapter without words adds no scene, so merging in an empty chapter changes only the
        // paragraph range.
        if (chapter.words + chapter.headingWords == 0) return scenes;
        PlannedScene whole;
        whole.start = chapter.begin;
        // A chapter with a heading names its scene after the heading, else after its first words.
        whole.name = chapter.heading ? chapter.name : chapter.firstWords;
        whole.subHeading = chapter.heading.has_value();
        whole.words = chapter.words + chapter.headingWords;
        scenes.push_back(std::move(whole));
        return scenes;
    }
    // The first scene now starts at the heading, so the heading's words join that scene's count,
    // which was counted from bodyBegin.
    scenes.front().start = chapter.begin;
    scenes.front().words += chapter.headingWords;
    return scenes;
}

// The words of paragraphs [begin, end).
std::int64_t WordsOf(const std::vector<SourceParagraph>& paragraphs, std::size_t begin, std::size_t end)
{
    std::int64_t words = 0;
    // Ranges past the end count only existing paragraphs, and begin >= end gives 0.
    for (std::size_t i = begin; i < end && i < paragraphs.size(); ++i) words += paragraphs[i].words;
    return words;
}


// A chapter's scenes left as one undivided scene are none, as the plan reads a chapter.
void DropUndivided(std::vector<PlannedScene>& scenes)
{
    // Matches the plan's own reading, where a single scene without a sub-heading is no division at
    // all.
    if (scenes.size() == 1 && !scenes.front().subHeading) scenes.clear();
}

}  // namespace

bool CanMergeWithNext(const ManuscriptPlan& plan, std::size_t index)
{
    // The bound also refuses any index at or past the last chapter.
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
    // The next chapter's heading becomes text, so its words move into first.words;
    // first.headingWords is unchanged.
    first.words += next.headingWords + next.words;
    // Example: a heading-only first chapter (0 words) merged with one named "Two" takes "Two" as
    // its first words.
    if (first.words > 0 && first.firstWords.empty()) first.firstWords = next.heading ? next.name : next.firstWords;
    first.scenes = std::move(scenes);
    // `next` refers into the vector, so it is read fully before this erase invalidates it.
    plan.chapters.erase(plan.chapters.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

SplitSource ReadSplitSource(const ManuscriptPlan& plan, std::size_t source, const DocumentLimits& limits)
{
    const PlannedSource& planned = plan.sources.at(source);
    SplitSource split;
    split.source = source;
    const std::string changed =
        CoreText("qn::Import", "the file has changed since its chapters were found; choose it again");
    // The parts first, the cutter gone before the paragraphs are read: a long manuscript
    // is held once at a time.
    {
        // This scope frees the whole file and its cutter before the paragraphs are read, so one
        // copy is held at a time.
        const DocumentCutter cutter(ReadFormatOf(planned.format), ReadWholeFile(planned.path, limits.maxFileBytes),
                                    limits);
        split.partStarts.assign(planned.paragraphs, false);
        std::size_t at = 0;
        for (const DocumentBlock& block : cutter.blocks()) {
            // Marks the first paragraph of each part. Example: parts of 1, 3 (a table) and 1
            // paragraphs mark 0, 1 and 4, leaving at = 5.
            if (block.paragraphs > 0 && at < split.partStarts.size()) split.partStarts[at] = true;
            at += block.paragraphs;
        }
        // A different paragraph total means the parts no longer line up with the planned
        // paragraphs.
        if (at != planned.paragraphs) throw FileError::Of("Cannot read", planned.path, changed);
    }
    split.paragraphs = ReadPlannedParagraphs(planned, limits);
    // The count and the total words must both match the plan, or the chapter ranges point at other
    // text.
    if (split.paragraphs.size() != planned.paragraphs ||
        WordsOf(split.paragraphs, 0, split.paragraphs.size()) != planned.words)
        throw FileError::Of("Cannot read", planned.path, changed);
    return split;
}

namespace {

// Why no chapter can begin at `paragraph` of the chapter at `index`, given whether the
// chapter's text before it holds words.
std::string RefusalAt(const ManuscriptPlan& plan, std::size_t index, std::size_t paragraph, const SplitSource& split,
                      bool textBefore)
{
    // The checks run in this order, so the first unmet rule is the one reported.
    if (index >= plan.chapters.size()) return CoreText("qn::Import", "There is no such chapter.");
    const PlannedChapter& chapter = plan.chapters[index];
    if (chapter.source != split.source || split.paragraphs.size() != plan.sources[chapter.source].paragraphs)
        return CoreText("qn::Import", "The chapter's file was not read.");
    // A chapter's first paragraph with words can never begin a new chapter: textBefore is false
    // there.
    if (paragraph <= chapter.bodyBegin || paragraph >= chapter.end || !textBefore)
        return CoreText("qn::Import", "A new chapter begins after the first paragraph of the chapter's text.");
    if (split.paragraphs[paragraph].words == 0)
        return CoreText("qn::Import", "A new chapter begins at a paragraph with words.");
    if (!split.partStarts[paragraph])
        return CoreText("qn::Import", "The paragraph lies inside a table or a list: a new chapter can begin only where "
                                      "the table or list begins.");
    return {};
}

}  // namespace

std::string SplitRefusal(const ManuscriptPlan& plan, std::size_t index, std::size_t paragraph,
                         const SplitSource& split)
{
    // Words are counted from bodyBegin, so the heading alone never counts as text before.
    const bool textBefore = index < plan.chapters.size() && paragraph < split.paragraphs.size() &&
                            WordsOf(split.paragraphs, plan.chapters[index].bodyBegin, paragraph) > 0;
    return RefusalAt(plan, index, paragraph, split, textBefore);
}

std::vector<SplitPlace> SplitPlaces(const ManuscriptPlan& plan, std::size_t index, const SplitSource& split)
{
    std::vector<SplitPlace> places;
    if (index >= plan.chapters.size() || plan.chapters[index].source != split.source) return places;
    const PlannedChapter& chapter = plan.chapters[index];
    bool text = false;  // a paragraph of the chapter's text with words came before
    for (std::size_t i = chapter.bodyBegin; i < chapter.end && i < split.paragraphs.size(); ++i) {
        // The first paragraph with words is skipped; each later one is listed, even when its
        // refusal is not empty.
        if (split.paragraphs[i].words == 0) continue;
        if (text)
            places.push_back({i, FirstWordsOf(split.paragraphs, i, i + 1), RefusalAt(plan, index, i, split, true)});
        text = true;
    }
    return places;
}

void SplitChapter(ManuscriptPlan& plan, std::size_t index, std::size_t paragraph, const SplitSource& split)
{
    // Checked before any change, so a refused split leaves the plan as it was.
    const std::string refusal = SplitRefusal(plan, index, paragraph, split);
    if (!refusal.empty()) throw FileError(refusal);
    const std::vector<SourceParagraph>& paragraphs = split.paragraphs;
    PlannedChapter& first = plan.chapters[index];

    PlannedChapter second;
    second.source = first.source;
    second.begin = paragraph;
    second.end = first.end;
    second.bodyBegin = paragraph;
    // The second chapter has no heading: begin equals bodyBegin and headingWords stays 0.
    second.words = WordsOf(paragraphs, paragraph, first.end);
    second.firstWords = FirstWordsOf(paragraphs, paragraph, first.end);
    second.name = second.firstWords;
    // Example: a 500-word chapter split with 200 words after the paragraph keeps 300, which must
    // equal the words from bodyBegin to the paragraph.
    const std::int64_t keptWords = first.words - second.words;
    // The chapter's words are those of its paragraphs but its heading's; a source read
    // again that does not agree is not split on a guess.
    if (keptWords != WordsOf(paragraphs, first.bodyBegin, paragraph) ||
        WordsOf(paragraphs, first.begin, first.end) != first.words + first.headingWords)
        throw FileError(FillText(CoreText("qn::Import", "The chapter \"%1\" holds other words than when its file "
                                                        "was read; choose the file again."),
                                 {first.name}));

    // The scenes before the paragraph stay; the one holding it is divided there.
    std::vector<PlannedScene> before;
    std::vector<PlannedScene> after;
    for (std::size_t k = 0; k < first.scenes.size(); ++k) {
        const PlannedScene& scene = first.scenes[k];
        // A scene runs to the next scene's start, the last one to the chapter's end.
        const std::size_t end = k + 1 < first.scenes.size() ? first.scenes[k + 1].start : first.end;
        if (scene.start >= paragraph) {
            after.push_back(scene);
        } else if (end <= paragraph) {
            before.push_back(scene);
        } else {
            PlannedScene head = scene;
            // Counting from no earlier than bodyBegin keeps heading words, which keptWords leaves
            // out, out of the head.
            head.words = WordsOf(paragraphs, std::max(scene.start, first.bodyBegin), paragraph);
            // A sub-heading scene keeps its heading as its name; another is renamed because its
            // text now ends at the paragraph.
            if (!head.subHeading) head.name = FirstWordsOf(paragraphs, scene.start, paragraph);
            // A head or tail with no words is dropped rather than kept as an empty scene.
            if (head.words > 0) before.push_back(std::move(head));
            PlannedScene tail;
            tail.start = paragraph;
            tail.words = WordsOf(paragraphs, paragraph, end);
            tail.name = FirstWordsOf(paragraphs, paragraph, end);
            if (tail.words > 0) after.push_back(std::move(tail));
        }
    }
    DropUndivided(before);
    DropUndivided(after);

    // The chapter's name is kept; only its range, words and first words change.
    first.end = paragraph;
    first.words = keptWords;
    first.firstWords = FirstWordsOf(paragraphs, first.bodyBegin, paragraph);
    first.scenes = std::move(before);
    second.scenes = std::move(after);
    // Inserted last because the insert invalidates `first`.
    plan.chapters.insert(plan.chapters.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(second));
}

ManuscriptImport ImportManuscript(const ManuscriptPlan& plan, const std::string& workFile, const _qnSettings& settings,
                                  const LockWaiting& waiting, const Clock& clock, UserDialogs& dialogs,
                                  std::optional<DocumentFormat> documentFormat, const ImportProgress& progress)
{
    // Refused before the run begins, so nothing is held or staged.
    if (plan.sources.empty() || plan.chapters.empty())
        throw FileError(CoreText("qn::Import", "The manuscript has no chapters to import."));
    WholeWorkRun run(settings, waiting, WholeWorkRun::Staging::kInTemporaryFolder);
    // The work is named after the first file's name without its extension.
    const std::string workName = std::filesystem::path(plan.sources.front().path).stem().string();
    const ImportedWork imported =
        CutManuscript(plan, workName, run.folder(), {}, kMostImportedChapters, documentFormat, progress.cut);
    // Called before WriteImportedWork, so a throw here stops the import before the work is
    // written.
    if (progress.publishing) progress.publishing();
    ManuscriptImport result;
    result.notes = ImportLimitNotes(imported);
    result.folders = WriteImportedWork(imported, workFile, settings, clock);
    result.chapters = imported.chapters.size();
    // The plan's total, not a new count: CutManuscript has already checked each document's words
    // against the plan.
    result.words = plan.words;
    // Reached only when everything above succeeded.
    run.End(dialogs);
    return result;
}

}  // namespace qn
