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
#include "words/documents/document_text.h"
#include "words/documents/document_words.h"
#include "words/documents/scene_break.h"
#include "words/documents/word_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qn {
namespace {

// The fixture folder named by QN_TEST_FIXTURES with a slash appended, so relative names such as
// "import/headings.md" join straight onto it.
const std::string kFixtures = std::string(QN_TEST_FIXTURES) + "/";

// Every manuscript the plan is tried on, in each format LibreOffice and pandoc make.
TEST(ManuscriptCutTest, EveryWordLandsInExactlyOneChapterDocument)
{
    // Each fixture is paired with the number its work's documentFormat must have. The number
    // follows the source's extension: md and txt give 1, rtf 2, docx 3, odt 4.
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
    // Each case gets a fresh temporary folder, so no cut sees the documents of an earlier one. An
    // ASSERT failing inside this loop returns from the whole test, so the remaining cases are then
    // skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempFolder temp;
        const std::string source = kFixtures + c.file;
        // A snapshot of the source's bytes, compared after the cut to show the cut never writes to
        // its input.
        const std::string before = test::ReadFile(source);
        const ManuscriptPlan plan = PlanManuscript({source});
        ImportedWork work;
        // The assignment sits inside ASSERT_NO_THROW so that a throwing cut ends the test instead
        // of going on with an empty work.
        ASSERT_NO_THROW(work = CutManuscript(plan, "Work", temp.path()));
        EXPECT_EQ(work.documentFormat, c.format);
        // The cut must make one document per planned chapter, so the index-by-index comparisons
        // below line up.
        ASSERT_EQ(work.chapters.size(), plan.chapters.size());

        // The documents' words and the headings' (now the chapters' names) are the source's.
        std::int64_t words = 0;
        for (std::size_t i = 0; i < work.chapters.size(); ++i) {
            EXPECT_EQ(work.chapters[i].title, plan.chapters[i].name);
            EXPECT_EQ(work.chapters[i].scenes.size(), plan.chapters[i].scenes.size());
            // The word count is read back from the written file, not taken from the plan, so a
            // dropped or doubled paragraph shows up in the sum.
            const WordCount count = CountDocumentFileWords(work.chapters[i].document);
            // If the count is unknown, its reason is printed and the test stops before
            // dereferencing the missing words.
            ASSERT_TRUE(count.known()) << count.reason;
            // Headings are taken out of the text and become names, so their words are added back.
            // For example, a document of 120 words under the heading "Chapter One" adds 122 to the
            // total.
            words += *count.words + plan.chapters[i].headingWords;
        }
        // The total can equal the plan's only if every word of the source landed in exactly one
        // document.
        EXPECT_EQ(words, plan.words);
        EXPECT_EQ(test::ReadFile(source), before);
    }
}

TEST(ManuscriptCutTest, HeadingsAreLeftOutOfTheTextAndTheirChapterNamesIt)
{
    test::TempFolder temp;
    const ManuscriptPlan plan = PlanManuscript({kFixtures + "import/headings.md"});
    const ImportedWork work = CutManuscript(plan, "Work", temp.path());
    // At least two chapters are required, so the loop checks more than a single document.
    ASSERT_GE(work.chapters.size(), 2u);
    for (const ImportedChapter& chapter : work.chapters) {
        const std::string text = test::ReadFile(chapter.document);
        // The chapter's own heading, as a markdown line, must not be in its document.
        EXPECT_EQ(text.find("# " + chapter.title + "\n"), std::string::npos) << chapter.title;
        // Any heading mark at the very start of a document is also caught, whatever its text.
        EXPECT_FALSE(text.starts_with("#")) << chapter.title;
    }
}

TEST(ManuscriptCutTest, FilesOfDifferentFormatsAreRefused)
{
    test::TempFolder temp;
    // A txt and an odt file in one plan, with no target format named, cannot become documents of a
    // single format.
    const ManuscriptPlan plan =
        PlanManuscript({kFixtures + "import/plain.txt", kFixtures + "import/headings.lo.odt"});
    EXPECT_THROW(CutManuscript(plan, "Work", temp.path()), FileError);
    // The refused cut leaves the folder as empty as it found it.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

// The words of a document as the readers give them, in order: white space between, and
// what holds no letter or number (a separator, a note's mark) left out.
std::vector<std::string> WordsOf(const std::string& path)
{
    // The readers parse the document into paragraphs of runs, the same structure the cut writes.
    const DocumentTextResult read = ReadDocumentFileText(path);
    // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function that returns a
    // value. On failure an empty list is returned.
    EXPECT_TRUE(read.text.has_value()) << path << ": " << read.reason;
    std::vector<std::string> words;
    if (!read.text) return words;
    for (const TextParagraph& paragraph : read.text->paragraphs) {
        std::string text;
        // Runs of an ordinary paragraph are joined as they are, since one word may span runs, as
        // with an italic part of a word. In a note paragraph each run is followed by a space, so a
        // mark run and the text after it fall apart into separate pieces.
        for (const TextRun& run : paragraph.runs) text += run.text + (paragraph.note != NoteKind::kNone ? " " : "");
        std::size_t at = 0;
        while (at < text.size()) {
            // Splits at space, tab, vertical tab or form feed. When none is left, find_first_of
            // gives npos and min clamps the end to the text's length.
            const std::size_t end = std::min(text.find_first_of(" \t\v\f", at), text.size());
            const std::string word = text.substr(at, end - at);
            // Pieces with no letter or number, such as a "***" separator, count no words and are
            // left out.
            if (CountWords(word) > 0) words.push_back(word);
            // Steps past the single separating character. At the last piece end equals the size,
            // so the loop ends.
            at = end + 1;
        }
    }
    return words;
}

// Markdown made into docx, odt and rtf chapters keeps its emphasis as italic and bold runs
// and its sub-headings as headings, the marks taken out, and every other character as
// written: each chapter's words read back are the plan's, its scenes the plan's, its
// separators separators. Made into txt, it is the source's text byte for byte.
TEST(ManuscriptCutTest, MarkdownConvertedKeepsEmphasisHeadingsAndEveryWord)
{
    test::TempFolder temp;
    const struct {
        const char* name;
        const char* text;
    } sources[] = {
        // Lines that end sentences: each line a paragraph.
        {"lines.md",
         "# The Harbour\n\nIt was a *dark* night and the **boats** were _in_, ***all*** of them.\n"
         "Lone * asterisk, 2 * 3 = 6, 2*3*4, ** and snake_case_name.\n"
         "\\*Not italic\\* and `*code*` and #hashtag and *unclosed.\n\n* item one.\n* item two.\n\n* * *\n\n"
         "## The Quay\n\nRopes and __more__ rope.\n\nThe Net\n-------\n\nIt *held*.\n\n"
         "# The Storm\n\n***\n\n_Alone_.\n\n---\n\nWind.\n"},
        // Wrapped lines between blank lines: a paragraph each, emphasis over a line end.
        {"wrapped.md",
         "# One\n\nThe boats came in *before\ndawn*, low in the water\nwith the **catch**.\n\n"
         "She counted the crates\ntwice and found one\nmissing.\n\n### Later\n\nThe wind turned\nand "
         "the _harbour_ smelled\nof tar.\n\n# Two\n\nNobody slept that\nnight, and the bells\nrang.\n"},
    };
    // A paragraph's plain text with its runs' italic and bold dropped, used to compare the texts
    // and headings read back.
    const auto textOf = [](const TextParagraph& paragraph) {
        std::string text;
        for (const TextRun& run : paragraph.runs) text += run.text;
        return text;
    };
    for (const auto& source : sources) {
        const std::string path = temp / source.name;
        test::WriteFile(path, source.text);
        const ManuscriptPlan plan = PlanManuscript({path});
        // Only the "# " headings make chapters. Deeper or underlined headings stay inside them, so
        // each source plans exactly two.
        ASSERT_EQ(plan.chapters.size(), 2u) << source.name;
        const std::string txt = temp / (std::string(source.name) + ".txt");
        // The cut writes into a folder that already exists, so the "<name>.txt" folder is made
        // first.
        CreateFolder(txt);
        const ImportedWork text = CutManuscript(plan, "Work", txt);
        for (const ImportedChapter& chapter : text.chapters)
            EXPECT_NE(std::string(source.text).find(test::ReadFile(chapter.document)), std::string::npos);
        for (const DocumentFormat format : {DocumentFormat::kDocx, DocumentFormat::kOdt, DocumentFormat::kRtf}) {
            // This number is the documentFormat value a work of this format carries, as the next
            // test checks, and DocumentExtension turns it into the file extension.
            const std::uint8_t number = static_cast<std::uint8_t>(static_cast<int>(format) + 1);
            SCOPED_TRACE(std::string(source.name) + " as " + DocumentExtension(number));
            const std::string folder = temp / (std::string(source.name) + "." + DocumentExtension(number));
            CreateFolder(folder);
            ImportedWork work;
            // The fifth argument is the chapter limit, given as kMostImportedChapters, and the
            // sixth is the format every chapter is converted to.
            ASSERT_NO_THROW(work = CutManuscript(plan, "Work", folder, {}, kMostImportedChapters, format));
            ASSERT_EQ(work.chapters.size(), 2u);
            std::vector<TextRun> runs;
            std::vector<std::string> headings;
            std::vector<std::string> plain;  // the paragraphs' texts
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(work.chapters[i].scenes.size(), plan.chapters[i].scenes.size());
                // The converted document must count the same words the plan gave the chapter.
                EXPECT_EQ(*CountDocumentFileWords(work.chapters[i].document).words, plan.chapters[i].words);
                const DocumentTextResult read = ReadDocumentFileText(work.chapters[i].document);
                ASSERT_TRUE(read.text) << read.reason;
                for (const TextParagraph& paragraph : read.text->paragraphs) {
                    if (paragraph.headingLevel > 0) headings.push_back(textOf(paragraph));
                    plain.push_back(textOf(paragraph));
                    // Only styled runs are collected, so the expectations list just the emphasis,
                    // in reading order across both chapters.
                    for (const TextRun& run : paragraph.runs)
                        if (run.italic || run.bold) runs.push_back(run);
                }
            }
            const std::string all = [&] {
                std::string joined;
                for (const std::string& paragraph : plain) joined += paragraph + "\n";
                return joined;
            }();
            if (std::string(source.name) == "lines.md") {
                // Each run is written as {text, italic, bold}. "*dark*" and "_in_" become italic,
                // "**boats**" and "__more__" bold, and "***all***" both, with the marks removed.
                EXPECT_EQ(runs, (std::vector<TextRun> {{"dark", true}, {"boats", false, true}, {"in", true},
                                                       {"all", true, true}, {"more", false, true}, {"held", true},
                                                       {"Alone", true}}));
                // The "##" heading and the one underlined with dashes come out as heading
                // paragraphs. The chapters' own "#" headings are names and not text.
                EXPECT_EQ(headings, (std::vector<std::string> {"The Quay", "The Net"}));
                // Lone and spaced asterisks, escaped marks (which keep the mark but lose the
                // backslash), code spans, an unclosed mark and list items are all kept as literal
                // text.
                for (const char* kept : {"Lone * asterisk, 2 * 3 = 6, 2*3*4, ** and snake_case_name.",
                                         "*Not italic* and `*code*` and #hashtag and *unclosed.", "* item one"})
                    EXPECT_NE(all.find(kept), std::string::npos) << kept;
                EXPECT_EQ(all.find("##"), std::string::npos);
                EXPECT_EQ(all.find("-------"), std::string::npos);
                // "* * *", "***" and "---" each become a scene-break paragraph, giving three
                // across the two chapters.
                EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](const std::string& p) {
                              return IsSceneBreakText(p);
                          }),
                          3);
            } else {
                // Emphasis spanning a line end comes out as one run, the line end turned into a
                // space.
                EXPECT_EQ(runs, (std::vector<TextRun> {{"before dawn", true}, {"catch", false, true},
                                                       {"harbour", true}}));
                EXPECT_EQ(headings, (std::vector<std::string> {"Later"}));
                // The wrapped lines between blank lines become one paragraph, with a space at each
                // former line end.
                EXPECT_NE(all.find("She counted the crates twice and found one missing.\n"), std::string::npos);
            }
        }
    }
}

// Markdown and text made into docx, odt and rtf chapters: each document read back by the
// program's readers holds exactly the words the plan gives its chapter, the same words in
// the same order as the txt the same plan cuts, and not the heading.
TEST(ManuscriptCutTest, TextConvertedToEachFormatKeepsEveryWord)
{
    test::TempFolder temp;
    const struct {
        const char* name;
        const char* text;
    } sources[] = {
        {"quotes.txt",
         "Chapter 1\n\n\xE2\x80\x9CHello,\xE2\x80\x9D she said. \xE2\x80\x98Yes\xE2\x80\x99 \xE2\x80\x94 it\xE2\x80\x99s "
         "fine\xE2\x80\xA6\n\nChapter 2\n\n\xE2\x80\x9E" "Ja\xE2\x80\x9C, sagte er, \xC2\xBB" "gut\xC2\xAB.\n"},
        {"separators.txt",
         "Chapter 1\n\nOne.\n\n***\n\nTwo.\n\n* * *\n\nThree.\n\n#\n\nFour.\n\n---\n\nFive.\n\n~\n\nSix.\n\n"
         "\xC2\xA7\n\nSeven.\n\n\xE2\x81\x82\n\nEight.\n\nChapter 2\n\nNine.\n"},
        {"letters.txt",
         "Kapitel 1\n\n\xC3\x9C" "ber die Stra\xC3\x9F" "e, na\xC3\xAFve caf\xC3\xA9. \xE6\x97\xA5\xE6\x9C\xAC "
         "\xF0\x9D\x94\x84\xF0\x9D\x94\x85 \xF0\x9F\x98\x80 smile\n\nKapitel 2\n\n\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7"
         "\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC, \xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9.\n"},
        {"marks.txt",
         "Chapter 1\n\nA\ttab, {braces}, a back\\slash, <tags> & \"quotes\"\nand a line\nwrapped.\n\n"
         "Chapter 2\n\n1. A list 2 * 3 = 6.\n"},
        {"pages.txt", "Chapter 1\n\nPage one.\fPage two.\vA line.\n\nChapter 2\n\nEnd.\f\n"},
    };
    for (const auto& source : sources) {
        const std::string path = temp / source.name;
        test::WriteFile(path, source.text);
        const ManuscriptPlan plan = PlanManuscript({path});
        // Every source has two headed chapters, so each conversion below yields exactly two
        // documents.
        ASSERT_EQ(plan.chapters.size(), 2u) << source.name;
        CreateFolder(temp / (std::string(source.name) + ".txt"));
        // The same plan cut as txt gives the reference words each converted chapter is compared
        // against.
        const ImportedWork text = CutManuscript(plan, "Work", temp / (std::string(source.name) + ".txt"));
        for (const DocumentFormat format : {DocumentFormat::kDocx, DocumentFormat::kOdt, DocumentFormat::kRtf}) {
            const std::uint8_t number = static_cast<std::uint8_t>(static_cast<int>(format) + 1);
            SCOPED_TRACE(std::string(source.name) + " as " + DocumentExtension(number));
            const std::string folder = temp / (std::string(source.name) + "." + DocumentExtension(number));
            CreateFolder(folder);
            ImportedWork work;
            ASSERT_NO_THROW(work = CutManuscript(plan, "Work", folder, {}, kMostImportedChapters, format));
            EXPECT_EQ(work.documentFormat, number);
            ASSERT_EQ(work.chapters.size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                const ImportedChapter& chapter = work.chapters[i];
                // The document's file name carries the extension of the format it was converted
                // to.
                EXPECT_TRUE(chapter.document.ends_with("." + DocumentExtension(number))) << chapter.document;
                EXPECT_EQ(chapter.title, plan.chapters[i].name);
                EXPECT_EQ(chapter.scenes.size(), plan.chapters[i].scenes.size());
                const WordCount count = CountDocumentFileWords(chapter.document);
                ASSERT_TRUE(count.known()) << count.reason;
                EXPECT_EQ(*count.words, plan.chapters[i].words);
                const std::vector<std::string> words = WordsOf(chapter.document);
                // Same words in the same order as the txt cut. A word split, merged, dropped or
                // reordered by the conversion fails here, even where the totals still match.
                EXPECT_EQ(words, WordsOf(text.chapters[i].document));
                // Checked before front() is read.
                ASSERT_FALSE(words.empty());
                // The heading's first word, such as "Chapter" from "Chapter 1", must not open the
                // document. If the name has no space, find gives npos and substr takes the whole
                // name.
                EXPECT_NE(words.front(), plan.chapters[i].name.substr(0, plan.chapters[i].name.find(' ')));
            }
        }
    }
}

// Sources of several formats become one work's documents when its format is named: the
// docx's italic, bold and notes come out in the rtf and odt chapters, every word kept.
TEST(ManuscriptCutTest, SourcesOfSeveralFormatsBecomeTheNamedFormat)
{
    test::TempFolder temp;
    // A docx, a txt and an odt file, chaptered by their headings. Mixed formats like these are
    // refused unless a target format is named.
    const ManuscriptPlan plan = PlanManuscript(
        {kFixtures + "cut/cut-lo.docx", kFixtures + "import/plain.txt", kFixtures + "cut/cut-lo.odt"},
        {.rule = ChapterRule::kHeadings});
    for (const DocumentFormat format : {DocumentFormat::kRtf, DocumentFormat::kOdt, DocumentFormat::kTxt}) {
        SCOPED_TRACE(static_cast<int>(format));
        // One folder per target format, named by the enum's value.
        const std::string folder = temp / std::to_string(static_cast<int>(format));
        CreateFolder(folder);
        const ImportedWork work = CutManuscript(plan, "Work", folder, {}, kMostImportedChapters, format);
        ASSERT_EQ(work.chapters.size(), plan.chapters.size());
        std::int64_t words = 0;
        for (std::size_t i = 0; i < work.chapters.size(); ++i) {
            // The format read from each document's name is the named one, whatever the source
            // file's format was.
            EXPECT_EQ(*DocumentFormatOfName(work.chapters[i].document), format);
            words += *CountDocumentFileWords(work.chapters[i].document).words + plan.chapters[i].headingWords;
        }
        EXPECT_EQ(words, plan.words);

        // The first chapter: "It was a *dark* night and the **boats** were in.[^1]", no heading.
        const DocumentTextResult first = ReadDocumentFileText(work.chapters[0].document);
        ASSERT_TRUE(first.text) << first.reason;
        const std::vector<TextParagraph>& paragraphs = first.text->paragraphs;
        // The first chapter comes from the docx and holds at least its text paragraph and its
        // footnote.
        ASSERT_GE(paragraphs.size(), 2u);
        EXPECT_EQ(paragraphs[0].headingLevel, 0);
        // In txt the emphasis is dropped, the note mark is written inline as "[*]" and the note
        // follows as a paragraph starting with the same mark. The styled checks below do not
        // apply, so the loop moves on.
        if (format == DocumentFormat::kTxt) {
            EXPECT_EQ(paragraphs[0].runs, (std::vector<TextRun> {{"It was a dark night and the boats were in.[*]"}}));
            EXPECT_EQ(paragraphs[1].runs, (std::vector<TextRun> {{"[*] The harbour at Leith."}}));
            continue;
        }
        // In rtf and odt the text is split into runs wherever the style changes.
        EXPECT_EQ(paragraphs[0].runs, (std::vector<TextRun> {{"It was a "},
                                                             {"dark", true},
                                                             {" night and the "},
                                                             {"boats", false, true},
                                                             {" were in."}}));
        EXPECT_EQ(paragraphs[0].noteMarks, (std::vector<std::uint32_t> {42}));
        // The note comes back as a footnote paragraph of its own.
        EXPECT_EQ(paragraphs[1].note, NoteKind::kFootnote);
        EXPECT_EQ(paragraphs[1].runs, (std::vector<TextRun> {{"The harbour at Leith."}}));
    }
}

// Text that is not UTF-8 is not converted: the readers would put U+FFFD in place of its
// characters.
TEST(ManuscriptCutTest, TextThatIsNotUtf8IsNotConverted)
{
    test::TempFolder temp;
    // The byte after "Caf" is not valid UTF-8 here.
    test::WriteFile(temp / "latin1.txt", "Chapter 1\n\nCaf\xE9 au lait.\n");
    CreateFolder(temp / "cut");
    const ManuscriptPlan plan = PlanManuscript({temp / "latin1.txt"});
    // The try block turns "no exception" into a failure with ADD_FAILURE. An exception of any
    // other type escapes the catch and fails the test.
    try {
        CutManuscript(plan, "Work", temp / "cut", {}, kMostImportedChapters, DocumentFormat::kDocx);
        ADD_FAILURE() << "converted";
    } catch (const FileError& error) {
        // The refusal must say why, not just fail.
        EXPECT_NE(std::string(error.what()).find("it is not UTF-8 text"), std::string::npos) << error.what();
    }
    // Cut as txt, its bytes are kept as they are.
    const ImportedWork work = CutManuscript(plan, "Work", temp / "cut");
    EXPECT_NE(test::ReadFile(work.chapters[0].document).find("Caf\xE9 au lait."), std::string::npos);
}

// A manuscript of more chapters than a work holds: the chapters from the last one it has
// room for on are that chapter's text, every word kept, and the note names each of them.
TEST(ManuscriptCutTest, ChaptersPastTheWorksLimitAreTheLastChaptersText)
{
    test::TempFolder temp;
    std::string text;
    // Each chapter has a two-word heading, "Words of wordN." and "More." split by a separator.
    // That gives two scenes and four words of text per chapter.
    for (int n = 1; n <= 300; ++n)
        text += "# Chapter " + std::to_string(n) + "\n\nWords of word" + std::to_string(n) + ".\n\n***\n\nMore.\n\n";
    const std::string source = temp / "long.md";
    test::WriteFile(source, text);
    CreateFolder(temp / "cut");
    const ManuscriptPlan plan = PlanManuscript({source});
    ASSERT_EQ(plan.chapters.size(), 300u);
    const ImportedWork imported = CutManuscript(plan, "Long", temp / "cut");
    // The cut stops at kMostImportedChapters, which the note below gives as 255.
    ASSERT_EQ(imported.chapters.size(), kMostImportedChapters);
    EXPECT_EQ(imported.chapters.back().title, "Chapter 255");
    // The 45 chapters from 256 to 300 are joined into the last one kept.
    EXPECT_EQ(imported.chapters.back().joined.size(), 45u);

    std::string notes;
    // The notes are joined with newlines so that one search can span the listed names.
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
    // Writing the work needs a clock; a fixed one keeps the result independent of when the test
    // runs.
    WriteImportedWork(imported, settings.worksPath + "/long.qnd", settings, test::FixedClock("14 12 2026"));
    _engine work;
    LoadWork(work, settings.worksPath + "/long.qnd", settings);
    ASSERT_EQ(work.chapters.count(), 255);
    // One scene record per chapter is expected in the loaded work.
    EXPECT_EQ(work.scenes.count(), 255);
    std::int64_t words = 0;
    std::string all;
    // The chapters are walked as a linked list through each record's next pointer.
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        // Each chapter's document is read from "1.txt" in that chapter's folder of the written
        // work.
        const std::string document = WorkFolder(work, settings).ChapterFolder(chapter->id) + "/1.txt";
        const WordCount count = CountDocumentFileWords(document);
        ASSERT_TRUE(count.known()) << count.reason;
        // Only the 255 kept headings are names. The joined chapters' headings stay in the last
        // document's text, so they are already counted there.
        words += *count.words + 2;  // "Chapter N", its name
        all += test::ReadFile(document);
    }
    EXPECT_EQ(words, plan.words);
    // Each chapter's marker word is in some document, including the joined chapters' words.
    for (int n = 1; n <= 300; ++n) EXPECT_NE(all.find("word" + std::to_string(n) + "."), std::string::npos) << n;
    // The joined chapters keep their headings as markdown lines in the text.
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
    // A limit of 2 leaves the third and fourth files to be joined onto the second chapter.
    const ImportedWork work = CutManuscript(plan, "Parts", temp / "cut", {}, 2);
    ASSERT_EQ(work.chapters.size(), 2u);
    // The joined chapters are recorded by their file names without the extension.
    EXPECT_EQ(work.chapters[1].joined, (std::vector<std::string> {"part3", "part4"}));
    const std::string last = test::ReadFile(work.chapters[1].document);
    for (const char* word : {"file2.", "file3.", "file4."}) EXPECT_NE(last.find(word), std::string::npos) << word;
    // None of these files has a heading, so the two documents' words alone must make up the
    // plan's.
    EXPECT_EQ(*CountDocumentFileWords(work.chapters[0].document).words +
                  *CountDocumentFileWords(work.chapters[1].document).words,
              plan.words);

    const std::string odt = kFixtures + "import/headings.lo.odt";
    // With a limit of 1 the odt's later chapters would have to be joined onto the first as text.
    // Without a target format that is refused with FileError.
    EXPECT_THROW(CutManuscript(PlanManuscript({odt, odt}), "Work", temp / "cut", {}, 1), FileError);
    // A converted chapter takes them in whatever their format, every word kept.
    CreateFolder(temp / "odt");
    const ManuscriptPlan mixed = PlanManuscript({files[0], odt, kFixtures + "cut/cut-lo.docx"});
    // With odt named as the target, every file is converted and joined into the single chapter
    // allowed.
    const ImportedWork converted = CutManuscript(mixed, "Work", temp / "odt", {}, 1, DocumentFormat::kOdt);
    ASSERT_EQ(converted.chapters.size(), 1u);
    // The one document holds every word of the plan, the joined chapters' headings included.
    EXPECT_EQ(*CountDocumentFileWords(converted.chapters[0].document).words, mixed.words);
    // A limit of zero leaves no chapter to hold anything and is refused.
    EXPECT_THROW(CutManuscript(plan, "Work", temp / "cut", {}, 0), FileError);
}

}  // namespace
}  // namespace qn
