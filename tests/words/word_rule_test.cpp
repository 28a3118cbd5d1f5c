#include "words/word_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace qn {
namespace {

struct WordCase {
    const char* text;
    std::int64_t words;
};

class WordRuleTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordRuleTest, CountsWordsOfUtf8Text)
{
    EXPECT_EQ(CountWords(GetParam().text), GetParam().words) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Rule, WordRuleTest,
    testing::Values(WordCase{"", 0}, WordCase{"   \t\r\n ", 0}, WordCase{"one", 1},
                    WordCase{"  two words  ", 2},
                    // dashes separate, punctuation alone is no word
                    WordCase{"\xE2\x80\x94", 0}, WordCase{"...", 0}, WordCase{"a \xE2\x80\x94 b", 2},
                    WordCase{"word\xE2\x80\x94word", 2}, WordCase{"1\xE2\x80\x93" "2", 2},
                    WordCase{"- ! ? ,", 0},
                    // apostrophes, hyphens, numbers and accents stay inside one word
                    WordCase{"don't e-mail 3.14 na\xC3\xAFve", 4}, WordCase{"\"quoted,\" he said.", 3},
                    // other scripts: Cyrillic, Greek, CJK (no spaces, one run)
                    WordCase{"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80", 2},
                    WordCase{"\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB4", 2},
                    WordCase{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x80\x80\xE6\x96\x87", 2},
                    // Unicode white space: no-break space, narrow no-break space, line separator
                    WordCase{"a\xC2\xA0" "b\xE2\x80\xAF" "c\xE2\x80\xA8" "d", 4},
                    // an emoji or a symbol alone is no word
                    WordCase{"\xF0\x9F\x98\x80 \xC2\xA9", 0},
                    // invalid bytes are letters, and never break a run
                    WordCase{"\xFF", 1}, WordCase{"a\xFF" "b \xC3", 2}, WordCase{"\xED\xA0\x80", 1},
                    WordCase{". \xC0\xAF .", 1}));

TEST(WordCounterTest, ChunksCutAnywhereGiveTheSameCount)
{
    const std::string text =
        "Na\xC3\xAFve \xE2\x80\x94 caf\xC3\xA9, \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 x\xFFy "
        "\xD0\xBC\xD0\xB8\xD1\x80\xE2\x80\x93\xCE\xB1 end\xE2\x80";
    const std::int64_t whole = CountWords(text);
    EXPECT_EQ(whole, 7);
    for (std::size_t chunk = 1; chunk <= 5; ++chunk) {
        WordCounter counter;
        for (std::size_t at = 0; at < text.size(); at += chunk) {
            counter.AddUtf8(std::string_view(text).substr(at, chunk));
        }
        counter.FinishUtf8();
        EXPECT_EQ(counter.words(), whole) << "chunks of " << chunk;
    }
}

TEST(WordCounterTest, BreakEndsAWordWithoutACharacter)
{
    WordCounter counter;
    counter.AddUtf8("end");
    counter.Break();
    counter.AddUtf8("start");
    counter.Break();
    counter.Break();
    EXPECT_EQ(counter.words(), 2);
}

}  // namespace
}  // namespace qn
