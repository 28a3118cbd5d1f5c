#pragma once

#include "words/documents/document_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// How a text is searched for.
struct SearchOptions {
    bool matchCase = false;     // else upper and lower case (full Unicode case folding) are the same
    bool wholeWords = false;    // a hit neither starts nor ends inside a word
    bool ignoreAccents = false; // "naive" finds "naïve": combining marks are left out
    bool allSnapshots = false;  // a work search reads every snapshot, not only the latest
};

// Where a hit lies in the text searched: byte offsets into its UTF-8, always at the edges
// of characters, `end` past the hit's last character and past the accents on it.
struct TextHit {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const TextHit&, const TextHit&) = default;
};

// A hit with the words around it, as a list of results shows it: `context` is the text
// from a few words before the hit to a few words after it, its white space (tabs
// included) one space each, at most some 120 bytes of text on either side, "…" where
// the text goes on; the hit is `context`'s bytes
// matchBegin … matchEnd, the same characters as in the text.
struct HitContext {
    std::string context;
    std::size_t matchBegin = 0;
    std::size_t matchEnd = 0;
    std::string Match() const { return context.substr(matchBegin, matchEnd - matchBegin); }
};

// One query, ready to be searched for in any number of texts.
//
// Text and query are compared in canonical decomposition (NFD), so "é" as one character
// and "e" with a combining acute are the same; without ignoreAccents a hit must not leave
// an accent of the text's last matched letter outside it ("cafe" does not find "café").
// With ignoreAccents every combining mark is left out of both. A run of white space of
// any kind (spaces, tabs, no-break spaces) is one space in both. Without matchCase both are
// case folded ("STRASSE" finds "Straße"). Curly quotes and apostrophes, dashes and
// typographic hyphens, and the ellipsis are the straight forms one types (' " - ...)
// in both, with any options: "Naomi's" finds "Naomi’s". A word character is a letter, a digit or a
// combining mark; with wholeWords the characters beside a hit are none.
//
// Hits do not overlap: after one, the search goes on past its end.
class TextSearch {
public:
    TextSearch(std::string_view query, const SearchOptions& options);

    // True when the query is nothing once prepared (empty, or only accents ignored):
    // such a query finds nothing.
    bool Empty() const { return query_.empty(); }

    // The hits in `text` (UTF-8; bytes that are not UTF-8 are searched as U+FFFD), which
    // is less than 2 GiB, as every paragraph and field of a work is.
    std::vector<TextHit> Find(std::string_view text) const;

    const SearchOptions& options() const { return options_; }
    // The query as AppendPreparedForSearch prepares a text with these options.
    const std::string& preparedQuery() const { return preparedQuery_; }

private:
    SearchOptions options_;
    std::u32string query_;
    // For each length of a partial match of the query, the length of the longest proper
    // prefix of the query that ends it (Knuth, Morris and Pratt).
    std::vector<std::size_t> fallback_;
    std::string preparedQuery_;
};

// Appends `text` to `out` as a search with `options` compares it (only matchCase and
// ignoreAccents matter), in UTF-8. A text holds a hit of a query only where its
// prepared form holds the query's preparedQuery(), so a search may pass over every text
// whose prepared form does not without looking at it further.
void AppendPreparedForSearch(std::string_view text, const SearchOptions& options, std::string& out);

// A paragraph's text: its runs joined, so a phrase with an italic word inside is one text.
std::string ParagraphText(const TextParagraph& paragraph);

// The hit `hit` of `text` with up to `words` words on either side of it.
HitContext ContextOf(std::string_view text, const TextHit& hit, int words = 6);

}  // namespace qn
