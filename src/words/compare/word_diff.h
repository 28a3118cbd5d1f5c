#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// One piece of a text to compare: a word with its characters as the text has them,
// punctuation attached, or a run of punctuation alone ("#", "* * *"'s stars, "—"); and its
// emphasis. The same characters with other emphasis are another piece, so a word made
// italic shows as a change of its own. Only pieces that are words by the word rule
// (CountWords) are counted as words; the others are compared all the same. Its characters
// are where it says in the characters of its DiffText.
struct DiffWord {
    enum Emphasis : std::uint8_t { kItalic = 1, kBold = 2, kUnderline = 4 };

    // The most bytes a piece may have.
    static constexpr std::uint32_t kMostBytes = (1u << 28) - 1;

    std::uint32_t start = 0;     // its first byte in DiffText::characters
    std::uint32_t size : 28 = 0;  // in bytes
    std::uint32_t emphasis : 3 = 0;
    // Written right after the piece before it, without white space between ("word—word").
    // How pieces are spaced is not compared.
    std::uint32_t joined : 1 = 0;
};

// A text to compare: its paragraphs, each as its pieces, and the pieces' characters in
// one string (the text as it was read, or the pieces one after another). A piece costs
// eight bytes besides its characters, so a text of a million words takes about 14 MB.
struct DiffText {
    std::string characters;
    std::vector<DiffWord> words;                // every paragraph's pieces, in order
    std::vector<std::uint32_t> paragraphStarts;  // each paragraph's first piece in `words`

    // Begins a paragraph, which the pieces added after it go into.
    void StartParagraph() { paragraphStarts.push_back(static_cast<std::uint32_t>(words.size())); }
    // Adds a piece to the last paragraph begun: no white space or dash inside it, where the
    // word rule parts words (a piece is one word or none). Throws std::length_error past 4 GB of
    // characters or pieces, or a piece of more than DiffWord::kMostBytes.
    void Add(std::string_view piece, std::uint8_t emphasis, bool joined = false);

    std::size_t ParagraphCount() const { return paragraphStarts.size(); }
    std::span<const DiffWord> Paragraph(std::size_t index) const
    {
        const std::size_t end = index + 1 < paragraphStarts.size() ? paragraphStarts[index + 1] : words.size();
        return {words.data() + paragraphStarts[index], end - paragraphStarts[index]};
    }
    std::string_view Text(const DiffWord& word) const { return {characters.data() + word.start, word.size}; }

    // The same paragraphs with the same pieces: characters and emphasis alike.
    friend bool operator==(const DiffText& a, const DiffText& b);
};

// Words next to each other in a paragraph that changed alike: `count` of the old
// paragraph's pieces from `first` (deleted), or of the new one's (same, inserted).
struct WordRun {
    enum class Op : std::uint8_t { kSame, kInsert, kDelete };
    Op op = Op::kSame;
    int first = 0;
    int count = 0;
    friend bool operator==(const WordRun&, const WordRun&) = default;
};

// One piece of a paragraph as the diff shows it: same ones and inserted ones from the new
// text, deleted ones from the old.
struct ShownWord {
    WordRun::Op op;
    std::string_view text;
    std::uint8_t emphasis;
    bool joined;
};

struct ParagraphChange {
    enum class Op {
        kSame,      // in both texts alike
        kChanged,   // a paragraph of the old text rewritten: its runs say how
        kInserted,  // only in the new text
        kDeleted,   // only in the old text
        kMoved,     // in another place among the paragraphs around it; its runs say how it
                    // changed, if it did
    };
    Op op = Op::kSame;
    int oldIndex = -1;  // from 0; -1 for an inserted paragraph
    int newIndex = -1;  // from 0; -1 for a deleted one
    // Its words: runs [firstRun, firstRun + runCount) of TextDiff::runs.
    std::uint32_t firstRun = 0;
    std::uint32_t runCount = 0;
};

// The differences between two texts, paragraph by paragraph in the order of the new text;
// a deleted paragraph stands where it stood among them. It keeps both texts, which its
// runs point into, so that no word is held twice.
struct TextDiff {
    DiffText oldText;
    DiffText newText;
    std::vector<ParagraphChange> paragraphs;
    std::vector<WordRun> runs;  // every paragraph's, in order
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

    std::span<const WordRun> Runs(const ParagraphChange& paragraph) const
    {
        return {runs.data() + paragraph.firstRun, paragraph.runCount};
    }
    // Calls visit(const ShownWord&) for each of the paragraph's words, in order.
    template <typename Visit>
    void ForEachWord(const ParagraphChange& paragraph, Visit&& visit) const
    {
        for (const WordRun& run : Runs(paragraph)) {
            const bool old = run.op == WordRun::Op::kDelete;
            const DiffText& text = old ? oldText : newText;
            const std::span<const DiffWord> words =
                text.Paragraph(static_cast<std::size_t>(old ? paragraph.oldIndex : paragraph.newIndex));
            for (int i = run.first; i < run.first + run.count; ++i) {
                const DiffWord& word = words[static_cast<std::size_t>(i)];
                visit(ShownWord{run.op, text.Text(word), static_cast<std::uint8_t>(word.emphasis), word.joined != 0});
            }
        }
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
TextDiff DiffTexts(DiffText oldText, DiffText newText);

}  // namespace qn
