#pragma once

#include "platform/output_over_input.h"
#include "words/documents/document_text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

class _engine;
class _qnSettings;

// The kinds of file a manuscript is compiled into.
enum class ManuscriptFormat { kOdt, kDocx, kEpub, kMarkdown, kPdf };

// How a manuscript looks on the page. A book: a readable serif font, the first line of
// each paragraph indented, no space between paragraphs. A standard manuscript: 12-point
// Times, double-spaced, one-inch margins and, from the second page, the header
// "Surname / TITLE / page". Markdown has no layout.
enum class ManuscriptLayout { kBook, kStandard };

// The format a file name's extension names (".odt", ".docx", ".epub", ".md", ".pdf", in
// any case); none for any other.
std::optional<ManuscriptFormat> ManuscriptFormatOfName(std::string_view fileName);
// "odt", "docx", "epub", "md", "pdf".
std::string_view ManuscriptExtension(ManuscriptFormat format);

struct ManuscriptOptions {
    ManuscriptLayout layout = ManuscriptLayout::kBook;
    std::vector<std::uint16_t> chapterIds;  // the chapters to take, by ID; empty: every chapter
    bool titlePage = true;
    bool numberChapters = false;  // headings "Chapter 1: <name>"
    // With numberChapters: a chapter's number is its place in the whole work (chapters 8
    // and 32 of a work compiled alone are "Chapter 8" and "Chapter 32"), not its place
    // among the chapters taken ("Chapter 1" and "Chapter 2").
    bool workChapterNumbers = false;
    // The surname of the standard manuscript's running header; empty: guessed from the
    // author (Surname).
    std::string surname;
    std::string language;          // a language tag ("en", "de-DE"); empty or malformed: the locale's
};

// One block of a chapter's text: a paragraph, a heading inside the chapter, or a break
// between scenes (a paragraph of only a separator in the document: see IsSceneBreakText).
struct ManuscriptBlock {
    bool sceneBreak = false;
    // headingLevel 2 and deeper: the chapter's heading is 1. No level is skipped: a heading
    // is one level below the heading it stands under in the document.
    TextParagraph paragraph;
    // The footnotes and endnotes the paragraph cites, in order (each a paragraph whose
    // `note` says its kind); paragraph.noteMarks says where it cites them.
    std::vector<TextParagraph> notes {};
};

// Calls text() for each stretch of the block's paragraph, cut where it cites a note, and
// note(i) where it cites its note i, in reading order; a note the paragraph gives no
// place for is cited at its end.
void ForEachCitation(const ManuscriptBlock& block, const std::function<void(const TextRun&)>& text,
                     const std::function<void(std::size_t)>& note);

struct ManuscriptChapter {
    std::uint16_t id = 0;
    std::string heading;
    std::vector<ManuscriptBlock> blocks;
    // Whether the chapter opens with its heading; a chapter's own document (its text made
    // into a work's chapter document) has none. The ODT, DOCX, RTF and text writers leave
    // it out when false.
    bool headingShown = true;
};

// The blocks of a chapter whose document holds `text`: a paragraph of only a separator is
// a scene break, a note goes with the paragraph citing it (a note cited by nothing is a
// paragraph of its own), and the document's headings go below the chapter's own, each
// one level below the heading it stands under, so that no level is skipped. Adds the
// text's words to `words`.
std::vector<ManuscriptBlock> ManuscriptBlocks(DocumentText text, std::int64_t& words);

// A chapter whose text could not be taken: it is in the manuscript with its heading only.
struct ManuscriptTrouble {
    std::uint16_t chapterId = 0;
    std::string reason;
};

// A work's text gathered for compiling, in the chapters' order.
struct Manuscript {
    std::string title;
    std::string author;
    std::string surname;   // for the running header; empty: guessed from the author
    std::string genre;     // empty when the work has none
    std::string language;  // a language tag
    std::int64_t words = 0;
    ManuscriptLayout layout = ManuscriptLayout::kBook;
    bool titlePage = true;
    std::vector<ManuscriptChapter> chapters;
    std::vector<ManuscriptTrouble> troubles;
};

// Gathers the latest snapshot of each chapter `options` takes, in the work's order. A
// chapter whose document cannot be read (missing, damaged, of an unknown format, or its
// folder or the whole data folder not there) stops nothing: it keeps its heading and is
// named in `troubles`. A chapter without snapshots (kept without chapter management) has
// no text and is there with its heading only.
// `progress`, when given, is told after each chapter (done, total).
Manuscript GatherManuscript(const _engine& work, const _qnSettings& settings, const ManuscriptOptions& options,
                            const std::function<void(int, int)>& progress = {});

// What GatherManuscript reads for `options`: the work file, the data folder and the
// latest document of each chapter it takes, which an output must never be.
CommandInputs ManuscriptInputs(const _engine& work, const _qnSettings& settings, const ManuscriptOptions& options);

// The word count as manuscripts give it: "about 82,000 words" (to the thousand from
// 10,000 words, to the hundred below; "about 100 words" at the least), or "1 word"
// and "40 words" for a count under a hundred.
std::string AboutWords(std::int64_t words);

// The language of the locale the program runs in (LC_ALL, LC_MESSAGES, LANG) as a
// language tag: "de_DE.UTF-8" is "de-DE"; "en" when none is set or it is C or POSIX.
std::string LocaleLanguage();

// A guess at the author's surname for a running header, which the writer can set instead.
// "Smith, John" is surname first: "Smith" (a suffix after the comma, "King, Jr.", is no
// surname: "Martin Luther King, Jr." is "King"). Otherwise the last word, with the
// particles right before it that belong to it ("da", "de", "del", "della", "der", "di",
// "du", "la", "le", "ten", "ter", "van", "von", "zu" …, in any case) unless a particle is
// the first word, a given name ("Ursula K. Le Guin" is "Le Guin", "Ludwig van Beethoven"
// "van Beethoven", "Van Morrison" "Morrison"). A double surname without a particle
// ("Gabriel García Márquez") cannot be told from a middle name: it is "Márquez".
std::string Surname(std::string_view author);

// `text` in capitals by Unicode's full case mapping for the language (a tag, "de-DE";
// empty: none in particular): "Cien años" is "CIEN AÑOS", "Straße" "STRASSE", and in
// Turkish "istanbul" "İSTANBUL". Bytes that are not UTF-8 stay as they are.
std::string UpperCase(std::string_view text, std::string_view language = {});

// The standard manuscript's running header before the page number: "Surname / TITLE / "
// (a part that is empty is left out).
std::string RunningHeaderText(const Manuscript& manuscript);

}  // namespace qn
