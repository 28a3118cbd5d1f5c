// Markdown's emphasis read into runs: the marks that pair taken out, every other character
// kept, so that a chapter converted from Markdown holds the words its plan counted.

#include "import/markdown_text.h"
#include "words/documents/word_rule.h"

#include <gtest/gtest.h>

#include <random>

#include <string>
#include <vector>

namespace qn {
namespace {

constexpr bool I = true;  // italic
constexpr bool B = true;  // bold

TEST(MarkdownTextTest, EmphasisBecomesRunsAndEverythingElseStays)
{
    const struct {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"It was a *dark* night", {{"It was a "}, {"dark", I}, {" night"}}},
        {"the boats were _in_.", {{"the boats were "}, {"in", I}, {"."}}},
        {"**boats** and __nets__", {{"boats", false, B}, {" and "}, {"nets", false, B}}},
        {"***all*** of them", {{"all", I, B}, {" of them"}}},
        {"*a **b** c*", {{"a ", I}, {"b", I, B}, {" c", I}}},
        {"**Marguerite**\xE2\x80\x99s hat", {{"Marguerite", false, B}, {"\xE2\x80\x99s hat"}}},
        {"\xE2\x80\x9C*Now*,\xE2\x80\x9D she said", {{"\xE2\x80\x9C"}, {"Now", I}, {",\xE2\x80\x9D she said"}}},
        {"_foo_bar_", {{"foo_bar", I}}},
        // Inside a word, or with white space on both sides, a mark is no emphasis.
        {"snake_case_name and a__dozen__", {{"snake_case_name and a__dozen__"}}},
        {"2*3*4 and 2 * 3 = 6", {{"2*3*4 and 2 * 3 = 6"}}},
        {"* item", {{"* item"}}},
        {"** and **", {{"** and **"}}},
        {"*unclosed and **half*", {{"*unclosed and *"}, {"half", I}}},
        {"#hashtag", {{"#hashtag"}}},
        // A backslash makes a mark text; code spans keep their backticks and marks.
        {"\\*not\\* and a \\\\ and \\n", {{"*not* and a \\ and \\n"}}},
        {"`*code*` and *x*", {{"`*code*` and "}, {"x", I}}},
        {"``a ` *b*`` *c*", {{"``a ` *b*`` "}, {"c", I}}},
        {"`open *x*", {{"`open "}, {"x", I}}},
        {"\xC3\xA9*t\xC3\xA9*", {{"\xC3\xA9*t\xC3\xA9*"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<TextRun> runs = MarkdownRuns(c.text);
        EXPECT_EQ(runs, c.runs);
        std::string text;
        for (const TextRun& run : runs) text += run.text;
        EXPECT_EQ(CountWords(text), CountWords(c.text));
    }
}

// Long runs of marks that never pair are read in time, every mark kept.
TEST(MarkdownTextTest, ManyMarksThatNeverPairStayText)
{
    std::string text;
    for (int i = 0; i < 50000; ++i) text += "*a ";
    for (int i = 0; i < 50000; ++i) text += "b_ ";
    const std::vector<TextRun> runs = MarkdownRuns(text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, text);
}

// Whatever the marks, headings, code and blank lines, the text of a piece holds the words
// of the piece: random pieces made of the characters that mean something to Markdown.
TEST(MarkdownTextTest, TextOfAnyPieceHoldsItsWords)
{
    const std::vector<std::string> pieces {"a", "b", "1", "*", "_", "\\", "`", " ", "\n", "\n\n", "#", "# ", "-", "=",
                                           "---", "```", "\t", "\r\n", "\f", "\xC3\xA9", "\xE2\x80\x9C", ".", "~"};
    std::mt19937 random(36);
    for (int round = 0; round < 3000; ++round) {
        std::string piece;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) piece += pieces[random() % pieces.size()];
        SCOPED_TRACE(piece);
        const DocumentTextResult plain = ReadDocumentText(DocumentFormat::kTxt, piece);
        ASSERT_TRUE(plain.text) << plain.reason;
        for (const bool sourceStart : {false, true}) {
            const DocumentText text = MarkdownDocumentText(piece, *plain.text, sourceStart);
            std::int64_t words = 0;
            for (const TextParagraph& paragraph : text.paragraphs) {
                std::string joined;
                for (const TextRun& run : paragraph.runs) {
                    EXPECT_FALSE(run.text.empty());
                    joined += run.text;
                }
                words += CountWords(joined);
            }
            ASSERT_EQ(words, CountWords(piece));
        }
    }
}

}  // namespace
}  // namespace qn
