#include "words/documents/word_rule.h"

#include "support/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace qn {
namespace {

struct WordCase {
    const char* name;
    const char* text;
    std::int64_t words;
};

void PrintTo(const WordCase& wordCase, std::ostream* out) { *out << wordCase.name; }

class WordRuleTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordRuleTest, CountsWordsOfUtf8Text)
{
    EXPECT_EQ(CountWords(GetParam().text), GetParam().words) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Rule, WordRuleTest,
    testing::Values(WordCase {"nothing", "", 0}, WordCase {"white space only", "   \t\r\n ", 0},
                    WordCase {"one word", "one", 1}, WordCase {"spaces around two words", "  two words  ", 2},
                    // dashes separate, punctuation alone is no word
                    WordCase {"an em dash alone", "\xE2\x80\x94", 0}, WordCase {"dots alone", "...", 0},
                    WordCase {"an em dash between spaces", "a \xE2\x80\x94 b", 2},
                    WordCase {"an em dash between words", "word\xE2\x80\x94word", 2},
                    WordCase {"an en dash between numbers", "1\xE2\x80\x93" "2", 2},
                    WordCase {"ASCII punctuation runs", "- ! ? ,", 0},
                    // Unicode punctuation and symbols alone: inverted marks, guillemets,
                    // ellipsis, section and pilcrow, per mille, a currency sign
                    WordCase {"Unicode punctuation runs",
                              "\xC2\xBF\xC2\xA1\xC2\xAB\xC2\xBB \xE2\x80\xA6 \xC2\xA7\xC2\xB6 "
                              "\xE2\x80\xB0 \xE2\x82\xAC",
                              0},
                    // apostrophes, hyphens, numbers and accents stay inside one word
                    WordCase {"apostrophes hyphens numbers accents", "don't e-mail 3.14 na\xC3\xAFve", 4},
                    WordCase {"quotes and commas", "\"quoted,\" he said.", 3},
                    // numbers of Unicode's category N: fractions, superscripts, Roman
                    // numerals, Arabic-Indic digits, a number of the supplementary planes
                    WordCase {"a vulgar fraction and a word", "\xC2\xBD cup", 2},
                    WordCase {"a superscript two alone", "\xC2\xB2", 1},
                    WordCase {"a Roman numeral", "Chapter \xE2\x85\xAB", 2},
                    WordCase {"Arabic-Indic digits", "\xD9\xA3\xD9\xA4", 1},
                    WordCase {"an Aegean number", "\xF0\x90\x84\x87", 1},
                    // letters of other scripts: Cyrillic, Greek, CJK (no spaces, one run),
                    // Arabic, Hebrew, Devanagari with its vowel signs, Hangul, and a
                    // Gothic letter of the supplementary planes
                    WordCase {"Cyrillic",
                              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80", 2},
                    WordCase {"Greek", "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB4", 2},
                    WordCase {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x80\x80\xE6\x96\x87", 2},
                    WordCase {"Arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83", 2},
                    WordCase {"Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", 2},
                    WordCase {"Devanagari",
                              "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 "
                              "\xE0\xA4\xA6\xE0\xA5\x81\xE0\xA4\xA8\xE0\xA4\xBF\xE0\xA4\xAF\xE0\xA4\xBE",
                              2},
                    WordCase {"Hangul", "\xEC\x95\x88\xEB\x85\x95 \xEC\x84\xB8\xEC\x83\x81", 2},
                    WordCase {"a Gothic letter", "\xF0\x90\x8C\xB0", 1},
                    // combining marks: part of a word, but no word alone
                    WordCase {"a letter with a combining accent", "e\xCC\x81", 1},
                    WordCase {"combining marks alone", "\xCC\x81\xCC\x88 \xE0\xA5\x8D", 0},
                    // Unicode white space: no-break space, narrow no-break space, line separator
                    WordCase {"Unicode white space", "a\xC2\xA0" "b\xE2\x80\xAF" "c\xE2\x80\xA8" "d", 4},
                    // an emoji or a symbol alone is no word, also of the supplementary planes
                    WordCase {"an emoji and a copyright sign", "\xF0\x9F\x98\x80 \xC2\xA9", 0},
                    WordCase {"a mahjong tile", "\xF0\x9F\x80\x84", 0},
                    // invalid bytes are letters, and never break a run
                    WordCase {"an invalid byte", "\xFF", 1}, WordCase {"invalid bytes in runs", "a\xFF" "b \xC3", 2},
                    WordCase {"an encoded surrogate", "\xED\xA0\x80", 1},
                    WordCase {"an overlong slash", ". \xC0\xAF .", 1}),
    test::NamedCase());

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
