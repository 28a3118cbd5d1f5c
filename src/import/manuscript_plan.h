#pragma once

#include "import/source_paragraphs.h"
#include "words/documents/document_words.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// How a manuscript's chapters are found.
enum class ChapterRule {
    kAuto,      // one file: the first of headings, chapter lines and page breaks that
                // finds two chapters, else a lone heading's, else one chapter; several
                // files: one chapter each
    kHeadings,  // heading paragraphs (docx heading styles and outline levels, odt headings,
                // rtf outline levels and heading styles, Markdown's "#" and underlined
                // headings)
    kLines,     // paragraphs that read as chapter titles (see IsChapterLine)
    kPages,     // page breaks
    kFiles,     // each file one chapter
};

// "auto", "headings", "lines", "pages", "files"; none for any other name.
std::optional<ChapterRule> ChapterRuleOfName(std::string_view name);
std::string_view ChapterRuleName(ChapterRule rule);

// The kinds of file a manuscript is read from.
enum class SourceFormat { kTxt, kMarkdown, kRtf, kDocx, kOdt };

// The format a file name's extension names (".txt", ".md", ".markdown", ".rtf", ".docx",
// ".odt", any case); none for any other.
std::optional<SourceFormat> SourceFormatOfName(std::string_view fileName);
// "txt", "md", "rtf", "docx", "odt".
std::string_view SourceFormatName(SourceFormat format);
// The format the program's readers read a source of `format` as: Markdown as text.
DocumentFormat ReadFormatOf(SourceFormat format);

struct ManuscriptPlanOptions {
    ChapterRule rule = ChapterRule::kAuto;
    // The paragraphs that separate scenes, each matching a paragraph of the same text with
    // white space left out of both ("* * *" matches "***"); empty: every separator
    // IsSceneBreakText knows.
    std::vector<std::string> sceneSeparators;
    DocumentLimits limits;
};

// A scene of a chapter: from its first paragraph to the next scene's (or the chapter's
// end). A separator belongs to the scene before it.
struct PlannedScene {
    std::size_t start = 0;    // its first paragraph
    std::string name;         // its sub-heading's text, or its first words
    bool subHeading = false;  // named by a sub-heading, the paragraph `start`
    std::int64_t words = 0;   // of its paragraphs, a sub-heading's included
};

// A chapter: the paragraphs [begin, end) of one source. Its heading (when it has one) is
// the paragraphs [begin, bodyBegin): a heading paragraph, or a Markdown heading and the
// line under it. Paragraphs before the heading that hold no words (blank ones, a
// picture's) are part of it too: then `heading` is after `begin`.
struct PlannedChapter {
    std::string name;  // the heading's text; else the first words, or the file's name
    std::size_t source = 0;  // in ManuscriptPlan::sources
    std::size_t begin = 0;
    std::size_t end = 0;
    std::optional<std::size_t> heading;  // the heading's paragraph; none when it has none
    std::size_t bodyBegin = 0;           // the first paragraph after its heading
    bool frontMatter = false;            // the text before the first chapter
    std::int64_t headingWords = 0;
    std::int64_t words = 0;  // of its paragraphs but its heading's
    std::string firstWords;  // the first words of its text after the heading
    // Empty when nothing divides the chapter (no separator, no sub-heading); else its
    // scenes in order. A part holding no words is no scene: the paragraphs before the
    // first scene, if any, hold none.
    std::vector<PlannedScene> scenes;
};

struct PlannedSource {
    std::string path;
    SourceFormat format = SourceFormat::kTxt;
    ChapterRule rule = ChapterRule::kFiles;  // the rule that found its chapters
    std::size_t paragraphs = 0;
    std::int64_t words = 0;  // its words by the program's rule
};

// Where a manuscript's chapters and scenes begin, with their words, chapter by chapter
// in the order of the files and of their text. Every paragraph of every source is in
// exactly one chapter, so the chapters' words and headings' words add up to the
// sources' words.
struct ManuscriptPlan {
    std::vector<PlannedSource> sources;
    std::vector<PlannedChapter> chapters;
    std::int64_t words = 0;
};

// The plan of the manuscript in `paths`, in that order. Throws FileError naming the file
// when one cannot be read or is of no format a manuscript is read from.
//
// `reading`, when given, is told before each file is read: `file` of `files` (from 0); it
// may throw to stop the reading, and the plan is then not made.
ManuscriptPlan PlanManuscript(const std::vector<std::string>& paths, const ManuscriptPlanOptions& options = {},
                              const std::function<void(std::size_t file, std::size_t files)>& reading = {});

// The paragraphs of `source` as its plan read them (ReadSourceParagraphs): in Markdown, a
// heading's text without its marks, and no text for the lines of code, of the metadata
// block and under a heading, which name nothing (their words stay). Throws FileError as
// PlanManuscript does.
std::vector<SourceParagraph> ReadPlannedParagraphs(const PlannedSource& source, const DocumentLimits& limits = {});

// What a line of Markdown is besides its text.
enum class MarkdownLineKind : std::uint8_t {
    kText,
    kUnderline,  // "===" or "---" under a heading's text
    kCode,       // of a fenced code block or the metadata block: no heading, separator or title
};

// Marks the headings of Markdown `lines` (each a line's text, white space as single spaces
// and none at its ends) as the plan finds them: "# Title" to "###### Title" get their
// level and their text without the marks (and any closing "#"s), a line of text
// underlined by a line of "=" (level 1) or "-" (level 2) its level. Lines between code
// fences ("```") are code, and so is a metadata block at the start between "---" and
// "---" or "...".
std::vector<MarkdownLineKind> MarkMarkdownLines(std::vector<SourceParagraph>& lines);

// The first words of the text of `paragraphs` [begin, end), as a plan names a chapter or a
// scene by them: at most 8 words and 64 bytes, from the paragraphs that hold words.
std::string FirstWordsOf(const std::vector<SourceParagraph>& paragraphs, std::size_t begin, std::size_t end);

}  // namespace qn
