// Chapters of a plan merged before the cut: the merged plan cuts at the places that are
// left, and every word still lands in exactly one chapter document.

#include "import/manuscript_cut.h"
#include "import/manuscript_import.h"
#include "import/manuscript_plan.h"
#include "support/temp_folder.h"
#include "words/documents/document_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qn {
namespace {

const std::string kFixtures = std::string(QN_TEST_FIXTURES) + "/import/";

// Each chapter merged with the next in turn, in each format: the cut passes its word check,
// the merged chapter keeps the first one's name and holds both chapters' words, the
// next one's heading among them, and its scenes hold all its words.
TEST(ManuscriptImportTest, MergedChaptersCutWithAllTheirWords)
{
    for (const char* file : {"headings.lo.docx", "headings.lo.odt", "headings.lo.rtf", "headings.md",
                             "pages.lo.docx", "lines-en.txt"}) {
        const ManuscriptPlan original = PlanManuscript({kFixtures + file});
        ASSERT_GE(original.chapters.size(), 3u) << file;
        for (std::size_t i = 0; i + 1 < original.chapters.size(); ++i) {
            SCOPED_TRACE(std::string(file) + " merging chapter " + std::to_string(i));
            ManuscriptPlan plan = original;
            ASSERT_TRUE(CanMergeWithNext(plan, i));
            MergeWithNext(plan, i);
            ASSERT_EQ(plan.chapters.size(), original.chapters.size() - 1);
            const PlannedChapter& merged = plan.chapters[i];
            const PlannedChapter& first = original.chapters[i];
            const PlannedChapter& next = original.chapters[i + 1];
            EXPECT_EQ(merged.name, first.name);
            EXPECT_EQ(merged.words, first.words + next.headingWords + next.words);
            std::int64_t sceneWords = 0;
            for (const PlannedScene& scene : merged.scenes) sceneWords += scene.words;
            EXPECT_EQ(sceneWords, merged.words);

            test::TempFolder temp;
            ImportedWork work;
            ASSERT_NO_THROW(work = CutManuscript(plan, "Work", temp.path()));
            ASSERT_EQ(work.chapters.size(), plan.chapters.size());
            EXPECT_EQ(work.chapters[i].title, first.name);
            EXPECT_EQ(work.chapters[i].scenes.size(), merged.scenes.size());
            std::int64_t words = 0;
            for (std::size_t c = 0; c < work.chapters.size(); ++c) {
                const WordCount count = CountDocumentFileWords(work.chapters[c].document);
                ASSERT_TRUE(count.known()) << count.reason;
                words += *count.words + plan.chapters[c].headingWords;
            }
            EXPECT_EQ(words, original.words);
        }
    }
}

// Chapters of different files stay apart: each is cut from its own file.
TEST(ManuscriptImportTest, ChaptersOfDifferentFilesAreNotMerged)
{
    ManuscriptPlan plan = PlanManuscript({kFixtures + "lines-en.txt", kFixtures + "plain.txt"});
    ASSERT_GE(plan.chapters.size(), 2u);
    const std::size_t last = plan.chapters.size() - 1;
    EXPECT_FALSE(CanMergeWithNext(plan, last - 1));
    EXPECT_FALSE(CanMergeWithNext(plan, last));
    MergeWithNext(plan, last - 1);
    EXPECT_EQ(plan.chapters.size(), last + 1);
}

}  // namespace
}  // namespace qn
