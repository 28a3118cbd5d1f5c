// The appearances table: its columns by chapter or by scene, and each entry's first and
// last appearance and longest absence.

#include "words/appearance_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qn {
namespace {

using Counts = std::vector<std::int64_t>;

// A chapter whose mentions of one entry are `mentions`; scenes give it per scene too.
ChapterAppearances Chapter(std::int64_t mentions, bool hasText = true, std::vector<Counts> scenes = {})
{
    ChapterAppearances chapter;
    chapter.hasText = hasText;
    chapter.mentions = {mentions};
    chapter.sceneMentions = std::move(scenes);
    return chapter;
}

TEST(AppearanceTableTest, SpansCountOnlyColumnsWithText)
{
    struct Case {
        const char* what;
        std::vector<ChapterAppearances> chapters;
        std::optional<std::size_t> first, last;
        std::size_t longestAbsence;
    };
    const Case cases[] = {
        {"never named", {Chapter(0), Chapter(0)}, std::nullopt, std::nullopt, 0},
        {"named throughout", {Chapter(2), Chapter(1), Chapter(5)}, 0, 2, 0},
        {"a gap between appearances", {Chapter(1), Chapter(0), Chapter(0), Chapter(3), Chapter(0)}, 0, 3, 2},
        {"absent since the last appearance", {Chapter(0), Chapter(4), Chapter(0), Chapter(0), Chapter(0)}, 1, 1, 3},
        {"chapters without text neither count nor break the absence",
         {Chapter(1), Chapter(0), Chapter(0, false), Chapter(0), Chapter(2)}, 0, 4, 2},
    };
    for (const Case& c : cases) {
        Appearances found;
        found.chapters = c.chapters;
        const AppearanceSpan span = AppearanceTable(found, false).SpanOf(0);
        EXPECT_EQ(span.first, c.first) << c.what;
        EXPECT_EQ(span.last, c.last) << c.what;
        EXPECT_EQ(span.longestAbsence, c.longestAbsence) << c.what;
    }
}

TEST(AppearanceTableTest, ByScenesAChapterToldApartGivesAColumnForEachScene)
{
    Appearances found;
    found.chapters = {Chapter(3, true, {{1}, {0}, {2}}), Chapter(0), Chapter(1, true, {{1}})};
    const AppearanceTable byChapter(found, false);
    ASSERT_EQ(byChapter.columns().size(), 3u);
    EXPECT_EQ(byChapter.Mentions(0, 0), 3);

    const AppearanceTable byScene(found, true);
    ASSERT_EQ(byScene.columns().size(), 5u);
    const std::vector<std::pair<std::size_t, int>> places = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 1}};
    const Counts mentions = {1, 0, 2, 0, 1};
    for (std::size_t c = 0; c < places.size(); ++c) {
        EXPECT_EQ(byScene.columns()[c].chapter, places[c].first) << c;
        EXPECT_EQ(byScene.columns()[c].scene, places[c].second) << c;
        EXPECT_EQ(byScene.Mentions(0, c), mentions[c]) << c;
    }
    const AppearanceSpan span = byScene.SpanOf(0);
    EXPECT_EQ(span.first, 0u);
    EXPECT_EQ(span.last, 4u);
    EXPECT_EQ(span.longestAbsence, 1u);  // the second scene, and the chapter after the third
    EXPECT_EQ(byScene.MostMentions(1, [](std::size_t) { return true; }), 2);
    // An entry the chapters have no count for (added since) is named nowhere.
    EXPECT_EQ(byScene.Mentions(1, 0), 0);
}

TEST(AppearanceTableTest, TheWritersVerdictsOverruleTheMentions)
{
    // Named in the first and fourth chapter; the writer dismisses the fourth (a name that
    // is a common word there) and confirms the second (there, but never named).
    Appearances found;
    found.chapters = {Chapter(2), Chapter(0), Chapter(0), Chapter(1), Chapter(0)};
    const AppearanceTable table(found, false);
    const AppearanceSpan span = table.SpanOf(0, [](std::size_t, std::size_t column) -> std::optional<MentionVerdict> {
        if (column == 1) return MentionVerdict::kConfirmed;
        if (column == 3) return MentionVerdict::kDismissed;
        return std::nullopt;
    });
    EXPECT_EQ(span.first, 0u);
    EXPECT_EQ(span.last, 1u);
    EXPECT_EQ(span.longestAbsence, 3u);
}

}  // namespace
}  // namespace qn
