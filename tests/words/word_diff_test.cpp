#include "words/compare/word_diff.h"

#include "words/compare/compared_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace qn {
namespace {

// A piece of a text to compare as a test writes it, and a paragraph of them.
struct Piece {
    std::string text;
    std::uint8_t emphasis = 0;
    friend bool operator==(const Piece&, const Piece&) = default;
};
using Paragraph = std::vector<Piece>;

DiffText Made(const std::vector<Paragraph>& paragraphs)
{
    DiffText text;
    for (const Paragraph& paragraph : paragraphs) {
        text.StartParagraph();
        for (const Piece& piece : paragraph) text.Add(piece.text, piece.emphasis);
    }
    return text;
}

// A text written the short way: one paragraph a line, words between spaces, and a word
// in asterisks italic ("*word*").
DiffText Text(const std::string& lines)
{
    DiffText text;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        text.StartParagraph();
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            const bool italic = word.size() > 2 && word.front() == '*' && word.back() == '*';
            if (italic) text.Add(word.substr(1, word.size() - 2), DiffWord::kItalic);
            else text.Add(word, 0);
        }
    }
    return text;
}

// The diff written the short way: each paragraph's op and indexes, then its words as
// git's word diff writes them ("[-old-]{+new+}"), emphasis as asterisks.
std::string Shown(const TextDiff& diff)
{
    static const char* const kOps[] = {"same", "changed", "inserted", "deleted", "moved"};
    std::string shown;
    for (const ParagraphChange& paragraph : diff.paragraphs) {
        shown += std::string(kOps[static_cast<int>(paragraph.op)]) + " " + std::to_string(paragraph.oldIndex) + " " +
                 std::to_string(paragraph.newIndex) + ":";
        diff.ForEachWord(paragraph, [&](const ShownWord& change) {
            std::string word(change.text);
            if (change.emphasis & DiffWord::kItalic) word = "*" + word + "*";
            if (change.op == WordRun::Op::kDelete && paragraph.op != ParagraphChange::Op::kDeleted)
                word = "[-" + word + "-]";
            if (change.op == WordRun::Op::kInsert && paragraph.op != ParagraphChange::Op::kInserted)
                word = "{+" + word + "+}";
            shown += (change.joined ? "" : " ") + word;
        });
        shown += "\n";
    }
    return shown;
}

// Each side comes back whole from the diff: the old text from its same and deleted words,
// the new one from its same and inserted words.
void ExpectBothTextsRebuilt(const TextDiff& diff, const DiffText& older, const DiffText& newer)
{
    std::vector<Paragraph> oldSide(older.ParagraphCount()), newSide(newer.ParagraphCount());
    for (const ParagraphChange& paragraph : diff.paragraphs)
        diff.ForEachWord(paragraph, [&](const ShownWord& change) {
            const Piece piece{std::string(change.text), change.emphasis};
            if (change.op != WordRun::Op::kInsert && paragraph.oldIndex >= 0)
                oldSide[static_cast<std::size_t>(paragraph.oldIndex)].push_back(piece);
            if (change.op != WordRun::Op::kDelete && paragraph.newIndex >= 0)
                newSide[static_cast<std::size_t>(paragraph.newIndex)].push_back(piece);
        });
    EXPECT_TRUE(Made(oldSide) == older);
    EXPECT_TRUE(Made(newSide) == newer);
}

void ExpectBothTextsRebuilt(const TextDiff& diff, const std::vector<Paragraph>& older,
                            const std::vector<Paragraph>& newer)
{
    ExpectBothTextsRebuilt(diff, Made(older), Made(newer));
}

TEST(WordDiffTest, ParagraphsAreMatchedFirstThenTheirWords)
{
    const struct {
        const char* what;
        std::string older;
        std::string newer;
        std::string shown;
        std::int64_t inserted, deleted, unchanged;
        int moved;
    } cases[] = {
        {"the same text", "The storm came.\nIt passed.", "The storm came.\nIt passed.",
         "same 0 0: The storm came.\nsame 1 1: It passed.\n", 0, 0, 5, 0},
        {"a word replaced", "The cat sat down.", "The dog sat down.", "changed 0 0: The [-cat-] {+dog+} sat down.\n", 1,
         1, 3, 0},
        {"words replaced, the deleted ones first", "rung for evening prayer.", "rung for vespers.",
         "changed 0 0: rung for [-evening-] [-prayer.-] {+vespers.+}\n", 1, 2, 2, 0},
        {"a sentence inserted", "She ran. He fell.", "She ran. Rain fell hard. He fell.",
         "changed 0 0: She ran. {+Rain+} {+fell+} {+hard.+} He fell.\n", 3, 0, 4, 0},
        {"a paragraph deleted", "One two.\nThree four.\nFive six.", "One two.\nFive six.",
         "same 0 0: One two.\ndeleted 1 -1: Three four.\nsame 2 1: Five six.\n", 0, 2, 4, 0},
        {"a paragraph inserted", "One two.", "Zero.\nOne two.", "inserted -1 0: Zero.\nsame 0 1: One two.\n", 1, 0, 2,
         0},
        {"a paragraph moved", "Dawn came.\nThe ship left.\nNight fell.", "The ship left.\nNight fell.\nDawn came.",
         "same 1 0: The ship left.\nsame 2 1: Night fell.\nmoved 0 2: Dawn came.\n", 0, 0, 7, 1},
        {"a word made italic", "a quiet night", "a *quiet* night", "changed 0 0: a [-quiet-] {+*quiet*+} night\n", 1, 1,
         2, 0},
        {"empty against text", "", "Now there is text.", "inserted -1 0: Now there is text.\n", 4, 0, 0, 0},
        {"text against empty", "Gone now.", "", "deleted 0 -1: Gone now.\n", 0, 2, 0, 0},
        // Two alike paragraphs inserted: which one came from the deleted one is not clear.
        {"a move that is not clear", "Echo.\nA.\nB.", "A.\nB.\nEcho.\nEcho.",
         "deleted 0 -1: Echo.\nsame 1 0: A.\nsame 2 1: B.\ninserted -1 2: Echo.\ninserted -1 3: Echo.\n", 2, 1, 2, 0},
        {"a paragraph moved with a word changed", "Dawn came over the grey hills.\nThe ship left.\nNight fell.",
         "The ship left.\nNight fell.\nDawn came over the red hills.",
         "same 1 0: The ship left.\nsame 2 1: Night fell.\nmoved 0 2: Dawn came over the [-grey-] {+red+} hills.\n", 1,
         1, 10, 1},
        {"a paragraph moved with too much changed", "Dawn came on.\nThe ship left.\nNight fell.",
         "The ship left.\nNight fell.\nDawn came late.",
         "deleted 0 -1: Dawn came on.\nsame 1 0: The ship left.\nsame 2 1: Night fell.\ninserted -1 2: Dawn came "
         "late.\n",
         3, 3, 5, 0},
        {"two paragraphs moved past another, each changed",
         "Dawn came over the grey hills.\nThe ship left the harbour at noon.\nNight fell.",
         "Night fell.\nThe ship left the port at noon.\nDawn came over the red hills.",
         "same 2 0: Night fell.\nmoved 1 1: The ship left the [-harbour-] {+port+} at noon.\nmoved 0 2: Dawn came "
         "over the [-grey-] {+red+} hills.\n",
         2, 2, 13, 2},
        // A paragraph that comes back word for word, rewritten in two places, is not taken
        // for moved from one place to the other.
        {"a refrain rewritten in two places",
         "The bells rang over the town all night.\nMid.\nThe bells rang over the town all night.",
         "The bells tolled over the town all night.\nMid.\nThe bells rang over the city all night.",
         "changed 0 0: The bells [-rang-] {+tolled+} over the town all night.\nsame 1 1: Mid.\nchanged 2 2: The bells "
         "rang over the [-town-] {+city+} all night.\n",
         2, 2, 15, 0},
        {"a paragraph rewritten beside one replaced", "The old mill stood by the river.\nNothing alike here.",
         "The old mill stood by the sea.\nCompletely other words.",
         "changed 0 0: The old mill stood by the [-river.-] {+sea.+}\ndeleted 1 -1: Nothing alike here.\ninserted -1 "
         "1: "
         "Completely other words.\n",
         4, 4, 6, 0},
        // Pieces of up to eight bytes, of eight and of more; the last ones at the very end
        // of one text and amid the other.
        {"a paragraph at one text's end and amid the other", "Intro words.\nShort eightbyt extraordinarily end.",
         "Intro words.\nShort eightbyt extraordinarily end.\nAdded.",
         "same 0 0: Intro words.\nsame 1 1: Short eightbyt extraordinarily end.\ninserted -1 2: Added.\n", 1, 0, 6, 0},
        {"marks, which are no words, and a word in another script", "Once.\n* * *\n\xC3\x89t\xC3\xA9 passa.",
         "Once.\n# # #\n\xC3\x89t\xC3\xA9 vint.",
         "same 0 0: Once.\ndeleted 1 -1: * * *\ninserted -1 1: # # #\nchanged 2 2: \xC3\x89t\xC3\xA9 [-passa.-] "
         "{+vint.+}\n",
         1, 1, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextDiff diff = DiffTexts(Text(c.older), Text(c.newer));
        EXPECT_EQ(Shown(diff), c.shown);
        EXPECT_EQ(diff.inserted, c.inserted);
        EXPECT_EQ(diff.deleted, c.deleted);
        EXPECT_EQ(diff.unchanged, c.unchanged);
        EXPECT_EQ(diff.moved, c.moved);
        EXPECT_EQ(diff.Same(), c.older == c.newer);
        ExpectBothTextsRebuilt(diff, Text(c.older), Text(c.newer));
    }
}

// A document's text, one paragraph a line, each line one run without emphasis.
DocumentText Document(const std::string& lines)
{
    DocumentText text;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        TextParagraph paragraph;
        if (!line.empty()) paragraph.runs.push_back({line});
        text.paragraphs.push_back(std::move(paragraph));
    }
    return text;
}

// The whole text is compared, punctuation and all; only the counts are of words by the
// word rule, so a change of punctuation alone is a change with no word inserted or
// deleted. A small edit inside a paragraph is shown inside it, as git shows it.
TEST(WordDiffTest, DocumentsAreComparedWholeAndCountedByWords)
{
    const struct {
        const char* what;
        std::string older;
        std::string newer;
        std::string shown;
        std::int64_t inserted, deleted, insertedMarks, deletedMarks;
    } cases[] = {
        {"a scene break removed", "It ended.\n#\nIt began.", "It ended.\nIt began.",
         "same 0 0: It ended.\ndeleted 1 -1: #\nsame 2 1: It began.\n", 0, 0, 0, 1},
        {"a scene break written otherwise", "It ended.\n#\nIt began.", "It ended.\n* * *\nIt began.",
         "same 0 0: It ended.\ndeleted 1 -1: #\ninserted -1 1: * * *\nsame 2 2: It began.\n", 0, 0, 3, 1},
        {"a lone mark replaced", "Vraiment ?", "Vraiment !", "changed 0 0: Vraiment [-?-] {+!+}\n", 0, 0, 1, 1},
        {"dashes are kept where they stand", "Exode \u2014 No\u00e9, dit-il\u2014non.",
         "Exode \u2014 No\u00e9, dit-il\u2014oui.",
         "changed 0 0: Exode \u2014 No\u00e9, dit-il\u2014[-non.-]{+oui.+}\n", 1, 1, 0, 0},
        {"a dash added between words", "yes no", "yes\u2014no", "changed 0 0: yes{+\u2014+}no\n", 0, 0, 1, 0},
        {"white space alone is no change", "Exode \u2014 No\u00e9", "Exode\u2014No\u00e9",
         "same 0 0: Exode\u2014No\u00e9\n", 0, 0, 0, 0},
        {"a few words put into a short paragraph", "Except last night.", "Except, of course, last night.",
         "changed 0 0: [-Except-] {+Except,+} {+of+} {+course,+} last night.\n", 3, 1, 0, 0},
        {"one word of a short paragraph replaced", "He ran home.\nShe slept.", "He ran home.\nShe woke.",
         "same 0 0: He ran home.\nchanged 1 1: She [-slept.-] {+woke.+}\n", 1, 1, 0, 0},
        {"a paragraph cut short", "The rain fell on the roofs of the old town all night long.",
         "The rain fell all night.", "changed 0 0: The rain fell [-on-] [-the-] [-roofs-] [-of-] [-the-] [-old-] "
         "[-town-] all [-night-] [-long.-] {+night.+}\n", 1, 9, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DiffText older = ComparedText(Document(c.older));
        const DiffText newer = ComparedText(Document(c.newer));
        const TextDiff diff = DiffTexts(older, newer);
        EXPECT_EQ(Shown(diff), c.shown);
        EXPECT_EQ(diff.inserted, c.inserted);
        EXPECT_EQ(diff.deleted, c.deleted);
        EXPECT_EQ(diff.insertedMarks, c.insertedMarks);
        EXPECT_EQ(diff.deletedMarks, c.deletedMarks);
        EXPECT_EQ(diff.Same(), c.insertedMarks + c.deletedMarks + c.inserted + c.deleted == 0);
        ExpectBothTextsRebuilt(diff, older, newer);
    }
}

// A piece goes on from one run into the next and has every emphasis of its parts; white
// space and dashes end it in any run, and a piece that follows another with nothing
// between is written joined to it ("+" before it here, its emphasis after a slash).
TEST(WordDiffTest, PiecesGoOnAcrossRuns)
{
    const auto run = [](std::string text, bool italic, bool bold = false) {
        TextRun made{std::move(text)};
        made.italic = italic;
        made.bold = bold;
        return made;
    };
    const struct {
        const char* what;
        std::vector<TextRun> runs;
        std::string pieces;
    } cases[] = {
        {"a word partly italic", {run("a wor", false), run("d was", true)}, "a word/i was/i"},
        {"white space at a run's end", {run("one ", true), run("two", false)}, "one/i two"},
        {"a dash of its own run", {run("yes", false), run("\u2014", false, true), run("no", false)},
         "yes +\u2014/b +no"},
        {"a dash inside a run", {run("dit-il\u2014non", false)}, "dit-il +\u2014 +non"},
        {"a dash after white space", {run("a \u2014", false), run("non", true)}, "a \u2014 +non/i"},
        {"other white space", {run("one\u2003two\u00a0three", false)}, "one two three"},
        {"letters beyond ASCII", {run("No\u00e9l ", false), run("\u00e9t\u00e9", true), run("s", false)},
         "No\u00e9l \u00e9t\u00e9s/i"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentText document;
        document.paragraphs.push_back({0, c.runs});
        const DiffText text = ComparedText(document);
        std::string pieces;
        for (const DiffWord& word : text.words) {
            if (!pieces.empty()) pieces += word.joined ? " +" : " ";
            pieces += text.Text(word);
            if (word.emphasis != 0) pieces += (word.emphasis & DiffWord::kItalic) ? "/i" : "/b";
        }
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(text.ParagraphCount(), 1u);
    }
}

// Words compared one by one find the fewest changes, however many there are.
TEST(WordDiffTest, ManyScatteredChangesAreEachFound)
{
    Paragraph older, newer;
    for (int i = 0; i < 5000; ++i) {
        older.push_back({"w" + std::to_string(i), 0});
        if (i % 100 == 50) newer.push_back({"changed" + std::to_string(i), 0});
        else newer.push_back({"w" + std::to_string(i), 0});
        if (i % 700 == 3) newer.push_back({"added" + std::to_string(i), 0});
    }
    const TextDiff diff = DiffTexts(Made({older}), Made({newer}));
    ExpectBothTextsRebuilt(diff, {older}, {newer});
    EXPECT_EQ(diff.deleted, 50);
    EXPECT_EQ(diff.inserted, 50 + 8);
    EXPECT_EQ(diff.unchanged, 4950);
}

// A paragraph turned back to front has one word in common in each place; finding that
// would cost the algorithm the product of the lengths, so past its budget it gives the
// coarse but true answer.
TEST(WordDiffTest, AParagraphTurnedBackToFrontIsComparedCoarselyButTruly)
{
    Paragraph older;
    for (int i = 0; i < 200000; ++i) older.push_back({"w" + std::to_string(i), 0});
    const Paragraph newer(older.rbegin(), older.rend());
    const TextDiff diff = DiffTexts(Made({older}), Made({newer}));
    EXPECT_EQ(diff.deleted + diff.unchanged, 200000);
    EXPECT_EQ(diff.inserted + diff.unchanged, 200000);
    ExpectBothTextsRebuilt(diff, {older}, {newer});
}

// A long text written as people write: paragraphs of a few to a hundred and fifty words,
// the words of a vocabulary drawn as often as a language uses them (the second most common
// half as often as the first, and so on), with refrains that come back word for word.
std::vector<Paragraph> LongText(std::mt19937& random, int words)
{
    std::vector<std::string> vocabulary;
    std::vector<double> weights;
    for (int i = 0; i < 5000; ++i) {
        vocabulary.push_back("w" + std::to_string(i) + (i % 7 == 0 ? "," : ""));
        weights.push_back(1.0 / (i + 1));
    }
    std::discrete_distribution<int> word(weights.begin(), weights.end());
    std::geometric_distribution<int> length(1.0 / 25);
    std::vector<Paragraph> refrains;
    std::vector<Paragraph> text;
    for (int written = 0; written < words;) {
        Paragraph paragraph;
        if (!refrains.empty() && random() % 20 == 0) {
            paragraph = refrains[random() % refrains.size()];
        } else {
            const int size = std::min(150, 3 + length(random));
            for (int i = 0; i < size; ++i) paragraph.push_back({vocabulary[static_cast<std::size_t>(word(random))], 0});
            if (random() % 50 == 0) refrains.push_back(paragraph);
        }
        written += static_cast<int>(paragraph.size());
        text.push_back(std::move(paragraph));
    }
    return text;
}

// The text with about one word in a hundred replaced, deleted, or with a word put before
// it, at places drawn at random; every paragraph stays where it was.
std::vector<Paragraph> Edited(std::mt19937& random, std::vector<Paragraph> text)
{
    for (Paragraph& paragraph : text)
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            if (random() % 100 != 0) continue;
            const Piece other{"edit" + std::to_string(random() % 1000), 0};
            switch (random() % 3) {
            case 0: paragraph[i] = other; break;
            case 1: paragraph.erase(paragraph.begin() + static_cast<std::ptrdiff_t>(i)); break;
            default: paragraph.insert(paragraph.begin() + static_cast<std::ptrdiff_t>(i++), other); break;
            }
        }
    return text;
}

// The length of the longest common subsequence of two paragraphs' words, the plain way: a
// table of every pair of beginnings, one row kept.
std::int64_t CommonWords(const Paragraph& a, const Paragraph& b)
{
    std::vector<std::int64_t> row(b.size() + 1, 0);
    for (const Piece& word : a) {
        std::int64_t diagonal = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::int64_t above = row[j + 1];
            row[j + 1] = word == b[j] ? diagonal + 1 : std::max(row[j], above);
            diagonal = above;
        }
    }
    return row.back();
}

// However many places of a long text changed, each paragraph's words are compared as
// closely as in a paragraph alone: the counts are those of the fewest changes.
TEST(WordDiffTest, LongTextsWithScatteredChangesGiveTheFewestChanges)
{
    for (const unsigned seed : {20261214u, 7u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const std::vector<Paragraph> older = LongText(random, 300000);
        const std::vector<Paragraph> newer = Edited(random, older);
        std::int64_t common = 0, oldWords = 0, newWords = 0;
        for (std::size_t i = 0; i < older.size(); ++i) {
            common += older[i] == newer[i] ? static_cast<std::int64_t>(older[i].size()) : CommonWords(older[i], newer[i]);
            oldWords += static_cast<std::int64_t>(older[i].size());
            newWords += static_cast<std::int64_t>(newer[i].size());
        }
        // A hang guard only: a diff this size takes well under a second.
        auto running = std::async(std::launch::async, [&] { return DiffTexts(Made(older), Made(newer)); });
        if (running.wait_for(std::chrono::minutes(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the diff did not end";
            std::_Exit(1);
        }
        const TextDiff diff = running.get();
        EXPECT_EQ(diff.unchanged, common);
        EXPECT_EQ(diff.deleted, oldWords - common);
        EXPECT_EQ(diff.inserted, newWords - common);
        EXPECT_EQ(diff.moved, 0);
        ExpectBothTextsRebuilt(diff, older, newer);
    }
}

}  // namespace
}  // namespace qn
