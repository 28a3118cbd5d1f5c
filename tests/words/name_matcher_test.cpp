// Finding the names of characters and locations in a paragraph: whole words, longest
// first, possessives, case, white space, letters of every script and bytes that are not
// UTF-8.

#include "words/search/name_matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qn::test {
namespace {

NameEntry Character(const std::string& name, std::vector<std::string> aliases = {}, bool exactCase = false)
{
    static int place = 0;
    return {EntryKind::kCharacter, ++place, name, std::move(aliases), exactCase};
}

// Each mention as "entry name=text found".
std::vector<std::string> Found(const NameMatcher& matcher, const std::vector<NameEntry>& entries,
                               const std::string& text)
{
    std::vector<NameMention> mentions;
    matcher.Find(text, mentions);
    std::vector<std::string> found;
    for (const NameMention& mention : mentions) {
        EXPECT_LE(mention.begin, mention.end);
        EXPECT_LE(mention.end, text.size());
        found.push_back(entries[mention.entry].name + "=" + text.substr(mention.begin, mention.end - mention.begin));
    }
    // Count must agree with Find.
    std::vector<std::int64_t> counts(entries.size(), 0);
    matcher.Count(text, counts);
    std::vector<std::int64_t> expected(entries.size(), 0);
    for (const NameMention& mention : mentions) ++expected[mention.entry];
    EXPECT_EQ(counts, expected);
    return found;
}

using Mentions = std::vector<std::string>;

TEST(NameMatcherTest, FindsNamesByTheRules)
{
    const std::vector<NameEntry> entries = {
        Character("Mary"),
        Character("Mary Ann"),
        Character("Ann"),
        Character("Hope"),
        Character("Grace", {}, true),
        Character("\xC3\x81ngel"),               // Ángel
        Character("J\xC3\xBCrgen"),              // Jürgen
        Character("\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7"),  // Ελένη
        Character("O'Brien"),
        Character("Beth", {"Bess", "Miss Marsh", "the captain"}),
        {EntryKind::kLocation, 1, "Paris", {}, false},
        Character("Paris"),
    };
    const NameMatcher matcher(entries);
    const struct {
        const char* text;
        Mentions found;
    } cases[] = {
        // Overlapping names: the first to begin and the longest wins.
        {"Mary Ann met Mary and Ann.", {"Mary Ann=Mary Ann", "Mary=Mary", "Ann=Ann"}},
        {"Mary Annabel", {"Mary=Mary"}},
        {"Mary Ann's", {"Mary Ann=Mary Ann"}},
        // White space of any kind between a name's words, and a line break made a space.
        {"Mary\t Ann and Mary\xC2\xA0" "Ann, Mary\xE2\x80\xAF" "Ann", {"Mary Ann=Mary\t Ann", "Mary Ann=Mary\xC2\xA0" "Ann",
                                                                       "Mary Ann=Mary\xE2\x80\xAF" "Ann"}},
        {"Mary\xE2\x80\x94" "Ann", {"Mary=Mary", "Ann=Ann"}},  // a dash is no space
        // Names inside other words are none; punctuation around a name is no letter.
        {"Maryland, Rosemary, Annex, Hopeful, Mary2", {}},
        {"(Mary), \xE2\x80\x9C" "Ann!\xE2\x80\x9D _Mary", {"Mary=Mary", "Ann=Ann", "Mary=Mary"}},
        {"Mary\xCC\x81", {}},  // a combining accent on the last letter
        // Possessives, with a straight or curly apostrophe, or an "s" alone.
        {"Mary's hat, Mary\xE2\x80\x99s coat, Marys Hut, the Marys' house, MARY'S",
         {"Mary=Mary", "Mary=Mary", "Mary=Marys", "Mary=Marys", "Mary=MARY"}},
        {"Marysville, Maryss", {}},
        {"J\xC3\xBCrgens Buch", {"J\xC3\xBCrgen=J\xC3\xBCrgens"}},
        // Case: as written, capitalised or all capitals; never all lower case.
        {"hope, Hope, HOPE, hOPE", {"Hope=Hope", "Hope=HOPE"}},
        {"grace, Grace, GRACE", {"Grace=Grace"}},  // set to exact case
        {"Said the captain. The captain. THE CAPTAIN. the Captain",
         {"Beth=the captain", "Beth=The captain", "Beth=THE CAPTAIN"}},
        {"Bess and Miss  Marsh", {"Beth=Bess", "Beth=Miss  Marsh"}},
        // Letters of other scripts, upper case by Unicode.
        {"\xC3\x81ngel, \xC3\xA1ngel, \xC3\x81NGEL", {"\xC3\x81ngel=\xC3\x81ngel", "\xC3\x81ngel=\xC3\x81NGEL"}},
        {"\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7 \xCE\x95\xCE\x9B\xCE\x88\xCE\x9D\xCE\x97 "
         "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7\xCF\x82",  // and a Greek word going on: no
         {"\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7=\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7",
          "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7=\xCE\x95\xCE\x9B\xCE\x88\xCE\x9D\xCE\x97"}},
        {"xJ\xC3\xBCrgen J\xC3\xBCrgen\xC3\xA4", {}},
        // Apostrophes in a name: straight or curly.
        {"O'Brien and O\xE2\x80\x99" "Brien", {"O'Brien=O'Brien", "O'Brien=O\xE2\x80\x99" "Brien"}},
        // A name two entries share names both.
        {"Paris.", {"Paris=Paris", "Paris=Paris"}},
        // Bytes that are not UTF-8 are letters beside a name, and break nothing.
        {"\xFFMary Mary\xC3 \xC3 Ann \xE2\x80", {"Ann=Ann"}},
        {"Mary\xE2\x80", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Found(matcher, entries, c.text), c.found);
    }
}

TEST(NameMatcherTest, ANameOfItsOwnWinsOverAPossessive)
{
    const std::vector<NameEntry> entries = {Character("Mary"), Character("Marys")};
    const NameMatcher matcher(entries);
    EXPECT_EQ(Found(matcher, entries, "Marys and Mary's"), (Mentions {"Marys=Marys", "Mary=Mary"}));
}

TEST(NameMatcherTest, NamesWithoutALetterAreLeftOut)
{
    const std::vector<NameEntry> entries = {Character(""), Character("  "), Character("\xE2\x80\x94"),
                                            Character(" Ann "), Character("ann", {"", "..."})};
    const NameMatcher matcher(entries);
    EXPECT_EQ(Found(matcher, entries, "  \xE2\x80\x94 ... Ann ann"),
              (Mentions {" Ann =Ann", "ann=Ann", "ann=ann"}));
    EXPECT_TRUE(Found(NameMatcher({}), {}, "Ann").empty());
}

// A passage annotated by hand: each "[text|entry]" (or "[text]" where the text is the
// entry's name) is a mention a reader sees. Besides them, the passage holds what the
// rules cannot tell apart ("Will you…", "Hope was…" at the start of a sentence) and a
// nickname the writer never gave as an alias; the rest must be found.
TEST(NameMatcherTest, AgreesWithAPassageAnnotatedByHand)
{
    const std::vector<NameEntry> entries = {
        Character("Mary Ann"), Character("Mary"),  Character("Will"),
        Character("Grace"),    Character("Hope"),  Character("Beth", {"Bess", "Miss Marsh"}),
        Character("J\xC3\xBCrgen"),
        {EntryKind::kLocation, 1, "Kingsbridge", {}, false},
        {EntryKind::kLocation, 2, "Harbour Street", {}, false},
    };
    const std::vector<std::string> annotated = {
        "[Mary Ann] came down to [Kingsbridge] on the morning train. [Will] met her at the station, and "
        "[Bess|Beth] waved from the cart. \xE2\x80\x9CWill you carry this?\xE2\x80\x9D [Mary Ann] asked him.",
        "[Mary]\xE2\x80\x99s trunk was heavy; [Grace] had packed it, and by the grace of God it held. [Will] "
        "lifted it anyway, and [Grace] laughed at [Will] from the step.",
        "Hope was all they had left, said [J\xC3\xBCrgen]. [Hope] herself only smiled. [Hope]\xE2\x80\x99s "
        "brother, [J\xC3\xBCrgen], had come from [Kingsbridge] too.",
        "[Miss Marsh|Beth] kept the shop on [Harbour Street]; nobody there called her [Beth]. [Bess|Beth] "
        "to her friends, [Miss Marsh|Beth] to the town. The rosemary by the door was [Mary]\xE2\x80\x99s doing.",
        "\xE2\x80\x9C[MARY ANN|Mary Ann]!\xE2\x80\x9D shouted [Will] across [Harbour Street]. [Polly|Mary Ann], as the "
        "girls called [Mary Ann], did not turn. [Mary] did. The two [Marys|Mary] looked at each other.",
        "[J\xC3\xBCrgens|J\xC3\xBCrgen] hat hung by the door of [Beth]\xE2\x80\x99s shop; [Grace] took it down. "
        "In [Kingsbridge] a hat was a hat, and [J\xC3\xBCrgen] would want it. [Will] will fetch it, said "
        "[Hope]. [Will] did not.",
        "By evening [Mary Ann], [Mary], [Grace], [Hope], [Beth] and [Will] sat at [Beth]\xE2\x80\x99s table on "
        "[Harbour Street], and [J\xC3\xBCrgen] told them of [Kingsbridge] in the snow.",
    };
    int truePositives = 0;
    std::vector<std::string> wrong;
    std::vector<std::string> missed;
    for (const std::string& marked : annotated) {
        // The plain text, and where each annotated mention begins with its entry.
        std::string text;
        std::vector<std::pair<std::size_t, std::size_t>> truth;
        for (std::size_t i = 0; i < marked.size();) {
            if (marked[i] != '[') {
                text += marked[i++];
                continue;
            }
            const std::size_t close = marked.find(']', i);
            const std::string inside = marked.substr(i + 1, close - i - 1);
            const std::size_t bar = inside.find('|');
            const std::string shown = inside.substr(0, bar);
            const std::string name = bar == std::string::npos ? shown : inside.substr(bar + 1);
            std::size_t entry = 0;
            while (entries[entry].name != name) ++entry;
            truth.emplace_back(text.size(), entry);
            text += shown;
            i = close + 1;
        }
        const NameMatcher matcher(entries);
        std::vector<NameMention> mentions;
        matcher.Find(text, mentions);
        std::vector<std::pair<std::size_t, std::size_t>> found;
        for (const NameMention& mention : mentions) found.emplace_back(mention.begin, mention.entry);
        for (const auto& mention : found) {
            if (std::find(truth.begin(), truth.end(), mention) != truth.end()) ++truePositives;
            else wrong.push_back(text.substr(mention.first, 12));
        }
        for (const auto& mention : truth)
            if (std::find(found.begin(), found.end(), mention) == found.end())
                missed.push_back(text.substr(mention.first, 5));
    }
    EXPECT_EQ(wrong, (std::vector<std::string> {"Will you car", "Hope was all"}));
    EXPECT_EQ(missed, (std::vector<std::string> {"Polly"}));
    const double precision = static_cast<double>(truePositives) / (truePositives + wrong.size());
    const double recall = static_cast<double>(truePositives) / (truePositives + missed.size());
    EXPECT_GE(precision, 0.95) << truePositives << " found rightly";
    EXPECT_GE(recall, 0.95);
}

}  // namespace
}  // namespace qn::test
