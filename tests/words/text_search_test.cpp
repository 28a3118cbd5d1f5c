// Searching a text for a query: case, accents, whole words, and where the hits lie.

#include "words/search/text_search.h"

#include "words/search/searchable_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qn {
namespace {

// The hits as "offset:text" each, the text as the searched text has it.
std::string Hits(std::string_view query, std::string_view text, const SearchOptions& options)
{
    std::string shown;
    for (const TextHit& hit : TextSearch(query, options).Find(text)) {
        if (!shown.empty()) shown += ' ';
        // hit.begin and hit.end are byte offsets into the searched text, with end just past the
        // hit, so a hit after a million x's and a space shows as 1000001:needle. Hits are joined
        // by single spaces, so no hits at all gives an empty string, which is what the cases
        // expect for "nothing".
        shown += std::to_string(hit.begin) + ":" + std::string(text.substr(hit.begin, hit.end - hit.begin));
    }
    return shown;
}

// The hits as SearchableText finds them in `paragraphs`, "offset:text" each; or
// "paragraph/offset:text" when there is more than one paragraph.
std::string KeptTextHits(std::string_view query, const std::vector<std::string>& paragraphs,
                         const SearchOptions& options)
{
    DocumentText document;
    // Each string becomes a paragraph of one run, so SearchableText holds the same bytes that Hits
    // searches directly, and the two must agree.
    for (const std::string& paragraph : paragraphs) document.paragraphs.push_back({0, {{paragraph}}});
    const SearchableText text(document);
    std::string shown;
    // Find calls back with a paragraph index and a hit whose offsets count from the start of that
    // paragraph, not of the whole document, so the hit's text is read back through
    // Paragraph(paragraph).
    text.Find(TextSearch(query, options), [&](std::size_t paragraph, const TextHit& hit) {
        if (!shown.empty()) shown += ' ';
        const std::string_view inside = text.Paragraph(paragraph);
        // The paragraph prefix is left out when there is a single paragraph, so one expected
        // string serves both Hits and KeptTextHits in the tests that check both.
        if (paragraphs.size() > 1) shown += std::to_string(paragraph) + "/";
        shown += std::to_string(hit.begin) + ":" + std::string(inside.substr(hit.begin, hit.end - hit.begin));
    });
    return shown;
}

// Sets only the three switches the tests vary; any other SearchOptions members keep their
// defaults.
SearchOptions Options(bool matchCase, bool wholeWords, bool ignoreAccents)
{
    SearchOptions options;
    options.matchCase = matchCase;
    options.wholeWords = wholeWords;
    options.ignoreAccents = ignoreAccents;
    return options;
}

// Each constant turns on at most one option, so a case tests one rule at a time; kPlain ignores
// case, finds text inside words, and treats accents as letters.
const SearchOptions kPlain = Options(false, false, false);
const SearchOptions kCase = Options(true, false, false);
const SearchOptions kWords = Options(false, true, false);
const SearchOptions kAccents = Options(false, false, true);

TEST(TextSearchTest, FindsByCaseAccentsAndWholeWords)
{
    struct Case {
        const char* name;
        std::string query;
        std::string text;
        SearchOptions options;
        std::string hits;
    };
    // naive spells ï as one precomposed character, while cafeDecomposed puts a separate combining
    // acute after e. The cases below show that the two forms of café are the same, and that an
    // accented letter differs from its plain letter unless ignoreAccents is set.
    const std::string naive = "na\xC3\xAFve";           // "naïve", ï as one character
    const std::string cafeDecomposed = "cafe\xCC\x81";  // "café", e and a combining acute
    const std::vector<Case> cases = {
        {"case is ignored by default", "STORM", "A storm, a Storm.", kPlain, "2:storm 11:Storm"},
        {"match case", "Storm", "A storm, a Storm.", kCase, "11:Storm"},
        {"full case folding", "STRASSE", "Die Stra\xC3\x9F" "e", kPlain, "4:Stra\xC3\x9F" "e"},
        {"non-ASCII case", "\xC3\x89T\xC3\x89", "un \xC3\xA9t\xC3\xA9 chaud", kPlain, "3:\xC3\xA9t\xC3\xA9"},
        {"an accent is a different letter", "naive", naive + " naive", kPlain, "7:naive"},
        {"an accent on the last letter is too", "cafe", cafeDecomposed + " cafe", kPlain, "7:cafe"},
        {"composed and decomposed are the same", "caf\xC3\xA9", cafeDecomposed, kPlain, "0:" + cafeDecomposed},
        {"ignore accents finds both", "naive", naive + " Na\xC3\xAFve naive", kAccents,
         "0:" + naive + " 7:Na\xC3\xAFve 14:naive"},
        {"ignore accents in the query too", naive, "a naive one", kAccents, "2:naive"},
        {"ignored accents stay in the hit", "cafe", cafeDecomposed + "s", kAccents, "0:" + cafeDecomposed},
        {"whole words", "storm", "storms storm stormy, storm.", kWords, "7:storm 21:storm"},
        {"an apostrophe ends a word", "Anna", "Anna's friend", kWords, "0:Anna"},
        {"a letter with an accent is in the word", "caf", "caf\xC3\xA9 caf", kWords, "6:caf"},
        {"a phrase across any white space", "dark and", "a dark  and dark\tand dark\xC2\xA0" "and", kPlain,
         "2:dark  and 12:dark\tand 21:dark\xC2\xA0" "and"},
        {"hits do not overlap", "aa", "aaaa", kPlain, "0:aa 2:aa"},
        {"a hit may start inside a near miss", "aab", "aaab", kPlain, "1:aab"},
        {"or inside a match that was no hit", "ana", "banana ana", kWords, "7:ana"},
        {"an accent after a near miss", "cafe", "cafcafe\xCC\x81 cafe", kPlain, "10:cafe"},
        {"far into a long paragraph", "needle", std::string(1'000'000, 'x') + " needle", kPlain, "1000001:needle"},
        {"bytes that are not UTF-8", "a", "\xFF" "a\xC3", kPlain, "1:a"},
        // A NUL byte is a character like any other: no white space, not part of its neighbours.
        {"a NUL first", "storm", std::string("\0storm", 6), kPlain, "1:storm"},
        {"a NUL after white space", "storm", std::string("a  \0storm\0", 10), kPlain, "4:storm"},
        {"a NUL between letters", "ab", std::string("a\0b", 3), kPlain, ""},
        {"a NUL found", std::string("\0", 1), std::string("\0a\0", 3), kPlain,
         "0:" + std::string("\0", 1) + " 2:" + std::string("\0", 1)},
        {"nothing", "zephyr", "A storm.", kPlain, ""},
    };
    // Every case goes through both TextSearch::Find on the raw text and SearchableText, and both
    // must give the same hits, so the kept text's skipping of paragraphs can neither drop nor move
    // a hit.
    for (const Case& c : cases) {
        EXPECT_EQ(Hits(c.query, c.text, c.options), c.hits) << c.name;
        EXPECT_EQ(KeptTextHits(c.query, {c.text}, c.options), c.hits) << c.name;
    }
}

// A kept text passes over the paragraphs whose prepared form does not hold the query: it
// must never pass over a hit, least of all where white space or case meets characters
// outside ASCII, which are prepared another way than plain ASCII.
TEST(TextSearchTest, AKeptTextFindsWhatTheParagraphsHold)
{
    struct Case {
        std::string query;
        std::vector<std::string> paragraphs;
        SearchOptions options;
        std::string hits;
    };
    // Hits are counted per paragraph: in the storm case the empty third paragraph and the first
    // paragraph show nothing, and "end start" finds nothing because its two words lie in different
    // paragraphs.
    const std::vector<Case> cases = {
        {"dark and", {"dark \t \xC2\xA0" "and", "dark\xC2\xA0 \tand"}, kPlain,
         "0/0:dark \t \xC2\xA0" "and 1/0:dark\xC2\xA0 \tand"},
        {"so \xC3\xA9t\xC3\xA9", {"SO  \xC3\x89T\xC3\x89"}, kPlain, "0:SO  \xC3\x89T\xC3\x89"},
        {"KELVIN", {"\xE2\x84\xAA" "elvin"}, kPlain, "0:\xE2\x84\xAA" "elvin"},  // the Kelvin sign
        {"storm", {"no", "a STORM", "", "storm, storm"}, kPlain, "1/2:STORM 3/0:storm 3/7:storm"},
        {"end start", {"the end", "start"}, kPlain, ""},  // never across paragraphs
        {"storm", {"stormy storm"}, kWords, "7:storm"},
    };
    // These cases go only through KeptTextHits; those with one paragraph, such as the Kelvin sign,
    // show no paragraph prefix.
    for (const Case& c : cases) EXPECT_EQ(KeptTextHits(c.query, c.paragraphs, c.options), c.hits) << c.query;
}

// The curly quotes, dashes and ellipsis a word processor writes are the straight forms
// one types, both ways; the hit is the text's own characters.
TEST(TextSearchTest, TypographicAndStraightFormsAreTheSame)
{
    struct Case {
        const char* name;
        std::string query;
        std::string text;
        SearchOptions options;
        std::string hits;
    };
    // The expected offsets count bytes, and each of these characters is three bytes. In the
    // double-quotes case, “no” takes 3+2+3 bytes and then a space, so the second hit starts at 9.
    const std::string rsquo = "\xE2\x80\x99";  // ’
    const std::string ldquo = "\xE2\x80\x9C";  // “
    const std::string rdquo = "\xE2\x80\x9D";  // ”
    const std::string ellipsis = "\xE2\x80\xA6";  // …
    // In "a full stop finds an ellipsis once", "a" is byte 0, the ellipsis bytes 1 to 3, "b" byte
    // 4 and "." byte 5. A query of "." matches the whole ellipsis once, at 1, not three times.
    const std::vector<Case> cases = {
        {"an apostrophe", "Naomi's", "to Naomi" + rsquo + "s house", kPlain, "3:Naomi" + rsquo + "s"},
        {"a curly apostrophe in the query", "Naomi" + rsquo + "s", "Naomi's", kPlain, "0:Naomi's"},
        {"single quotes", "'a' 'b' 'c'", "\xE2\x80\x98" "a" + rsquo + " \xE2\x80\x9A" "b\xE2\x80\x9B '" "c'", kPlain,
         "0:\xE2\x80\x98" "a" + rsquo + " \xE2\x80\x9A" "b\xE2\x80\x9B '" "c'"},
        {"double quotes", "\"no\"", ldquo + "no" + rdquo + " \xE2\x80\x9Eno" + ldquo + " \xC2\xABno\xC2\xBB", kPlain,
         "0:" + ldquo + "no" + rdquo + " 9:\xE2\x80\x9Eno" + ldquo + " 18:\xC2\xABno\xC2\xBB"},
        {"dashes and hyphens", "a-b",
         "a\xE2\x80\x93" "b a\xE2\x80\x94" "b a\xE2\x80\x90" "b a\xE2\x80\x91" "b a-b", kPlain,
         "0:a\xE2\x80\x93" "b 6:a\xE2\x80\x94" "b 12:a\xE2\x80\x90" "b 18:a\xE2\x80\x91" "b 24:a-b"},
        {"an ellipsis is three full stops", "wait...", "Wait" + ellipsis + " wait...", kPlain,
         "0:Wait" + ellipsis + " 8:wait..."},
        {"and the other way", "wait" + ellipsis + " no", "wait... no", kPlain, "0:wait... no"},
        {"a full stop finds an ellipsis once", ".", "a" + ellipsis + "b.", kPlain, "1:" + ellipsis + " 5:."},
        {"a hit ends after an ellipsis", "so..", "so" + ellipsis + "!", kPlain, "0:so" + ellipsis},
        {"with match case", "Naomi's", "Naomi" + rsquo + "s naomi's", kCase, "0:Naomi" + rsquo + "s"},
        {"with whole words", "Naomi's", "Naomi" + rsquo + "sx Naomi" + rsquo + "s", kWords, "11:Naomi" + rsquo + "s"},
        {"with accents ignored", "Noe's", "No\xC3\xA9" + rsquo + "s", kAccents, "0:No\xC3\xA9" + rsquo + "s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hits(c.query, c.text, c.options), c.hits) << c.name;
        EXPECT_EQ(KeptTextHits(c.query, {c.text}, c.options), c.hits) << c.name;
        // The first hit is also passed to ContextOf, whose Match() must give back the text's own
        // bytes, so a curly apostrophe found by a straight one still shows as curly.
        const auto hits = TextSearch(c.query, c.options).Find(c.text);
        if (!hits.empty()) {
            const HitContext context = ContextOf(c.text, hits[0]);
            EXPECT_EQ(context.Match(), c.text.substr(hits[0].begin, hits[0].end - hits[0].begin)) << c.name;
        }
    }
}

TEST(TextSearchTest, AQueryOfNothingFindsNothing)
{
    // Empty() is true when the query has nothing to look for: an empty query, or a lone combining
    // accent with accents ignored. With accents kept, the accent alone is a real query, and an
    // empty query's Find returns no hits.
    EXPECT_TRUE(TextSearch("", kPlain).Empty());
    EXPECT_TRUE(TextSearch("\xCC\x81", kAccents).Empty());  // only a combining accent
    EXPECT_FALSE(TextSearch("\xCC\x81", kPlain).Empty());
    EXPECT_TRUE(TextSearch("", kPlain).Find("anything").empty());
}

// Joins times copies of part; a times of zero or less gives an empty string.
std::string Repeated(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

TEST(TextSearchTest, TheContextIsAFewWordsAroundTheHit)
{
    struct Case {
        std::string text;
        std::string query;
        int words;
        std::string context;
    };
    // words is how many words to keep on each side of the hit. Where the text goes on past them,
    // an ellipsis marks the cut: "four" with 2 words keeps two three and five six. Runs of white
    // space become single spaces, and spaces at either end are dropped.
    const std::vector<Case> cases = {
        {"one two three four five six seven", "four", 2, "\xE2\x80\xA6 two three four five six \xE2\x80\xA6"},
        {"one two three", "one", 2, "one two three"},
        {"  one\ttwo  three  ", "two", 6, "one two three"},
        {"one two three four", "three four", 1, "\xE2\x80\xA6 two three four"},
        {"alpha beta-gamma delta", "gamma", 0, "\xE2\x80\xA6gamma \xE2\x80\xA6"},
        // A paragraph without a space is cut at a character's edge (é is two bytes).
        {std::string(5, 'x') + Repeated("\xC3\xA9", 100) + "needle" + Repeated("\xC3\xA9", 100), "needle", 6,
         "\xE2\x80\xA6" + Repeated("\xC3\xA9", 60) + "needle" + Repeated("\xC3\xA9", 60) + "\xE2\x80\xA6"},
    };
    // ASSERT_EQ ends the whole test on a wrong count, so hits[0] is never read from an empty
    // vector.
    for (const Case& c : cases) {
        const auto hits = TextSearch(c.query, kPlain).Find(c.text);
        ASSERT_EQ(hits.size(), 1U) << c.text;
        // In the last case there is no space to cut at, and the expected 60 é on each side is 120
        // bytes, each cut landing between é's two bytes' character edges rather than inside one.
        const HitContext context = ContextOf(c.text, hits[0], c.words);
        EXPECT_EQ(context.context, c.context) << c.text;
        EXPECT_EQ(context.Match(), c.query) << c.text;
    }
}

TEST(TextSearchTest, AParagraphIsItsRunsJoined)
{
    TextParagraph paragraph;
    paragraph.runs = {{"It was a "}, {"dark", true}, {" and stormy night."}};
    // ParagraphText joins the runs in order with nothing between them, so "a dark and" spans all
    // three runs and starts at byte 7. The true on the middle run does not split the joined text.
    EXPECT_EQ(Hits("a dark and", ParagraphText(paragraph), kPlain), "7:a dark and");
}

}  // namespace
}  // namespace qn
