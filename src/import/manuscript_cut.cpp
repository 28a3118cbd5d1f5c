#include "import/manuscript_cut.h"

#include "import/markdown_text.h"
#include "model/work_folder.h"
#include "output/docx_writer.h"
#include "output/document_cutter.h"
#include "output/manuscript.h"
#include "output/odt_writer.h"
#include "output/plain_text_writer.h"
#include "output/rtf_writer.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace qn {

namespace {

// The work's document format (1 txt … 4 odt) a manuscript's source becomes.
std::uint8_t WorkFormatOf(SourceFormat format)
{
    switch (format) {
    case SourceFormat::kTxt:
    case SourceFormat::kMarkdown: return 1;
    case SourceFormat::kRtf: return 2;
    case SourceFormat::kDocx: return 3;
    case SourceFormat::kOdt: return 4;
    }
    return 1;
}


}  // namespace

std::uint8_t ImportedDocumentFormat(const ManuscriptPlan& plan, std::optional<DocumentFormat> chosen)
{
    if (chosen) return static_cast<std::uint8_t>(static_cast<int>(*chosen) + 1);
    std::optional<std::uint8_t> format;
    for (const PlannedSource& source : plan.sources) {
        const std::uint8_t own = WorkFormatOf(source.format);
        if (format && *format != own)
            throw FileError(FillText(CoreText("qn::Import", "The files are of different formats (%1 and %2), and a work "
                                                            "has one: import them into works of their own."),
                                     {DocumentExtension(*format), DocumentExtension(own)}));
        format = own;
    }
    return format.value_or(1);
}

namespace {

// Where the parts of a source begin in its paragraphs: starts[b] is the first paragraph
// of part b, starts[parts] the number of paragraphs.
std::vector<std::size_t> PartStarts(const std::vector<DocumentBlock>& blocks)
{
    std::vector<std::size_t> starts {0};
    for (const DocumentBlock& block : blocks) starts.push_back(starts.back() + block.paragraphs);
    return starts;
}

// The first part whose paragraphs begin at `paragraph`, the parts before it that hold
// none (a bookmark alone) included; none when `paragraph` lies inside a part.
std::optional<std::size_t> PartBeginningAt(const std::vector<std::size_t>& starts, std::size_t paragraph)
{
    const auto at = std::lower_bound(starts.begin(), starts.end() - 1, paragraph);
    if (at == starts.end() - 1 || *at != paragraph) return std::nullopt;
    return static_cast<std::size_t>(at - starts.begin());
}

// The part holding `paragraph`.
std::size_t PartHolding(const std::vector<std::size_t>& starts, std::size_t paragraph)
{
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, paragraph);
    return static_cast<std::size_t>(after - starts.begin()) - 1;
}

std::string CutError(const std::string& path, const std::string& why)
{
    return FillText(CoreText("qn::Import", "Cannot import \"%1\": %2"), {path, why});
}

// Stops the import when the chapter's document does not hold the words the plan gives it.
void CheckWords(const std::string& source, const ImportedChapter& chapter, std::int64_t expected,
                const DocumentLimits& limits)
{
    const WordCount written = CountDocumentFileWords(chapter.document, limits);
    if (!written.known() || *written.words != expected)
        throw FileError(CutError(
            source, FillText(CoreText("qn::Import", "the chapter \"%1\" would hold %2 words where the manuscript has %3"),
                             {chapter.title, written.known() ? std::to_string(*written.words) : written.reason,
                              std::to_string(expected)})));
}


bool IsUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

// The blocks of a piece cut from a source of `format`, read by the document readers as
// compile reads a chapter's document; a piece of Markdown with its headings and emphasis
// (MarkdownDocumentText; `sourceStart`: the piece begins the file). Throws FileError
// naming the source when the piece cannot be read, or is text that is not UTF-8, whose
// characters the readers would replace.
std::vector<ManuscriptBlock> BlocksOfPiece(const std::string& source, DocumentFormat format, const std::string& piece,
                                           const DocumentLimits& limits, bool markdown = false,
                                           bool sourceStart = false)
{
    if (format == DocumentFormat::kTxt && !IsUtf8(piece))
        throw FileError(CutError(source, CoreText("qn::Import", "it is not UTF-8 text, and its characters would be "
                                                                "lost in documents of another format")));
    DocumentTextResult read = ReadDocumentText(format, piece, limits);
    if (!read.text) throw FileError(CutError(source, read.reason));
    if (markdown) read.text = MarkdownDocumentText(piece, *read.text, sourceStart);
    // A form feed or vertical tab (a txt's page break) separates words, but no document of
    // the other formats holds one as text: it is a space there.
    for (TextParagraph& paragraph : read.text->paragraphs)
        for (TextRun& run : paragraph.runs)
            for (char& c : run.text)
                if (c == '\f' || c == '\v') c = ' ';
    std::int64_t words = 0;
    return ManuscriptBlocks(std::move(*read.text), words);
}

// A chapter's document of the work's format `format` (1 txt … 4 odt) holding `blocks`,
// written by the manuscript writers without a heading (compile writes it from the name).
std::string ConvertedDocument(std::uint8_t format, const std::string& workName, std::vector<ManuscriptBlock> blocks)
{
    Manuscript manuscript;
    manuscript.title = workName;
    manuscript.language = LocaleLanguage();
    manuscript.titlePage = false;
    ManuscriptChapter chapter;
    chapter.headingShown = false;
    chapter.blocks = std::move(blocks);
    manuscript.chapters.push_back(std::move(chapter));
    switch (format) {
    case 2: return ManuscriptRtf(manuscript);
    case 3: return ManuscriptDocx(manuscript);
    case 4: return ManuscriptOdt(manuscript);
    default: return ManuscriptPlainText(manuscript);
    }
}

}  // namespace

ImportedWork CutManuscript(const ManuscriptPlan& plan, const std::string& workName, const std::string& folder,
                           const DocumentLimits& limits, std::size_t mostChapters,
                           std::optional<DocumentFormat> documentFormat, const CutProgress& progress)
{
    std::size_t chaptersCut = 0;  // of the plan's
    const auto tell = [&] {
        if (progress) progress(chaptersCut, plan.chapters.size());
    };
    tell();
    if (mostChapters == 0) throw FileError(CoreText("qn::Import", "The work has no room for another chapter."));
    ImportedWork work;
    work.workName = workName;
    work.documentFormat = ImportedDocumentFormat(plan, documentFormat);
    const std::string extension = DocumentExtension(work.documentFormat);
    for (std::size_t s = 0; s < plan.sources.size(); ++s) {
        if (!work.source.empty()) work.source += ", ";
        work.source += std::filesystem::path(plan.sources[s].path).filename().string();
    }

    bool joining = false;           // the last chapter the work has room for takes the rest
    std::int64_t lastExpected = 0;  // the words of the latest chapter's document
    // The blocks of the latest chapter's document when it was converted, none when cut.
    std::optional<std::vector<ManuscriptBlock>> lastBlocks;
    for (std::size_t s = 0; s < plan.sources.size(); ++s) {
        const PlannedSource& source = plan.sources[s];
        const DocumentCutter cutter(ReadFormatOf(source.format), ReadWholeFile(source.path, limits.maxFileBytes), limits);
        // A source of another format than the work's is converted: read into blocks, written
        // by the manuscript writers.
        const bool converted = WorkFormatOf(source.format) != work.documentFormat;
        // Markdown made into documents of another format than txt keeps its headings and
        // emphasis; into txt it stays as written.
        const bool markdown = source.format == SourceFormat::kMarkdown && work.documentFormat != 1;
        const std::vector<std::size_t> starts = PartStarts(cutter.blocks());
        if (starts.back() != source.paragraphs)
            throw FileError(CutError(source.path, FillText(CoreText("qn::Import", "its parts hold %1 paragraphs where "
                                                                                  "%2 were planned"),
                                                           {std::to_string(starts.back()),
                                                            std::to_string(source.paragraphs)})));

        // The source's chapters, each with the part it begins at.
        struct Cut {
            const PlannedChapter* chapter;
            std::size_t first;  // its first part
            std::size_t body;   // its first part after its heading
        };
        std::vector<Cut> cuts;
        for (const PlannedChapter& chapter : plan.chapters) {
            if (chapter.source != s) continue;
            std::size_t first = PartBeginningAt(starts, chapter.begin).value_or(PartHolding(starts, chapter.begin));
            if (!cuts.empty() && first <= cuts.back().first) first = cuts.back().first;
            const std::size_t body = PartBeginningAt(starts, chapter.bodyBegin).value_or(first);
            cuts.push_back({&chapter, first, std::max(body, first)});
        }

        // The chapters of a source that come after the last one the work has room for are
        // joined to it: the source whole added to its document, read into blocks when that
        // one was converted, else as text to a txt.
        if (joining) {
            ImportedChapter& last = work.chapters.back();
            const BlockRange whole {0, cutter.blocks().size()};
            if (lastBlocks) {
                for (ManuscriptBlock& block :
                     BlocksOfPiece(source.path, cutter.format(), cutter.Piece(whole, false), limits, markdown, true))
                    lastBlocks->push_back(std::move(block));
                WriteFileAtomically(last.document, ConvertedDocument(work.documentFormat, workName, *lastBlocks),
                                    Durability::kUnsynced);
            } else if (work.documentFormat != 1) {
                throw FileError(CutError(
                    source.path, FillText(CoreText("qn::Import", "a work holds %1 chapters: the chapters past them are "
                                                                 "joined to the chapter \"%2\", and the files after it "
                                                                 "can be joined to it only as text"),
                                          {std::to_string(kMostImportedChapters), last.title})));
            } else {
                const std::string piece = cutter.Piece(whole, false);
                WriteFileAtomically(
                    last.document,
                    ReadWholeFile(last.document, limits.maxFileBytes) + "\n\n" +
                        (converted ? ConvertedDocument(1, workName,
                                                       BlocksOfPiece(source.path, cutter.format(), piece, limits))
                                   : piece),
                    Durability::kUnsynced);
            }
            for (const Cut& cut : cuts) {
                last.joined.push_back(cut.chapter->name);
                for (const PlannedScene& scene : cut.chapter->scenes) last.scenes.push_back(scene.name);
                lastExpected += cut.chapter->words + cut.chapter->headingWords;
            }
            CheckWords(source.path, last, lastExpected, limits);
            chaptersCut += cuts.size();
            tell();
            continue;
        }

        // Chapters that begin in the same part are one document, under the first's name.
        for (std::size_t c = 0; c < cuts.size();) {
            std::size_t next = c + 1;
            while (next < cuts.size() && cuts[next].first == cuts[c].first) ++next;
            const bool headingLeftOut = next == c + 1 && cuts[c].body != cuts[c].first;
            // The last chapter the work has room for takes the rest of the manuscript.
            const bool last = work.chapters.size() + 1 == mostChapters;
            if (last && (next < cuts.size() || s + 1 < plan.sources.size())) {
                next = cuts.size();
                joining = true;
            }
            const std::size_t end = next < cuts.size() ? cuts[next].first : cutter.blocks().size();
            const BlockRange range {headingLeftOut ? std::min(cuts[c].body, end) : cuts[c].first, end};
            ImportedChapter imported;
            imported.title = cuts[c].chapter->name;
            imported.document = folder + "/" + std::to_string(work.chapters.size() + 1) + "." + extension;
            std::int64_t expected = 0;  // its words as planned
            for (std::size_t k = c; k < next; ++k) {
                const PlannedChapter& chapter = *cuts[k].chapter;
                for (const PlannedScene& scene : chapter.scenes) imported.scenes.push_back(scene.name);
                expected += chapter.words + (k == c && headingLeftOut ? 0 : chapter.headingWords);
                if (k > c && cuts[k].first != cuts[c].first) imported.joined.push_back(chapter.name);
            }
            // The run's own copy, which the work's stage copies and syncs: not synced twice.
            if (converted) {
                lastBlocks = BlocksOfPiece(source.path, cutter.format(), cutter.Piece(range, false), limits, markdown,
                                           range.first == 0);
                WriteFileAtomically(imported.document, ConvertedDocument(work.documentFormat, workName, *lastBlocks),
                                    Durability::kUnsynced);
            } else {
                lastBlocks.reset();
                cutter.Cut({{range, imported.document}}, false, Durability::kUnsynced);
            }
            lastExpected = expected;

            CheckWords(source.path, imported, expected, limits);
            work.chapters.push_back(std::move(imported));
            chaptersCut += next - c;
            tell();
            c = next;
        }
    }
    return work;
}

}  // namespace qn
