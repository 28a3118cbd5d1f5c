#pragma once

#include "words/document_text.h"
#include "words/word_diff.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

// A document's text as the word diff compares it: its paragraphs, each as its words by
// the word rule (WordCounter), punctuation attached as in the text, each word with the
// emphasis it has. A word partly in emphasis has that emphasis. Runs of characters
// without a letter or digit ("—", "***") are no words and are not compared, as they are
// not counted. A heading compares as the paragraph it is.
std::vector<DiffParagraph> ComparedText(const DocumentText& text);

// The most words ReadComparedText compares in one document: each is held on its own, and
// more would take the comparison past about 128 MB.
inline constexpr std::int64_t kMostComparedWords = 1'000'000;

// The same for the document file at `path` (ReadDocumentFileText). Throws FileError with
// the reason when the document cannot be read or has more than kMostComparedWords words.
std::vector<DiffParagraph> ReadComparedText(const std::string& path);

}  // namespace qn
