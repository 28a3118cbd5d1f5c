// A planned manuscript cut into its chapters' documents: every word lands in exactly one
// chapter, headings become names, and the sources stay as they were.

#include "import/manuscript_cut.h"
#include "import/manuscript_plan.h"
#include "platform/file_error.h"
#include "support/temp_folder.h"
#include "words/documents/document_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qn {
namespace {

const std::string kFixtures = std::string(QN_TEST_FIXTURES) + "/";

// Every manuscript the plan is tried on, in each format LibreOffice and pandoc make.
TEST(ManuscriptCutTest, EveryWordLandsInExactlyOneChapterDocument)
{
    const struct {
        const char* file;
        std::uint8_t format;
    } cases[] = {
        {"import/headings.md", 1},           {"import/headings.pandoc.docx", 3}, {"import/headings.pandoc.odt", 4},
        {"import/headings.lo.docx", 3},      {"import/headings.lo.odt", 4},      {"import/headings.lo.rtf", 2},
        {"import/headings.de-styles.docx", 3}, {"import/headings.es-styles.docx", 3},
        {"import/lines-en.txt", 1},          {"import/lines-de.lo.docx", 3},     {"import/lines-de.lo.odt", 4},
        {"import/lines-de.lo.rtf", 2},       {"import/lines-es.txt", 1},         {"import/pages.lo.docx", 3},
        {"import/pages.lo.odt", 4},          {"import/breaks.lo.docx", 3},       {"import/separators.lo.docx", 3},
        {"import/separators.lo.odt", 4},     {"import/separators.lo.rtf", 2},    {"import/separators.txt", 1},
        {"import/plain.txt", 1},             {"cut/cut-pandoc.docx", 3},         {"cut/cut-lo.odt", 4},
        {"cut/cut-lo.rtf", 2},               {"cut/cut.md", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempFolder temp;
        const std::string source = kFixtures + c.file;
        const std::string before = test::ReadFile(source);
        const ManuscriptPlan plan = PlanManuscript({source});
        ImportedWork work;
        ASSERT_NO_THROW(work = CutManuscript(plan, "Work", temp.path()));
        EXPECT_EQ(work.documentFormat, c.format);
        ASSERT_EQ(work.chapters.size(), plan.chapters.size());

        // The documents' words and the headings' (now the chapters' names) are the source's.
        std::int64_t words = 0;
        for (std::size_t i = 0; i < work.chapters.size(); ++i) {
            EXPECT_EQ(work.chapters[i].title, plan.chapters[i].name);
            EXPECT_EQ(work.chapters[i].scenes.size(), plan.chapters[i].scenes.size());
            const WordCount count = CountDocumentFileWords(work.chapters[i].document);
            ASSERT_TRUE(count.known()) << count.reason;
            words += *count.words + plan.chapters[i].headingWords;
        }
        EXPECT_EQ(words, plan.words);
        EXPECT_EQ(test::ReadFile(source), before);
    }
}

TEST(ManuscriptCutTest, HeadingsAreLeftOutOfTheTextAndTheirChapterNamesIt)
{
    test::TempFolder temp;
    const ManuscriptPlan plan = PlanManuscript({kFixtures + "import/headings.md"});
    const ImportedWork work = CutManuscript(plan, "Work", temp.path());
    ASSERT_GE(work.chapters.size(), 2u);
    for (const ImportedChapter& chapter : work.chapters) {
        const std::string text = test::ReadFile(chapter.document);
        EXPECT_EQ(text.find("# " + chapter.title + "\n"), std::string::npos) << chapter.title;
        EXPECT_FALSE(text.starts_with("#")) << chapter.title;
    }
}

TEST(ManuscriptCutTest, FilesOfDifferentFormatsAreRefused)
{
    test::TempFolder temp;
    const ManuscriptPlan plan =
        PlanManuscript({kFixtures + "import/plain.txt", kFixtures + "import/headings.lo.odt"});
    EXPECT_THROW(CutManuscript(plan, "Work", temp.path()), FileError);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

}  // namespace
}  // namespace qn
