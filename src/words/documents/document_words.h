#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn {

// The number of words in a chapter document, or why it is unknown.
struct WordCount {
    std::optional<std::int64_t> words;  // unknown when the document could not be read
    std::string reason;                 // why the count is unknown; empty when known

    static WordCount Known(std::int64_t words) { return {words, {}}; }
    static WordCount Unknown(std::string reason) { return {std::nullopt, std::move(reason)}; }
    bool known() const { return words.has_value(); }
    friend bool operator==(const WordCount&, const WordCount&) = default;
};

// What a paragraph of a document's text is: body text, or (part of) a note's text.
enum class NoteKind : std::uint8_t { kNone, kFootnote, kEndnote };

// The document formats a chapter's text can have.
enum class DocumentFormat { kTxt, kRtf, kDocx, kOdt };

// The format a file name's extension names ("txt", "rtf", "docx", "odt", any case).
std::optional<DocumentFormat> DocumentFormatOfName(std::string_view fileName);

// Bounds on what reading a document may cost. A document beyond them has an unknown
// count with the bound named in the reason; it is never read further.
struct DocumentLimits {
    std::uint64_t maxFileBytes = 512ull << 20;   // the document file itself
    std::uint64_t maxXmlBytes = 64ull << 20;     // uncompressed XML read from a zip
    std::uint64_t maxXmlItemBytes = 1ull << 20;  // one tag, comment, CDATA section... of that XML
    int maxDepth = 256;                          // XML element or RTF group nesting
    // The memory the text of a document taken whole may hold (see ReadDocumentText):
    // what its strings and vectors reserve, and 64 bytes for each paragraph and run.
    // Searching or compiling a text holds it several times over (its copy kept for
    // searching, the compiled file): 32 MB, a hundred thousand short lines or some ten
    // times the text of the longest novel, keeps every command within 128 MB.
    std::uint64_t maxTextBytes = 32ull << 20;
};

// The words of a document's body as a reader sees it, one format each. The text goes
// through WordCounter, so one rule decides what a word is; the readers are those that
// give ReadDocumentText its text (see document_reader.h).
// The words of footnotes and endnotes are counted with the body's, their marks (the
// numbers that cite them) not; a note's words are never joined to the body's around the
// place that cites it.
//  - txt: the whole file as UTF-8; a leading BOM is ignored.
//  - docx: the w:t text of word/document.xml; w:tab, w:br, w:cr and paragraph ends
//    separate words; w:delText and w:instrText are no text, nor is the mc:Fallback copy
//    of content given twice. The footnotes and endnotes that w:footnoteReference and
//    w:endnoteReference cite are read from word/footnotes.xml and word/endnotes.xml, each
//    once. Headers, footers and comments live in other parts and are not read.
//  - odt: the text of office:body in content.xml; text:s, text:tab, text:line-break and
//    paragraph and heading ends separate words; office:annotation and the deleted text
//    kept in text:tracked-changes are no text. A text:note's text:note-body is a note's
//    text, its text:note-citation is none.
//  - rtf: the text left after control words and groups are removed; \par, \line and \tab
//    separate words; \'hh is a character of the document's code page (\ansicpg, cp1252
//    when absent); \uN is a Unicode character whose \ucN fallback is skipped; \fonttbl,
//    \colortbl, \stylesheet, \info, \pict, headers, footers, field
//    instructions, \deleted text and every {\* ...} group but {\*\footnote ...} are no text; a
//    \footnote group is a note's text (an endnote with \ftnalt).
// docx and odt are read through libzip, and their XML by a scanner of its own or expat
// (see XmlBodyReader), the same either way: at most maxXmlBytes of inflated XML,
// whatever the zip claims; no entity declarations (so no external entities and no
// entity expansion); nesting at most maxDepth deep; no tag (with its attributes), comment,
// processing instruction, CDATA section or document type declaration larger than
// maxXmlItemBytes, nor as much before or after the root element; at most
// XmlBodyWords::kDefaultMaxNodes elements and attributes.
// A damaged document, or one beyond the limits, gives an unknown count with the reason;
// none of them throws.
WordCount CountDocumentWords(DocumentFormat format, std::string_view bytes, const DocumentLimits& limits = {});

// Counts the document file at `path` in the format its extension names. A file that is
// missing, is no regular file (a pipe is never waited for), is larger than the limit or
// has another extension gives an unknown count with the reason. Never throws.
WordCount CountDocumentFileWords(const std::string& path, const DocumentLimits& limits = {});

}  // namespace qn
