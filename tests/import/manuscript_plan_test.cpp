// Where chapters and scenes begin in manuscripts that LibreOffice and pandoc made (see
// fixtures/import/make-manuscripts.sh), and that their words are all kept.

#include "import/chapter_lines.h"
#include "import/manuscript_plan.h"
#include "import/source_paragraphs.h"
#include "platform/file_error.h"
#include "support/temp_folder.h"
#include "words/documents/document_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace qn {
namespace {

const std::string kFixtures = std::string(QN_TEST_FIXTURES) + "/import/";

struct ExpectedChapter {
    std::string name;
    std::int64_t headingWords;
    std::int64_t words;
    std::vector<std::int64_t> sceneWords;  // empty: not divided
};

std::string Describe(const ManuscriptPlan& plan)
{
    std::string text;
    for (const PlannedChapter& chapter : plan.chapters) {
        text += "  \"" + chapter.name + "\" [" + std::to_string(chapter.begin) + ", " + std::to_string(chapter.end) +
                ") heading " + std::to_string(chapter.headingWords) + " words " + std::to_string(chapter.words) +
                " scenes";
        for (const PlannedScene& scene : chapter.scenes) {
            text += " {" + std::to_string(scene.start) + " \"" + scene.name + "\" " + std::to_string(scene.words) + "}";
        }
        text += "\n";
    }
    return text;
}

// The words the program counts in a source: a Markdown file's as a txt's.
std::int64_t SourceWords(const std::string& path)
{
    const bool markdown = path.ends_with(".md");
    const WordCount count = markdown ? CountDocumentWords(DocumentFormat::kTxt, test::ReadFile(path))
                                     : CountDocumentFileWords(path);
    EXPECT_TRUE(count.known()) << path << ": " << count.reason;
    return count.words.value_or(-1);
}

// Every word of the sources is in the plan once: in a chapter or its heading.
void ExpectAllWordsKept(const ManuscriptPlan& plan)
{
    std::int64_t sources = 0;
    for (const PlannedSource& source : plan.sources) {
        std::int64_t planned = 0;
        std::size_t next = 0;  // the chapters of a source follow each other without a gap
        for (const PlannedChapter& chapter : plan.chapters) {
            if (plan.sources[chapter.source].path != source.path) continue;
            EXPECT_EQ(chapter.begin, next) << source.path << " " << chapter.name;
            next = chapter.end;
            planned += chapter.words + chapter.headingWords;
            if (!chapter.scenes.empty()) {
                std::int64_t scenes = 0;
                for (const PlannedScene& scene : chapter.scenes) scenes += scene.words;
                EXPECT_EQ(scenes, chapter.words) << source.path << " " << chapter.name;
            }
        }
        EXPECT_EQ(next, source.paragraphs) << source.path;
        EXPECT_EQ(source.words, SourceWords(source.path)) << source.path;
        EXPECT_EQ(planned, source.words) << source.path;
        sources += source.words;
    }
    EXPECT_EQ(plan.words, sources);
}

void ExpectPlan(const std::vector<std::string>& files, const ManuscriptPlanOptions& options,
                const std::vector<ExpectedChapter>& expected)
{
    std::vector<std::string> paths;
    for (const std::string& file : files) paths.push_back(kFixtures + file);
    const ManuscriptPlan plan = PlanManuscript(paths, options);
    const std::string label = files.front() + (files.size() > 1 ? " and more" : "") + ":\n" + Describe(plan);
    ExpectAllWordsKept(plan);
    ASSERT_EQ(plan.chapters.size(), expected.size()) << label;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PlannedChapter& chapter = plan.chapters[i];
        EXPECT_EQ(chapter.name, expected[i].name) << label;
        EXPECT_EQ(chapter.headingWords, expected[i].headingWords) << label;
        EXPECT_EQ(chapter.words, expected[i].words) << label;
        std::vector<std::int64_t> scenes;
        for (const PlannedScene& scene : chapter.scenes) scenes.push_back(scene.words);
        EXPECT_EQ(scenes, expected[i].sceneWords) << label;
    }
}

// Headings as each format marks them: Markdown's "#", pandoc's and LibreOffice's heading
// styles, LibreOffice's rtf heading styles (it writes no outline level into the
// paragraphs), and a docx's heading styles under the identifiers Word gives them in German
// (known by the style's name) and in Spanish (known by the style's outline level). The
// sub-headings divide the first chapter, the separators "§" and "~" the second; the
// text before the first heading is the front matter. Where the footnote's words go
// depends on how the document holds it: in a docx or odt with the paragraph citing it,
// in the Markdown and in LibreOffice's documents made from HTML at the end.
TEST(ManuscriptPlanTest, Headings)
{
    const std::vector<ExpectedChapter> endNote = {
        {"Front matter", 0, 12, {}},
        {"Chapter One: The Harbour", 4, 46, {14, 17, 15}},
        {"Chapter Two", 2, 41, {10, 13, 18}},
    };
    const std::vector<ExpectedChapter> citedNote = {
        {"Front matter", 0, 12, {}},
        {"Chapter One: The Harbour", 4, 54, {14, 25, 15}},
        {"Chapter Two", 2, 33, {10, 13, 10}},
    };
    // The Markdown's note is its own line, "[^crate]: …", a word more.
    ExpectPlan({"headings.md"}, {},
               {{"Front matter", 0, 12, {}},
                {"Chapter One: The Harbour", 4, 46, {14, 17, 15}},
                {"Chapter Two", 2, 42, {10, 13, 19}}});
    for (const char* file : {"headings.pandoc.docx", "headings.pandoc.odt"}) {
        SCOPED_TRACE(file);
        ExpectPlan({file}, {}, citedNote);
    }
    for (const char* file : {"headings.lo.odt", "headings.lo.docx", "headings.lo.rtf", "headings.de-styles.docx",
                             "headings.es-styles.docx"}) {
        SCOPED_TRACE(file);
        ExpectPlan({file}, {}, endNote);
    }
}

// Markdown's own: underlined headings, code fences and a metadata block, whose lines are
// no headings, separators or titles.
TEST(ManuscriptPlanTest, MarkdownHeadingsAndCode)
{
    test::TempFolder folder;
    const std::string path = folder.path() + "/book.md";
    std::ofstream(path) << "---\ntitle: The Book\n---\n\nFirst Part\n==========\n\nSome words here.\n\n"
                           "```\n# not a heading\n***\n```\n\nA Scene\n-------\n\nMore words.\n\n"
                           "# Second Part #\n\nThe end.\n";
    const ManuscriptPlan plan = PlanManuscript({path});
    ExpectAllWordsKept(plan);
    ASSERT_EQ(plan.chapters.size(), 3u) << Describe(plan);
    EXPECT_EQ(plan.chapters[0].name, "Front matter");  // the metadata's words, no heading in them
    EXPECT_TRUE(plan.chapters[0].scenes.empty());
    EXPECT_EQ(plan.chapters[1].name, "First Part");
    EXPECT_EQ(plan.chapters[1].heading, 4u);
    EXPECT_EQ(plan.chapters[1].bodyBegin, 6u);  // the line under it is the heading's
    ASSERT_EQ(plan.chapters[1].scenes.size(), 2u) << Describe(plan);
    EXPECT_EQ(plan.chapters[1].scenes[0].words, 3 + 3);  // the code's words are text
    EXPECT_EQ(plan.chapters[1].scenes[1].name, "A Scene");
    EXPECT_EQ(plan.chapters[2].name, "Second Part");
    EXPECT_TRUE(plan.chapters[2].scenes.empty());
}

// Without headings, lines that read as chapter titles: the title line is the chapter's
// heading, in English, German and Spanish, from a txt and from LibreOffice's documents.
TEST(ManuscriptPlanTest, ChapterLines)
{
    ExpectPlan({"lines-en.txt"}, {},
               {{"CHAPTER ONE", 2, 23, {}},
                {"Chapter 2: A Storm at Sea", 6, 10, {}},
                {"Chapter XII - The Island", 4, 11, {}},
                {"Epilogue", 1, 10, {}}});
    const std::vector<ExpectedChapter> german = {
        {"Front matter", 0, 6, {}},
        {"Prolog", 1, 9, {}},
        {"Kapitel 1", 2, 10, {}},
        {"Erstes Kapitel: noch einmal", 4, 9, {}},
        {"Kapitel Drei", 2, 8, {}},
    };
    for (const char* file : {"lines-de.txt", "lines-de.lo.docx", "lines-de.lo.odt", "lines-de.lo.rtf"}) {
        SCOPED_TRACE(file);
        ExpectPlan({file}, {}, german);
    }
    // A book's title as the one heading above the title lines divides nothing: it is the
    // front matter.
    test::TempFolder folder;
    const std::string titled = folder.path() + "/titled.md";
    std::ofstream(titled) << "# The Book\n\nChapter 1\n\nOne two three.\n\nChapter 2\n\nFour five.\n";
    const ManuscriptPlan plan = PlanManuscript({titled});
    ExpectAllWordsKept(plan);
    ASSERT_EQ(plan.chapters.size(), 3u) << Describe(plan);
    EXPECT_EQ(plan.chapters[0].name, "Front matter");
    EXPECT_EQ(plan.chapters[1].name, "Chapter 1");
    EXPECT_EQ(plan.chapters[2].words, 2);

    ExpectPlan({"lines-es.txt"}, {},
               {{"Pr\xC3\xB3logo", 1, 7, {}},
                {"Cap\xC3\xADtulo 1", 2, 8, {}},
                {"CAP\xC3\x8DTULO DOS: La carta", 4, 7, {}},
                {"Cap\xC3\xADtulo veintiuno", 2, 9, {}}});
}

// The paragraphs a chapter spans are those the readers give: a txt's lines, blank ones
// included, so that the chapters can be cut from the source where the plan says.
TEST(ManuscriptPlanTest, ChaptersSpanTheSourcesParagraphs)
{
    const ManuscriptPlan plan = PlanManuscript({kFixtures + "lines-en.txt"});
    ASSERT_EQ(plan.chapters.size(), 4u);
    const std::vector<std::size_t> begins = {0, 6, 10, 14};
    for (std::size_t i = 0; i < begins.size(); ++i) {
        EXPECT_EQ(plan.chapters[i].begin, begins[i]);
        EXPECT_EQ(plan.chapters[i].heading, begins[i]);
        EXPECT_EQ(plan.chapters[i].bodyBegin, begins[i] + 1);
    }
    EXPECT_EQ(plan.chapters.back().end, plan.sources.front().paragraphs);
    EXPECT_EQ(plan.sources.front().rule, ChapterRule::kLines);
}

// Without headings or title lines, page breaks: a docx's break at the end of the
// paragraph before, an odt's and an rtf's break before the paragraph. A chapter without a
// heading is named by its first words.
TEST(ManuscriptPlanTest, PageBreaks)
{
    const std::vector<ExpectedChapter> pages = {
        {"The Winter Letters Collected by a friend", 0, 7, {}},
        {"Dear Anna, the snow has not stopped for", 0, 20, {}},
        {"Dear Paul, your letter came late but it", 0, 19, {}},
        {"Dear Anna, spring is near at last.", 0, 7, {}},
    };
    for (const char* file : {"pages.lo.odt", "pages.lo.docx", "pages.lo.rtf"}) {
        SCOPED_TRACE(file);
        ExpectPlan({file}, {}, pages);
    }
    // A break after a paragraph's style, and one before another's. LibreOffice writes the
    // first into a docx as a break at the end of the paragraph, and leaves it out of an rtf.
    const std::vector<ExpectedChapter> breaks = {
        {"The first page has two lines. This line", 0, 12, {}},
        {"The second page starts after a break.", 0, 7, {}},
        {"The third page starts with its own break.", 0, 13, {}},
    };
    for (const char* file : {"breaks.lo.odt", "breaks.lo.docx"}) {
        SCOPED_TRACE(file);
        ExpectPlan({file}, {}, breaks);
    }
    ExpectPlan({"breaks.lo.rtf"}, {},
               {{"The first page has two lines. This line", 0, 19, {}},
                {"The third page starts with its own break.", 0, 13, {}}});
}

// No structure at all: one chapter named after the file; "Part two of the plan" and
// "chapter 3 of her book" in the text are no titles.
TEST(ManuscriptPlanTest, NoStructureIsOneChapter)
{
    ExpectPlan({"plain.txt"}, {}, {{"plain", 0, 37, {}}});
    ExpectPlan({"plain.lo.docx"}, {}, {{"plain.lo", 0, 37, {}}});
    // A rule that finds nothing leaves the file one chapter as well.
    ExpectPlan({"plain.txt"}, {ChapterRule::kHeadings, {}, {}}, {{"plain", 0, 37, {}}});
}

// Every kind of separator between scenes, and only those asked for when the writer names
// them ("* * *" stands for "***" as well).
TEST(ManuscriptPlanTest, SceneSeparators)
{
    const std::vector<std::int64_t> eight = {5, 4, 5, 4, 5, 5, 5, 6};
    for (const char* file : {"separators.txt", "separators.lo.docx", "separators.lo.odt", "separators.lo.rtf"}) {
        SCOPED_TRACE(file);
        const std::string name = std::string(file).substr(0, std::string(file).rfind('.'));
        ExpectPlan({file}, {}, {{name, 0, 39, eight}});
    }
    ExpectPlan({"separators.txt"}, {ChapterRule::kAuto, {"* * *"}, {}}, {{"separators", 0, 39, {5, 4, 30}}});

    const ManuscriptPlan plan = PlanManuscript({kFixtures + "separators.txt"});
    ASSERT_EQ(plan.chapters.size(), 1u);
    EXPECT_EQ(plan.chapters[0].scenes[0].name, "The first scene is short.");
    EXPECT_EQ(plan.chapters[0].scenes[7].name, "The eighth scene ends it all.");
}

// Several files: each one chapter, in the order given; or each split when a rule is asked.
TEST(ManuscriptPlanTest, SeveralFiles)
{
    ExpectPlan({"plain.txt", "lines-en.txt"}, {}, {{"plain", 0, 37, {}}, {"CHAPTER ONE", 2, 65, {}}});
    ExpectPlan({"lines-en.txt", "plain.txt"}, {ChapterRule::kLines, {}, {}},
               {{"CHAPTER ONE", 2, 23, {}},
                {"Chapter 2: A Storm at Sea", 6, 10, {}},
                {"Chapter XII - The Island", 4, 11, {}},
                {"Epilogue", 1, 10, {}},
                {"plain", 0, 37, {}}});
}

// A character cut short by a line's end, and by the file's, is an invalid byte where it
// stands, as the program counts the whole file: a letter of that line's last word, never
// one of the next line's.
TEST(ManuscriptPlanTest, BytesThatAreNoTextStayInTheirLine)
{
    test::TempFolder folder;
    const std::string path = folder.path() + "/broken.txt";
    std::ofstream(path) << "caf\xC3\nx y\n\xE2\x80\nChapter 1\n\nz\xF0\x9F";
    std::vector<std::int64_t> words;
    for (const SourceParagraph& paragraph : ReadSourceParagraphs(path, DocumentFormat::kTxt)) {
        words.push_back(paragraph.words);
    }
    EXPECT_EQ(words, (std::vector<std::int64_t> {1, 2, 1, 2, 0, 1}));
    EXPECT_EQ(PlanManuscript({path}).words, 7);
}

TEST(ManuscriptPlanTest, UnreadableSourceIsRefusedNamingIt)
{
    test::TempFolder folder;
    const std::string damaged = folder.path() + "/damaged.docx";
    std::ofstream(damaged) << "not a zip at all";
    const std::string other = folder.path() + "/notes.pdf";
    std::ofstream(other) << "%PDF-1.4";
    // Paragraphs beyond what the plan may hold (a hostile file of blank lines).
    const std::string blank = folder.path() + "/blank.txt";
    std::ofstream(blank) << std::string(100'000, '\n');
    for (const std::string& path : {damaged, other, folder.path() + "/missing.odt", blank}) {
        try {
            ManuscriptPlanOptions options;
            options.limits.maxTextBytes = 1 << 20;
            PlanManuscript({kFixtures + "plain.txt", path}, options);
            ADD_FAILURE() << path << " was read";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
}

TEST(ChapterLinesTest, TitlesAndSentences)
{
    for (const char* title : {
             "Chapter 3", "CHAPTER THREE", "Chapter XII: A Storm at Sea", "Chapter 12. The End", "Prologue",
             "Epilogue", "EPILOGUE: Ten Years Later", "Part Two", "Book IV", "Chapter Twenty-One",
             "Chapter One Hundred and Two", "Kapitel 3", "Kapitel Zwölf", "Kapitel einundzwanzig", "1. Kapitel",
             "Zweiter Teil", "Nachwort", "Cap\xC3\xADtulo 3", "CAP\xC3\x8DTULO TRES", "Cap\xC3\xADtulo primero",
             "Cap\xC3\xADtulo treinta y uno", "Pr\xC3\xB3logo", "Ep\xC3\xADlogo \xE2\x80\x94 La vuelta",
         }) {
        EXPECT_TRUE(IsChapterLine(title)) << title;
    }
    for (const char* sentence : {
             "", "Chapter", "Chapter and verse were quoted.", "Part two of the plan was simple.",
             "Chapter 3 was the hardest to write.", "Prologues bore me.", "The chapter 3", "Chapter IIII",
             "Book I read last summer", "Kapitel drei war lang und", "Epilogue of a life in thirty years and more",
             "Chapter 1: one two three four five six seven eight nine ten eleven twelve thirteen fourteen",
         }) {
        EXPECT_FALSE(IsChapterLine(sentence)) << sentence;
    }
}

}  // namespace
}  // namespace qn
