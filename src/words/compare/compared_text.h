#pragma once

#include "words/documents/document_text.h"
#include "words/compare/word_diff.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

// A document's text as the word diff compares it: its paragraphs, each as its pieces
// between white space, punctuation attached as in the text, and each em or en dash a
// piece of its own (the word rule parts words there); each piece with the emphasis it
// has, a piece partly in emphasis having that emphasis. Every piece is compared, also a
// run without a letter or digit ("—", "#"), which is no word and so is not counted as
// one (see DiffWord). A heading compares as the paragraph it is.
DiffText ComparedText(const DocumentText& text);

// The most words ReadComparedText compares in one document: more would take the
// comparison of two such documents past about 64 MB.
inline constexpr std::int64_t kMostComparedWords = 1'000'000;

// The same for the document file at `path` (ReadDocumentFileText). Throws FileError with
// the reason when the document cannot be read or has more than kMostComparedWords words.
DiffText ReadComparedText(const std::string& path);

}  // namespace qn
