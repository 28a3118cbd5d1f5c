#pragma once

#include "words/documents/document_words.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qn {

// A paragraph of a manuscript's body as the import sees it.
struct SourceParagraph {
    int headingLevel = 0;    // 1 for the top level; 0 for body text
    bool pageStart = false;  // a page break comes right before it
    // Its words by the program's rule, with those of the notes it cites.
    std::int64_t words = 0;
    // Its text without the notes' (UTF-8), white space as single spaces and none at its
    // ends, at most kMaxKeptText bytes of it: enough for a heading, a separator, a
    // chapter's title line and the first words of a scene.
    std::string text;

    static constexpr std::size_t kMaxKeptText = 1024;
};

// The paragraphs of a manuscript's body, as the document readers find them: the
// paragraph i here is the i-th paragraph a reader ends outside a note (see
// DocumentSink), blank ones included, so that a later step reading the same document
// finds the same paragraph at the same place. A txt's paragraph is a line. A paragraph
// inside another (a text box's in a docx) is part of the one holding it.
//
// The words of all paragraphs are the document's words as CountDocumentWords counts them;
// what little may follow the last paragraph's end (the bytes of an unfinished UTF-8
// sequence at a txt's end) goes with the last paragraph.
//
// Throws FileError naming `path` when the document cannot be read (missing, damaged,
// beyond `limits`, or its paragraphs holding more than limits.maxTextBytes).
std::vector<SourceParagraph> ReadSourceParagraphs(const std::string& path, DocumentFormat format,
                                                  const DocumentLimits& limits = {});

}  // namespace qn
