// A planned manuscript cut into its chapters' documents: every word lands in exactly one
// chapter, headings become names, and the sources stay as they were.

#include "import/manuscript_cut.h"
#include "import/manuscript_plan.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_folder.h"
#include "support/fakes.h"
#include "platform/file_error.h"
#include "platform/files.h"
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


// A manuscript of more chapters than a work holds: the chapters from the last one it has
// room for on are that chapter's text, every word kept, and the note names each of them.
TEST(ManuscriptCutTest, ChaptersPastTheWorksLimitAreTheLastChaptersText)
{
    test::TempFolder temp;
    std::string text;
    for (int n = 1; n <= 300; ++n)
        text += "# Chapter " + std::to_string(n) + "\n\nWords of word" + std::to_string(n) + ".\n\n***\n\nMore.\n\n";
    const std::string source = temp / "long.md";
    test::WriteFile(source, text);
    CreateFolder(temp / "cut");
    const ManuscriptPlan plan = PlanManuscript({source});
    ASSERT_EQ(plan.chapters.size(), 300u);
    const ImportedWork imported = CutManuscript(plan, "Long", temp / "cut");
    ASSERT_EQ(imported.chapters.size(), kMostImportedChapters);
    EXPECT_EQ(imported.chapters.back().title, "Chapter 255");
    EXPECT_EQ(imported.chapters.back().joined.size(), 45u);

    std::string notes;
    for (const std::string& note : ImportLimitNotes(imported)) notes += note + "\n";
    EXPECT_NE(notes.find("A work holds 255 chapters: the chapters \"Chapter 256\", \"Chapter 257\""), std::string::npos)
        << notes;
    EXPECT_NE(notes.find("\"Chapter 300\" cannot be chapters of their own: their text is in the chapter "
                         "\"Chapter 255\"."),
              std::string::npos)
        << notes;

    // In the work: its documents' words and its chapters' names are the manuscript's.
    _qnSettings settings;
    settings.worksPath = temp / "works";
    CreateFolder(settings.worksPath);
    WriteImportedWork(imported, settings.worksPath + "/long.qnd", settings, test::FixedClock("14 12 2026"));
    _engine work;
    LoadWork(work, settings.worksPath + "/long.qnd", settings);
    ASSERT_EQ(work.chapters.count(), 255);
    EXPECT_EQ(work.scenes.count(), 255);
    std::int64_t words = 0;
    std::string all;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        const std::string document = WorkFolder(work, settings).ChapterFolder(chapter->id) + "/1.txt";
        const WordCount count = CountDocumentFileWords(document);
        ASSERT_TRUE(count.known()) << count.reason;
        words += *count.words + 2;  // "Chapter N", its name
        all += test::ReadFile(document);
    }
    EXPECT_EQ(words, plan.words);
    for (int n = 1; n <= 300; ++n) EXPECT_NE(all.find("word" + std::to_string(n) + "."), std::string::npos) << n;
    for (int n = 256; n <= 300; ++n)
        EXPECT_NE(all.find("# Chapter " + std::to_string(n) + "\n"), std::string::npos) << n;
}

// Files past the limit are joined to the last chapter as text; other formats cannot be.
TEST(ManuscriptCutTest, FilesPastTheLimitAreJoinedAsTextOnly)
{
    test::TempFolder temp;
    std::vector<std::string> files;
    for (int n = 1; n <= 4; ++n) {
        files.push_back(temp / ("part" + std::to_string(n) + ".txt"));
        test::WriteFile(files.back(), "Words of file" + std::to_string(n) + ".\n");
    }
    CreateFolder(temp / "cut");
    const ManuscriptPlan plan = PlanManuscript(files);
    const ImportedWork work = CutManuscript(plan, "Parts", temp / "cut", {}, 2);
    ASSERT_EQ(work.chapters.size(), 2u);
    EXPECT_EQ(work.chapters[1].joined, (std::vector<std::string> {"part3", "part4"}));
    const std::string last = test::ReadFile(work.chapters[1].document);
    for (const char* word : {"file2.", "file3.", "file4."}) EXPECT_NE(last.find(word), std::string::npos) << word;
    EXPECT_EQ(*CountDocumentFileWords(work.chapters[0].document).words +
                  *CountDocumentFileWords(work.chapters[1].document).words,
              plan.words);

    const std::string odt = kFixtures + "import/headings.lo.odt";
    EXPECT_THROW(CutManuscript(PlanManuscript({odt, odt}), "Work", temp / "cut", {}, 1), FileError);
    EXPECT_THROW(CutManuscript(plan, "Work", temp / "cut", {}, 0), FileError);
}

}  // namespace
}  // namespace qn
