// Chapters of a plan merged or split before the cut: the plan cuts at the places it is
// left with, every word still lands in exactly one chapter document, and an import stopped
// before the work is written leaves nothing behind.

#include "import/manuscript_cut.h"
#include "import/manuscript_import.h"
#include "import/manuscript_plan.h"
#include "model/settings.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"
#include "support/zip_documents.h"
#include "words/documents/document_words.h"

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qn {
namespace {

const std::string kFixtures = std::string(QN_TEST_FIXTURES) + "/import/";

// Cuts `plan` and checks that each chapter's document holds the words the plan gives it
// (the cut checks that too) and that they add up to the manuscript's with the headings'.
void ExpectCutWithAllWords(const ManuscriptPlan& plan)
{
    test::TempFolder temp;
    ImportedWork work;
    ASSERT_NO_THROW(work = CutManuscript(plan, "Work", temp.path()));
    ASSERT_EQ(work.chapters.size(), plan.chapters.size());
    std::int64_t words = 0;
    for (std::size_t c = 0; c < work.chapters.size(); ++c) {
        EXPECT_EQ(work.chapters[c].title, plan.chapters[c].name);
        EXPECT_EQ(work.chapters[c].scenes.size(), plan.chapters[c].scenes.size());
        const WordCount count = CountDocumentFileWords(work.chapters[c].document);
        ASSERT_TRUE(count.known()) << count.reason;
        EXPECT_EQ(*count.words, plan.chapters[c].words);
        words += *count.words + plan.chapters[c].headingWords;
    }
    EXPECT_EQ(words, plan.words);
}

// The plan's own accounts: each source's paragraphs in exactly one chapter, in order; the
// chapters' and headings' words the manuscript's; a divided chapter's scenes all its words.
void ExpectWholePlan(const ManuscriptPlan& plan)
{
    std::int64_t words = 0;
    std::vector<std::size_t> next(plan.sources.size(), 0);
    for (const PlannedChapter& chapter : plan.chapters) {
        EXPECT_EQ(chapter.begin, next[chapter.source]) << chapter.name;
        EXPECT_LT(chapter.begin, chapter.end) << chapter.name;
        next[chapter.source] = chapter.end;
        words += chapter.words + chapter.headingWords;
        if (chapter.scenes.empty()) continue;
        std::int64_t sceneWords = 0;
        for (const PlannedScene& scene : chapter.scenes) {
            EXPECT_GE(scene.start, chapter.begin) << chapter.name;
            EXPECT_LT(scene.start, chapter.end) << chapter.name;
            EXPECT_FALSE(scene.name.empty()) << chapter.name;
            sceneWords += scene.words;
        }
        EXPECT_EQ(sceneWords, chapter.words) << chapter.name;
    }
    for (std::size_t s = 0; s < plan.sources.size(); ++s) EXPECT_EQ(next[s], plan.sources[s].paragraphs);
    EXPECT_EQ(words, plan.words);
}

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

// Every chapter split at every paragraph it can be split at, in each format: the new
// chapter begins there, named by its first words, the two hold the chapter's words and
// scenes between them, and the plan cuts there with every word in its place.
TEST(ManuscriptImportTest, ChaptersSplitAtEachParagraphCutWithAllTheirWords)
{
    for (const char* file : {"headings.lo.docx", "headings.lo.odt", "headings.lo.rtf", "headings.md",
                             "lines-en.txt", "separators.lo.docx", "pages.lo.odt"}) {
        const ManuscriptPlan original = PlanManuscript({kFixtures + file});
        const SplitSource split = ReadSplitSource(original, 0);
        std::size_t splits = 0;
        for (std::size_t i = 0; i < original.chapters.size(); ++i) {
            for (const SplitPlace& place : SplitPlaces(original, i, split)) {
                SCOPED_TRACE(std::string(file) + " chapter " + std::to_string(i) + " at " + place.firstWords);
                ASSERT_EQ(place.refusal, "");
                ManuscriptPlan plan = original;
                SplitChapter(plan, i, place.paragraph, split);
                ASSERT_EQ(plan.chapters.size(), original.chapters.size() + 1);
                const PlannedChapter& first = plan.chapters[i];
                const PlannedChapter& second = plan.chapters[i + 1];
                EXPECT_EQ(first.name, original.chapters[i].name);
                EXPECT_EQ(second.begin, place.paragraph);
                EXPECT_FALSE(second.heading.has_value());
                EXPECT_EQ(second.name, FirstWordsOf(split.paragraphs, place.paragraph, second.end));
                EXPECT_TRUE(second.name.starts_with(place.firstWords));
                EXPECT_GT(first.words, 0);
                EXPECT_EQ(first.words + second.words, original.chapters[i].words);
                ExpectWholePlan(plan);
                ExpectCutWithAllWords(plan);
                ++splits;
            }
        }
        EXPECT_GT(splits, 0u) << file;
    }
}

// A split at a scene's start divides the scenes there; one inside a scene divides it.
TEST(ManuscriptImportTest, SplitDividesTheScenes)
{
    const ManuscriptPlan original = PlanManuscript({kFixtures + "separators.txt"});
    ASSERT_EQ(original.chapters.size(), 1u);
    ASSERT_EQ(original.chapters[0].scenes.size(), 8u);
    const SplitSource split = ReadSplitSource(original, 0);

    ManuscriptPlan plan = original;
    SplitChapter(plan, 0, original.chapters[0].scenes[2].start, split);  // after the "#" separator
    ASSERT_EQ(plan.chapters.size(), 2u);
    EXPECT_EQ(plan.chapters[0].scenes.size(), 2u);
    EXPECT_EQ(plan.chapters[1].scenes.size(), 6u);
    EXPECT_EQ(plan.chapters[1].name, "The third scene is here. The fourth scene");
    EXPECT_EQ(plan.chapters[1].scenes[0].name, "The third scene is here.");
    ExpectWholePlan(plan);
    ExpectCutWithAllWords(plan);

    // Two scenes after the split: the one left alone is no division of its chapter.
    plan = original;
    SplitChapter(plan, 0, original.chapters[0].scenes[1].start, split);
    EXPECT_TRUE(plan.chapters[0].scenes.empty());
    EXPECT_EQ(plan.chapters[1].scenes.size(), 7u);
    ExpectWholePlan(plan);

    // Inside a scene of several paragraphs: its two parts are scenes of the two chapters.
    test::TempFolder temp;
    const std::string source = temp / "scenes.txt";
    test::WriteFile(source, "One a.\nOne b.\n***\nTwo a.\nTwo b.\n***\nThree.\n");
    const ManuscriptPlan scenes = PlanManuscript({source});
    ASSERT_EQ(scenes.chapters[0].scenes.size(), 3u);
    plan = scenes;
    SplitChapter(plan, 0, 4, ReadSplitSource(scenes, 0));  // "Two b."
    ASSERT_EQ(plan.chapters.size(), 2u);
    ASSERT_EQ(plan.chapters[0].scenes.size(), 2u);
    EXPECT_EQ(plan.chapters[0].scenes[1].name, "Two a.");
    ASSERT_EQ(plan.chapters[1].scenes.size(), 2u);
    EXPECT_EQ(plan.chapters[1].scenes[0].name, "Two b.");
    EXPECT_EQ(plan.chapters[1].scenes[0].words, 2);
    ExpectWholePlan(plan);
    ExpectCutWithAllWords(plan);
}

// A merged chapter split where the second one's heading is gives both chapters' words
// back, the heading now text of the second.
TEST(ManuscriptImportTest, MergedChapterSplitAgainAtTheHeading)
{
    for (const char* file : {"headings.lo.docx", "headings.md"}) {
        SCOPED_TRACE(file);
        const ManuscriptPlan original = PlanManuscript({kFixtures + file});
        ASSERT_GE(original.chapters.size(), 3u);
        ManuscriptPlan plan = original;
        MergeWithNext(plan, 1);
        SplitChapter(plan, 1, *original.chapters[2].heading, ReadSplitSource(plan, 0));
        ASSERT_EQ(plan.chapters.size(), original.chapters.size());
        EXPECT_EQ(plan.chapters[1].words, original.chapters[1].words);
        EXPECT_EQ(plan.chapters[2].words, original.chapters[2].words + original.chapters[2].headingWords);
        EXPECT_TRUE(plan.chapters[2].name.starts_with(original.chapters[2].name));
        ExpectWholePlan(plan);
        ExpectCutWithAllWords(plan);
    }
}

// Where no chapter can begin the split is refused with its reason and the plan kept: at
// the chapter's first paragraph, at a blank one, past its end, inside a table or a list.
TEST(ManuscriptImportTest, SplitsThatCannotBeCutAreRefused)
{
    test::TempFolder temp;
    const std::string docx = temp / "table.docx";
    const auto paragraph = [](const std::string& text) { return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>"; };
    test::WriteFile(docx, test::Docx(paragraph("Before the table.") + "<w:tbl><w:tr><w:tc>" + paragraph("Cell one.") +
                                     paragraph("Cell two.") + "</w:tc></w:tr></w:tbl>" + "<w:p/>" +
                                     paragraph("After the table.")));
    const ManuscriptPlan tablePlan = PlanManuscript({docx});
    ASSERT_EQ(tablePlan.chapters.size(), 1u);
    ASSERT_EQ(tablePlan.sources[0].paragraphs, 5u);
    const SplitSource table = ReadSplitSource(tablePlan, 0);
    std::vector<std::string> refusals;
    for (const SplitPlace& place : SplitPlaces(tablePlan, 0, table)) refusals.push_back(place.refusal);
    // "Cell one." begins the table; "Cell two." is inside it; the blank paragraph is no place.
    ASSERT_EQ(refusals.size(), 3u);
    EXPECT_EQ(refusals[0], "");
    EXPECT_NE(refusals[1].find("inside a table"), std::string::npos) << refusals[1];
    EXPECT_EQ(refusals[2], "");

    const struct {
        std::size_t paragraph;
        const char* reason;
    } refused[] = {
        {0, "after the first paragraph"}, {2, "inside a table"}, {3, "with words"}, {5, "after the first paragraph"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.paragraph);
        EXPECT_NE(SplitRefusal(tablePlan, 0, r.paragraph, table).find(r.reason), std::string::npos);
        ManuscriptPlan plan = tablePlan;
        EXPECT_THROW(SplitChapter(plan, 0, r.paragraph, table), FileError);
        EXPECT_EQ(plan.chapters.size(), 1u);
        EXPECT_EQ(plan.chapters[0].end, 5u);
    }
    ManuscriptPlan plan = tablePlan;
    SplitChapter(plan, 0, 1, table);
    ExpectCutWithAllWords(plan);

    // A chapter with a heading: its first paragraph of text cannot begin a chapter either.
    const ManuscriptPlan headed = PlanManuscript({kFixtures + "headings.lo.odt"});
    const SplitSource source = ReadSplitSource(headed, 0);
    const PlannedChapter& chapter = headed.chapters[1];
    std::size_t text = chapter.bodyBegin;
    while (source.paragraphs[text].words == 0) ++text;
    EXPECT_NE(SplitRefusal(headed, 1, text, source), "");
    EXPECT_NE(SplitRefusal(headed, 1, *chapter.heading, source), "");
    EXPECT_NE(SplitRefusal(headed, 1, chapter.end, source), "");

    // A list in an odt is one part: only its first item begins one.
    const ManuscriptPlan listed = PlanManuscript({std::string(QN_TEST_FIXTURES) + "/cut/cut-lo.odt"});
    const SplitSource lists = ReadSplitSource(listed, 0);
    bool insideList = false;
    for (std::size_t i = 0; i < listed.chapters.size(); ++i) {
        for (const SplitPlace& place : SplitPlaces(listed, i, lists)) {
            if (place.refusal.find("list") != std::string::npos) insideList = true;
        }
    }
    EXPECT_TRUE(insideList);
}

// A file changed after its plan was read is not split on a guess.
TEST(ManuscriptImportTest, SplitOfAChangedFileIsRefused)
{
    test::TempFolder temp;
    const std::string source = temp / "story.txt";
    test::WriteFile(source, "One.\nTwo.\nThree.\n");
    const ManuscriptPlan plan = PlanManuscript({source});
    test::WriteFile(source, "One.\nTwo and more.\nThree.\n");
    EXPECT_THROW(ReadSplitSource(plan, 0), FileError);
}

// An import stopped while the chapters are cut, or just before the work is written, leaves
// no work file, no data folder and no run folder; one let through makes the work, having
// told of every chapter.
TEST(ManuscriptImportTest, ImportStoppedBeforeTheWorkIsWrittenLeavesNothing)
{
    struct Stopped : std::runtime_error {
        Stopped() : std::runtime_error("stopped") {}
    };
    const ManuscriptPlan plan = PlanManuscript({kFixtures + "headings.lo.docx"});
    ASSERT_GE(plan.chapters.size(), 3u);
    for (const int stopAt : {0, 2, -1, -2}) {  // a chapter; -1 publishing; -2 never
        SCOPED_TRACE(stopAt);
        test::TempFolder temp;
        _qnSettings settings;
        settings.userPath = temp / "user";
        settings.worksPath = temp / "works";
        CreateFolder(settings.userPath);
        CreateFolder(settings.userPath + "/tmp");
        CreateFolder(settings.worksPath);
        test::ScriptedUserDialogs dialogs;
        std::vector<std::size_t> told;
        ImportProgress progress;
        progress.cut = [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, plan.chapters.size());
            told.push_back(done);
            if (static_cast<int>(done) == stopAt) throw Stopped();
        };
        progress.publishing = [&] {
            if (stopAt == -1) throw Stopped();
        };
        const std::string workFile = settings.worksPath + "/headings.qnd";
        if (stopAt == -2) {
            const ManuscriptImport made =
                ImportManuscript(plan, workFile, settings, {}, test::FixedClock("14 12 2026"), dialogs, std::nullopt, progress);
            EXPECT_EQ(made.chapters, plan.chapters.size());
            EXPECT_TRUE(std::filesystem::exists(workFile));
            EXPECT_EQ(told.back(), plan.chapters.size());
        } else {
            EXPECT_THROW(
                ImportManuscript(plan, workFile, settings, {}, test::FixedClock("14 12 2026"), dialogs, std::nullopt, progress),
                Stopped);
            EXPECT_TRUE(std::filesystem::is_empty(settings.worksPath));
            if (stopAt >= 0) {
                EXPECT_EQ(told.back(), static_cast<std::size_t>(stopAt));
            }
        }
        EXPECT_TRUE(std::filesystem::is_empty(settings.userPath + "/tmp"));
        for (std::size_t k = 1; k < told.size(); ++k) EXPECT_GT(told[k], told[k - 1]);
    }
}

}  // namespace
}  // namespace qn
