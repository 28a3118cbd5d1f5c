#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

// One piece of a text to compare: a word with its characters as the text has them,
// punctuation attached, or a run of punctuation alone ("#", "* * *"'s stars, "—"); and its
// emphasis. The same characters with other emphasis are another piece, so a word made
// italic shows as a change of its own. Only pieces that are words by the word rule
// (CountWords) are counted as words; the others are compared all the same.
struct DiffWord {
    enum Emphasis : std::uint8_t { kItalic = 1, kBold = 2, kUnderline = 4 };

    std::string text;
    std::uint8_t emphasis = 0;
    // Written right after the piece before it, without white space between ("word—word").
    // How pieces are spaced is not compared.
    bool joined = false;
    friend bool operator==(const DiffWord& a, const DiffWord& b)
    {
        return a.text == b.text && a.emphasis == b.emphasis;
    }
};
using DiffParagraph = std::vector<DiffWord>;

struct WordChange {
    enum class Op { kSame, kInsert, kDelete };
    Op op = Op::kSame;
    DiffWord word;
    friend bool operator==(const WordChange&, const WordChange&) = default;
};

struct ParagraphChange {
    enum class Op {
        kSame,      // in both texts alike
        kChanged,   // a paragraph of the old text rewritten: `words` says how
        kInserted,  // only in the new text
        kDeleted,   // only in the old text
        kMoved,     // in another place among the paragraphs around it; `words` says how it
                    // changed, if it did
    };
    Op op = Op::kSame;
    int oldIndex = -1;  // from 0; -1 for an inserted paragraph
    int newIndex = -1;  // from 0; -1 for a deleted one
    std::vector<WordChange> words;
};

// The differences between two texts, paragraph by paragraph in the order of the new text;
// a deleted paragraph stands where it stood among them.
struct TextDiff {
    std::vector<ParagraphChange> paragraphs;
    std::int64_t inserted = 0;   // words
    std::int64_t deleted = 0;    // words
    std::int64_t unchanged = 0;  // words, moved paragraphs' included
    int moved = 0;               // paragraphs
    // Pieces without a letter or digit, which are no words: a scene break, a dash.
    std::int64_t insertedMarks = 0;
    std::int64_t deletedMarks = 0;
    bool Same() const
    {
        return inserted == 0 && deleted == 0 && moved == 0 && insertedMarks == 0 && deletedMarks == 0;
    }
};

// Compares two texts as a writer reads them: paragraphs are matched first (Myers'
// O(ND) difference algorithm in linear space, on whole paragraphs), then the words
// inside the paragraphs that changed (the same algorithm on words); what is found in only
// one of the two sequences compared is set aside first, as it can match nothing, so that
// texts that differ in many scattered places are compared as quickly as texts that differ
// in few. Of the paragraphs only in one text, one that stands whole in the other text is
// shown as moved when the match is unambiguous (its text appears once among the deleted
// and once among the inserted ones); one that stands elsewhere in the other text with at
// least four in five of the longer one's words, in order, is shown as moved with its
// changed words, when no other paragraph matches it as well, the one in its own place
// included. A deleted and an inserted paragraph in the same place are one paragraph
// changed when the words they have in common, in order, are at least half of the shorter
// one's words; paragraphs with nothing in common stay one deleted and one inserted.
// Comparing two paragraphs so different that matching their words would cost more than
// about 50 million steps gives the rest of their old words deleted and of their new ones
// inserted, which is true, only coarse, and keeps a hostile pair of texts from taking
// minutes; each pair of paragraphs has that bound of its own, and all of them together
// four times as much. The search for paragraphs that belong together has a budget of its
// own of 50 million steps.
TextDiff DiffTexts(const std::vector<DiffParagraph>& oldText, const std::vector<DiffParagraph>& newText);

}  // namespace qn
