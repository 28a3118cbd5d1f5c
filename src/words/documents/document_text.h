#pragma once

#include "words/documents/document_words.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// A stretch of a paragraph's text with one emphasis.
struct TextRun {
    std::string text;  // UTF-8
    bool italic = false;
    bool bold = false;
    bool underline = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A paragraph: its runs, no two neighbours with the same emphasis, none empty.
//
// A footnote or endnote is a paragraph of its own (a note of several paragraphs is one,
// its paragraphs joined by a space), with `note` telling its kind, right after the
// paragraph that cites it: a paragraph citing notes is followed by them, in the order it
// cites them, and says where in its text (the bytes of its runs one after another) each
// is cited. A note's mark is no text of either.
struct TextParagraph {
    int headingLevel = 0;  // 1 for the top heading level (and a title), 0 for body text
    std::vector<TextRun> runs;
    NoteKind note = NoteKind::kNone;
    // Where the notes that follow are cited, in order: a byte offset into the paragraph's
    // text, at most its length. Empty for a note.
    std::vector<std::uint32_t> noteMarks {};
    friend bool operator==(const TextParagraph&, const TextParagraph&) = default;
};

// The text of a document's body, paragraph by paragraph.
struct DocumentText {
    std::vector<TextParagraph> paragraphs;
    friend bool operator==(const DocumentText&, const DocumentText&) = default;
};

// The text of a document, or why it could not be read.
struct DocumentTextResult {
    std::optional<DocumentText> text;  // none when the document could not be read
    std::string reason;                // why; empty when it was read
};

// The text of a document, read by the same readers as CountDocumentWords, so the same
// text is read, the same refusals given and the same limits kept; and besides them the
// memory the text holds is at most limits.maxTextBytes (see DocumentLimits), else the
// document is refused as larger than that.
//
// What each format gives (see CountDocumentWords for what is text at all):
//  - Paragraphs are the document's own: the w:p of a docx, the text:p and text:h of an
//    odt, the paragraphs an RTF's \par ends (and table cells' ends); a txt's lines
//    (ending at LF, CR LF or CR), or, where its blank lines separate paragraphs of
//    wrapped lines, the blocks of lines between blank lines, each line end in them a
//    space (see JoinTxtBlocks in document_text.cpp for how that is told); the words are
//    the same either way. A paragraph of nothing but white space is left out in every
//    format: the blank lines of a txt and the empty paragraphs a word processor leaves
//    for spacing are no text. A paragraph inside another (a docx text box's) comes before
//    the one holding it, whose text goes on around it; a note comes after it (see
//    TextParagraph).
//  - White space inside a paragraph stays as the document has it; a tab is '\t'. But a
//    line break inside a paragraph (an element, a control word, or a line end in the
//    text) is a space, so that no paragraph holds a line end; and an odt's white space
//    in its XML collapses to one space, and to none at a paragraph's start, as
//    OpenDocument says (its text:s elements are the spaces it means).
//  - Headings and emphasis: see XmlBodyReader (docx, odt) and RtfReader. A txt has
//    neither.
//  - Text is UTF-8; a txt's bytes that are not UTF-8, and an RTF's bytes of a code page
//    without a table, are U+FFFD.
DocumentTextResult ReadDocumentText(DocumentFormat format, std::string_view bytes, const DocumentLimits& limits = {});

// The text of the document file at `path` in the format its extension names, refused for
// the same reasons as CountDocumentFileWords.
DocumentTextResult ReadDocumentFileText(const std::string& path, const DocumentLimits& limits = {});

}  // namespace qn
