#pragma once

#include "platform/atomic_file.h"
#include "words/documents/document_words.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qn {

// One top-level block of a document's body, in the order of the body:
//  - docx: a child of w:body (a w:p, a w:tbl, a w:sdt…), the final w:sectPr not counted;
//  - odt: a child of office:text (text:p, text:h, text:list, table:table, text:section…),
//    the declarations before the text (text:sequence-decls and their like) not counted;
//  - rtf: what the body holds up to and including a \par or \sect outside any group, and
//    the text after the last of them;
//  - txt: a line, with its line end (LF, CR LF or CR).
struct DocumentBlock {
    // Its text as the document readers read it: its paragraphs (a table's, a list's, the
    // notes it cites) one a line, without a trailing line end.
    std::string text;
    // The paragraph style it names: a docx w:pStyle, an odt text:style-name, an rtf
    // \sN's name in the style sheet. Empty when none.
    std::string style;
    // The heading level the readers give its first heading paragraph (1 the top), 0 when
    // it has none.
    int outlineLevel = 0;
    // The paragraphs it ends outside notes and outside other paragraphs, as the readers
    // tell them: the paragraphs of a table or list block, none for a bookmark alone.
    std::size_t paragraphs = 0;
};

// The blocks [first, end) of a document.
struct BlockRange {
    std::size_t first = 0;
    std::size_t end = 0;
};

// One document to cut from the source: its blocks and the file to write.
struct DocumentPiece {
    BlockRange range;
    std::string path;
};

// A document read for cutting: its bytes, parts and blocks, held in memory. Throws
// FileError naming the file and the reason when it cannot be read, is not a txt, rtf,
// docx or odt (by its extension), or goes beyond `limits`: larger than the file limit, a
// zip whose entries inflate to more than it or that holds too many entries, XML beyond
// the XML limits (size, item size, nesting, entity declarations), RTF nested too deep.
class DocumentCutter {
public:
    explicit DocumentCutter(const std::string& path, const DocumentLimits& limits = {});
    // The same for a document of `format` held in `bytes`; the FileError's text is the
    // reason alone.
    DocumentCutter(DocumentFormat format, std::string bytes, const DocumentLimits& limits = {});
    ~DocumentCutter();
    DocumentCutter(const DocumentCutter&) = delete;
    DocumentCutter& operator=(const DocumentCutter&) = delete;

    DocumentFormat format() const;
    const std::vector<DocumentBlock>& blocks() const;

    // The bytes of a document in the source's format holding the blocks of `range`, the
    // first of them left out when `dropFirst`, with what the source keeps beside its
    // body: a docx its styles, numbering, fonts, settings, theme, headers and footers,
    // final section properties, and of its pictures, links, footnotes and endnotes those
    // the blocks refer to; an odt its styles, automatic styles, meta data, settings and
    // the pictures the blocks or the styles refer to (the manifest naming only those); an
    // rtf its header (font and colour tables, style sheet, document settings); a txt the
    // byte order mark it begins with, if any. Throws std::out_of_range for a range
    // beyond the blocks.
    std::string Piece(BlockRange range, bool dropFirst) const;

    // Writes each piece's document to its path, whole or not at all (see
    // WriteFileAtomically). A path that is the source (also through a link) is refused
    // with FileError, and a range beyond the blocks with std::out_of_range, before
    // anything is written. The source is never written.
    // `durability` as WriteFileAtomically takes it: unsynced for pieces that are copied on.
    void Cut(const std::vector<DocumentPiece>& pieces, bool dropFirst,
             Durability durability = Durability::kSynced) const;

private:
    struct Source;
    std::unique_ptr<Source> source_;

    void List();
};

}  // namespace qn
