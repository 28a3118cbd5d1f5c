/*
 * Tests how a work's records are printed through _qn_print, PrintWork, WrapText and PrintLineStep.
 * Each test draws on a RecordingPrinterCanvas, which keeps every canvas call as a string, and
 * compares those strings with lists built by small helpers from the layout's numbers: bold labels
 * at x 300, values after them, a line step L from the text height, and a top row T = 4L. The
 * recording canvas measures 6 pixels a byte and has text height 10 unless a test sets it, so most
 * pages start at 48 and step by 12. Later tests compare two runs of one section, with and without
 * a page width or height, to show that wrapping and page breaks only split or move texts. The last
 * tests check which jobs PrintWork opens, in what order, and how a failure ends the open job.
 */
#include "output/library_print.h"

#include "model/work_engine.h"
#include "support/fakes.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace qn {
namespace {

using test::RecordingPrinterCanvas;
using Calls = std::vector<std::string>;

// The calls that open every job: the document, then Courier New 10 pt, black, regular.
const Calls kJobStart = {"BeginDocument", "SetFont Courier New 10", "SetColor 0", "SetBold 0"};

// Puts the drawing calls of one job between the opening calls and EndDocument, so Job({}) is a job
// that draws nothing.
Calls Job(const Calls& drawing)
{
    Calls calls = kJobStart;
    calls.insert(calls.end(), drawing.begin(), drawing.end());
    calls.push_back("EndDocument");
    return calls;
}

// A bold label at x 300 and its regular value at 305 + the width of `measuringText`
// (6 pixels a byte on the recording canvas).
Calls Row(int y, const std::string& label, const std::string& value, const std::string& measuringText = "")
{
    // Example: the label "Idea: " is 6 bytes, so its value goes at 305 + 36 = 341. A label drawn
    // without its trailing blank passes the blank-ended text as measuringText, which gives the
    // same x.
    const int valueX = 305 + 6 * static_cast<int>((measuringText.empty() ? label : measuringText).size());
    return {"SetBold 1", "TextOut 300 " + std::to_string(y) + " " + label, "SetBold 0",
            "TextOut " + std::to_string(valueX) + " " + std::to_string(y) + " " + value};
}

// A Row whose value is drawn in colour 32768, with the colour set back to 0 after it, so only the
// value is coloured.
Calls GreenRow(int y, const std::string& label, const std::string& value, const std::string& measuringText = "")
{
    Calls calls = Row(y, label, value, measuringText);
    // end() - 1 is the value's TextOut, so the colour change comes after "SetBold 0" and just
    // before the value.
    calls.insert(calls.end() - 1, "SetColor 32768");
    calls.push_back("SetColor 0");
    return calls;
}

// A bold caption with no value, as for page headings and the "Description:" and "Scenes: "
// captions.
Calls Label(int y, const std::string& label)
{
    return {"SetBold 1", "TextOut 300 " + std::to_string(y) + " " + label, "SetBold 0"};
}

// A plain text at a given column: description lines are at 305 and short descriptions at 300.
Calls Text(int x, int y, const std::string& text)
{
    return {"TextOut " + std::to_string(x) + " " + std::to_string(y) + " " + text};
}

// Concatenates the parts in order, so a page is written as the sequence of its rows.
Calls Join(std::initializer_list<Calls> parts)
{
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

void ExpectCalls(const Calls& actual, const Calls& expected)
{
    // Walks to the end of the longer list and pads the shorter one with "<no call>", so each
    // missing, extra or different call fails on its own index instead of one unequal vector.
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i)
        EXPECT_EQ(i < actual.size() ? actual[i] : "<no call>", i < expected.size() ? expected[i] : "<no call>")
            << "call " << i;
}

// How many jobs the calls hold, and the first label drawn in each.
std::vector<std::string> JobTitles(const Calls& calls)
{
    std::vector<std::string> titles;
    bool inJob = false;
    bool titled = false;
    for (const std::string& call : calls) {
        if (call == "BeginDocument") {
            // Jobs must not nest: each BeginDocument must come first or follow an EndDocument.
            EXPECT_FALSE(inJob) << "a job began inside another";
            inJob = true;
            titled = false;
            titles.push_back("");
        } else if (call == "EndDocument") {
            EXPECT_TRUE(inJob) << "a job ended that had not begun";
            inJob = false;
        } else if (call.starts_with("TextOut ") && !titled) {
            // Skips "TextOut ", the x and the y: the text starts after the second blank found from
            // index 8, so "TextOut 300 48 Idea: " gives "Idea: ". A job that draws no text keeps
            // an empty title.
            titles.back() = call.substr(call.find(' ', call.find(' ', 8) + 1) + 1);
            titled = true;
        }
    }
    EXPECT_FALSE(inJob) << "the last job was not ended";
    return titles;
}

TEST(LibraryPrintTest, LineStepIsTheTextHeightOfIAndAFifthRoundedHalfToEven)
{
    struct Case {
        int textHeight;
        int lineStep;
    };
    // The height is used by its size whatever its sign, times 1.2, rounded to nearest: 42 gives
    // 50.4, so 50; 3 gives 3.6, so 4; and -40 gives the same 48 as 40.
    for (const Case c : {Case{42, 50}, Case{45, 54}, Case{-40, 48}, Case{0, 0}, Case{1, 1}, Case{3, 4}, Case{-3, 4}})
        EXPECT_EQ(PrintLineStep(c.textHeight), c.lineStep) << "height " << c.textHeight;
}

TEST(LibraryPrintTest, TheMainPageIsPlacedByTheLineStepOfTheCanvasFont)
{
    // With L = 50 the title is at T = 200 and "Description:" at row 12, y 800.
    struct Case {
        int textHeight;
        int titleY;
        int descriptionY;
    };
    // In each case the title is at 4L (200 = 4 × 50, 216 = 4 × 54, 192 = 4 × 48) and
    // "Description:" is at 16L, so the font's step, not fixed pixels, places the page.
    for (const Case c : {Case{42, 200, 800}, Case{45, 216, 864}, Case{-40, 192, 768}}) {
        _engine work;
        RecordingPrinterCanvas canvas;
        canvas.textHeight = c.textHeight;
        _qn_print(work, canvas).PrintMainInformation();
        // Searches anywhere in the calls, so only these two rows are checked here; the full order
        // is checked by the next test.
        const auto has = [&](const std::string& call) {
            return std::find(canvas.calls.begin(), canvas.calls.end(), call) != canvas.calls.end();
        };
        EXPECT_TRUE(has("TextOut 300 " + std::to_string(c.titleY) + " Work - Main information")) << c.textHeight;
        EXPECT_TRUE(has("TextOut 300 " + std::to_string(c.descriptionY) + " Description:")) << c.textHeight;
    }
}

TEST(LibraryPrintTest, MainInformationPageDrawsEveryRowInPlace)
{
    _engine work;
    work.workName = "The Long Road";
    work.author = "Ada Quill";
    work.workForm = 3;
    work.genre = 2;
    work.subgenre = 1;
    work.shortDescription = "A walk";
    work.description = {"First line", "Ünïcode line"};
    RecordingPrinterCanvas canvas;  // text height 10: L = 12, T = 48

    _qn_print(work, canvas).PrintMainInformation();

    // Rows run down from T in steps of L, with blank rows between groups. The work name is at T +
    // 2L, the form, genre and subgenre block starts at T + 5L, and the short description's caption
    // is at T + 9L with its text one row below at x 300. "Description:" is at T + 12L, with each
    // line at x 305. The codes 3, 2 and 1 are expected to print as the names shown.
    ExpectCalls(canvas.calls, Job(Join({
                                  Label(48, "Work - Main information"),
                                  Row(72, "Work name: ", "The Long Road"),
                                  Row(84, "Author`s name: ", "Ada Quill"),
                                  Row(108, "Work form: ", "Short story"),
                                  Row(120, "Genre: ", "Fantasy"),
                                  Row(132, "Subgenre: ", "Sword and sorcery"),
                                  Label(156, "Short description: "),
                                  Text(300, 168, "A walk"),
                                  Label(192, "Description:"),
                                  Text(305, 204, "First line"),
                                  Text(305, 216, "Ünïcode line"),
                              })));
}

TEST(LibraryPrintTest, ChapterPagesPutTheScenesBelowTheDescription)
{
    _engine work;
    ChapterRecord& first = test::AddChapter(work, "Arrival", 3);
    first.shortDescription = "They come";
    first.description = {"one", "two", "three"};
    test::AddChapter(work, "Empty", 0);
    // Scene 2 of the first chapter is missing: its row stays empty. The scene of another
    // chapter with order 1 and a second scene with order 1 are not shown.
    test::AddScene(work, 2, 1, "Elsewhere");
    test::AddScene(work, first.id, 3, "Third");
    test::AddScene(work, first.id, 1, "First");
    test::AddScene(work, first.id, 1, "Also first");
    RecordingPrinterCanvas canvas;
    canvas.textHeight = 42;  // L = 50, T = 200

    // With L = 50, the short description is drawn at T + 2L in column 300, "Scenes count" at T +
    // 3L, and the long "Description:" at T + 5L with its lines from T + 6L. The scene of order k
    // is k steps below the "Scenes: " caption, so order 3 lands at 852 and the missing order 2
    // leaves row 802 blank. Records are split by NewPage, with none after the last. An empty short
    // description is still drawn as an empty text, but an empty description draws no lines.
    _qn_print(work, canvas).PrintChapters(0, true);

    // Three description lines: "Scenes: " at T + 10L + 2, the first scene one step lower.
    ExpectCalls(canvas.calls, Job(Join({
                                  GreenRow(200, "Chapter: ", "1. Arrival"),
                                  Label(250, "Description:"),
                                  Text(300, 300, "They come"),
                                  Row(350, "Scenes count: ", "3"),
                                  Label(450, "Description:"),
                                  Text(305, 500, "one"),
                                  Text(305, 550, "two"),
                                  Text(305, 600, "three"),
                                  Label(702, "Scenes: "),
                                  Text(305, 752, "First"),
                                  Text(305, 852, "Third"),
                                  {"NewPage"},
                                  GreenRow(200, "Chapter: ", "2. Empty"),
                                  Label(250, "Description:"),
                                  Text(300, 300, ""),
                                  Row(350, "Scenes count: ", "0"),
                                  Label(450, "Description:"),
                                  Label(552, "Scenes: "),
                              })));
}

TEST(LibraryPrintTest, CharacterPagesPlaceValuesAfterTheLabelWithItsBlank)
{
    _engine work;
    CharacterRecord& hero = test::AddCharacter(work, "Mara");
    hero.nickname = "Fox";
    hero.female = true;
    hero.profession = "Smith";
    hero.characterType = 6;
    hero.shortDescription = "Quick";
    hero.description = {"Tall"};
    test::AddCharacter(work, "Odd").characterType = 9;
    RecordingPrinterCanvas canvas;

    // Labels are drawn without their trailing blank, but each value is placed as if the blank were
    // there: "Character: " is 11 bytes, which puts the value at 371. The nickname appears in
    // parentheses only when set, and the flag gives [female] or [male]. An empty profession or
    // short description is still drawn as an empty value. Type codes 6 and 9 are expected to read
    // as shown.
    _qn_print(work, canvas).PrintCharacters(0, true);

    ExpectCalls(canvas.calls, Job(Join({
                                  GreenRow(48, "Character:", "Mara (Fox) [female]", "Character: "),
                                  Row(60, "Profession:", "Smith", "Profession: "),
                                  Row(72, "Type:", "Tritagonist", "Type: "),
                                  Row(84, "Short desc:", "Quick", "Short desc: "),
                                  Label(108, "Description:"),
                                  Text(305, 120, "Tall"),
                                  {"NewPage"},
                                  GreenRow(48, "Character:", "Odd [male]", "Character: "),
                                  Row(60, "Profession:", "", "Profession: "),
                                  Row(72, "Type:", "Protagonist [main character]", "Type: "),
                                  Row(84, "Short desc:", "", "Short desc: "),
                                  Label(108, "Description:"),
                              })));
}

TEST(LibraryPrintTest, IdeaAndLocationPagesShowTheNumberedNameAndDescription)
{
    _engine work;
    test::AddIdea(work, "Storm");
    test::AddIdea(work, "Debt").description = {"Owed", "Paid"};
    test::AddLocation(work, "Harbour").description = {"Salt"};

    RecordingPrinterCanvas ideas;
    // Ideas and locations share one layout: the numbered name at T, "Description:" at T + 2L, and
    // lines from T + 3L at x 305. A record with no description ends at its caption.
    _qn_print(work, ideas).PrintIdeas(0, true);
    ExpectCalls(ideas.calls, Job(Join({
                                 GreenRow(48, "Idea: ", "1. Storm"),
                                 Label(72, "Description:"),
                                 {"NewPage"},
                                 GreenRow(48, "Idea: ", "2. Debt"),
                                 Label(72, "Description:"),
                                 Text(305, 84, "Owed"),
                                 Text(305, 96, "Paid"),
                             })));

    RecordingPrinterCanvas locations;
    _qn_print(work, locations).PrintLocations(0, true);
    ExpectCalls(locations.calls, Job(Join({
                                     GreenRow(48, "Location: ", "1. Harbour"),
                                     Label(72, "Description:"),
                                     Text(305, 84, "Salt"),
                                 })));
}

// Widths are in pixels, so 60 holds 10 bytes. Blanks after a word stay on that word's line even
// past the width ("  indented " is 11 bytes). A 25-byte word is cut into 10, 10 and 5. A two-byte
// character is never split, even when it alone is wider than a 6-pixel line. Width 0 leaves the
// text whole, and an empty text still gives one empty line.
TEST(LibraryPrintTest, WrapTextBreaksAtBlanksAndInsideOnlyAWordLongerThanTheLine)
{
    const struct {
        std::string text;
        int width;  // 6 pixels a byte on the recording canvas
        std::vector<std::string> lines;
    } cases[] = {
        {"short", 60, {"short"}},
        {"one two three four", 60, {"one two ", "three four"}},
        {"one  two   three", 42, {"one  ", "two   ", "three"}},
        {"  indented text", 60, {"  indented ", "text"}},
        {"abcdefghijklmnopqrstuvwxy", 60, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"ab \xC5\xBEx", 6, {"a", "b ", "\xC5\xBE", "x"}},  // a character a line at the least
        {"a long text on a page of unknown width", 0, {"a long text on a page of unknown width"}},
        {"", 60, {""}},
    };
    for (const auto& c : cases) {
        RecordingPrinterCanvas canvas;
        EXPECT_EQ(WrapText(canvas, c.text, c.width), c.lines) << c.text;
    }
}

// A text too long for the line is wrapped at the right margin, as far from the page's
// right edge as the labels are from its left (300 pixels): at blanks, and inside a word
// only when the word alone is longer than the line, never inside a UTF-8 character. The
// rows after it move down by the lines it took; every other call stays as it was.
TEST(LibraryPrintTest, LongTextsWrapAtTheRightMarginWithNothingLost)
{
    const std::string prose = "The tide came in over the flats and the  birds rose, wheeling. ";
    const std::string longWord = std::string(30, 'w') + "\xC5\xBE" + std::string(40, 'z');  // with a "ž"
    // The text mixes a doubled blank, a 72-byte word longer than any line, and enough prose to
    // need several lines in every field that holds it.
    const std::string text = prose + longWord + " " + prose + prose;
    _engine work;
    work.shortDescription = text;
    work.description = {text, "short", text};
    ChapterRecord& chapter = test::AddChapter(work, text, 2);
    chapter.shortDescription = text;
    chapter.description = {text};
    test::AddScene(work, chapter.id, 1, text);
    test::AddScene(work, chapter.id, 2, "The last scene");
    CharacterRecord& character = test::AddCharacter(work, text);
    character.profession = text;
    character.description = {"short", text};
    test::AddIdea(work, text).description = {text, text};

    constexpr int kPageWidth = 800;
    // With 6 pixels a byte, a description line starting at 305 holds 32 bytes before this margin
    // of 500.
    constexpr int kRightMargin = kPageWidth - 300;
    using Section = void (*)(_qn_print&);
    const struct {
        const char* name;
        Section print;
    } sections[] = {
        {"main", [](_qn_print& p) { p.PrintMainInformation(); }},
        {"chapters", [](_qn_print& p) { p.PrintChapters(0, true); }},
        {"characters", [](_qn_print& p) { p.PrintCharacters(0, true); }},
        {"ideas", [](_qn_print& p) { p.PrintIdeas(0, true); }},
    };
    for (const auto& section : sections) {
        SCOPED_TRACE(section.name);
        const auto run = [&](int pageWidth) {
            RecordingPrinterCanvas canvas;
            canvas.pageWidth = pageWidth;
            _qn_print printer(work, canvas);
            section.print(printer);
            return canvas.calls;
        };
        const Calls whole = run(0);  // a page of unknown width: nothing is wrapped
        const Calls wrapped = run(kPageWidth);

        struct Drawn {
            int x, y;
            std::string text;
        };
        const auto drawn = [](const Calls& calls, Calls& others) {
            std::vector<Drawn> texts;
            for (const std::string& call : calls) {
                Drawn d {};
                int length = 0;
                // %n stores how many characters the format used up to the text and is not counted
                // in sscanf's result, so 2 means both coordinates were read. Every other call goes
                // into others for the equality check.
                if (std::sscanf(call.c_str(), "TextOut %d %d %n", &d.x, &d.y, &length) == 2) {
                    d.text = call.substr(static_cast<std::size_t>(length));
                    texts.push_back(d);
                } else {
                    others.push_back(call);
                }
            }
            return texts;
        };
        Calls wholeOthers, wrappedOthers;
        const std::vector<Drawn> before = drawn(whole, wholeOthers);
        const std::vector<Drawn> after = drawn(wrapped, wrappedOthers);
        EXPECT_EQ(wrappedOthers, wholeOthers);  // the same jobs, pages, fonts and colours
        // More texts after wrapping shows that at least one field was really split.
        EXPECT_GT(after.size(), before.size());

        std::string wholeText, wrappedText;
        for (const Drawn& d : before) wholeText += d.text;
        for (const Drawn& d : after) wrappedText += d.text;
        EXPECT_EQ(wrappedText, wholeText);  // nothing lost, nothing added, in order

        for (std::size_t i = 0; i < after.size(); ++i) {
            const Drawn& d = after[i];
            // Trailing blanks may run past the margin because WrapText keeps them with their word,
            // so only the visible part is measured.
            const std::string visible = d.text.substr(0, d.text.find_last_not_of(' ') + 1);
            EXPECT_LE(d.x + 6 * static_cast<int>(visible.size()), kRightMargin) << d.text;
            // A byte of the form 10xxxxxx continues a UTF-8 character, so no line may start with
            // one.
            EXPECT_FALSE(!d.text.empty() && (static_cast<unsigned char>(d.text[0]) & 0xC0) == 0x80) << d.text;
            // No two texts of a page share a line where they would overlap.
            for (std::size_t j = 0; j < i; ++j) {
                // Only earlier texts on the same row and at or left of this one are checked: each
                // must end no more than one pixel past this text's x.
                if (after[j].y == d.y && after[j].x <= d.x) {
                    EXPECT_LE(after[j].x + 6 * static_cast<int>(after[j].text.size()), d.x + 1)
                        << after[j].text << " / " << d.text;
                }
            }
        }
    }
}

// A description longer than the page goes on at the top of the next page, in the same
// columns and with the same line step, until all of it is drawn: nothing past the page's
// foot, which is as far from its bottom edge as the top row T is from its top.
TEST(LibraryPrintTest, ADescriptionLongerThanAPageGoesOnOnTheNextPage)
{
    Description sentences;
    for (int k = 1; k <= 40; ++k)
        sentences.push_back("Sentence " + std::to_string(k) + " tells how the tide came over the flats.");
    constexpr int kPageWidth = 800;   // lines of 195 pixels at x 305: every sentence takes two
    constexpr int kPageHeight = 400;  // L = 12, T = 48: rows from 48 to 340 fit, 25 a page
    // 400 − 48 − 12 = 340 is the lowest row a line may start on: its line ends by 352, which is 48
    // above the bottom edge.
    constexpr int kTop = 48, kStep = 12, kLastY = kPageHeight - kTop - kStep;

    // The idea page, call by call: two rows of heading, then a description line a row.
    _engine work;
    test::AddIdea(work, "Storm").description = sentences;
    RecordingPrinterCanvas canvas;
    canvas.pageWidth = kPageWidth;
    canvas.pageHeight = kPageHeight;
    _qn_print(work, canvas).PrintIdeas(0, true);

    Calls expected = Join({GreenRow(48, "Idea: ", "1. Storm"), Label(72, "Description:")});
    // The first description line follows the heading at T + 3L = 84, which is why the first page
    // holds only 22 lines.
    int y = 84;
    int lines = 0;
    for (const std::string& sentence : sentences) {
        for (const std::string& line : WrapText(canvas, sentence, kPageWidth - 300 - 305)) {
            // A line that would start below kLastY goes to a new page at kTop. Continuation pages
            // repeat no heading and carry description lines only.
            if (y > kLastY) {
                expected.push_back("NewPage");
                y = kTop;
            }
            expected.push_back("TextOut 305 " + std::to_string(y) + " " + line);
            y += kStep;
            ++lines;
        }
    }
    // Each of the 40 sentences wraps into two lines at this width, which confirms the expected
    // breaks were built from the intended text.
    ASSERT_EQ(lines, 80);
    ExpectCalls(canvas.calls, Job(expected));
    EXPECT_EQ(std::count(canvas.calls.begin(), canvas.calls.end(), "NewPage"), 3);  // 22 + 25 + 25 + 8 lines

    // Every section: the same texts in the same order as on a page without a foot, each
    // once, every one inside the page on a row of the layout (the scenes two pixels
    // lower), and the same calls besides the new pages.
    work.description = sentences;
    ChapterRecord& chapter = test::AddChapter(work, "Arrival", 2);
    chapter.description = sentences;
    test::AddScene(work, chapter.id, 1, "The first scene");
    test::AddScene(work, chapter.id, 2, "The last scene");
    test::AddChapter(work, "Next", 0);
    CharacterRecord& character = test::AddCharacter(work, "Mara");
    character.description = sentences;
    test::AddLocation(work, "Harbour").description = sentences;
    using Section = void (*)(_qn_print&);
    const struct {
        const char* name;
        Section print;
    } sections[] = {
        {"main", [](_qn_print& p) { p.PrintMainInformation(); }},
        {"chapters", [](_qn_print& p) { p.PrintChapters(0, true); }},
        {"characters", [](_qn_print& p) { p.PrintCharacters(0, true); }},
        {"locations", [](_qn_print& p) { p.PrintLocations(0, true); }},
    };
    for (const auto& section : sections) {
        SCOPED_TRACE(section.name);
        const auto run = [&](int pageHeight) {
            RecordingPrinterCanvas printed;
            printed.pageWidth = kPageWidth;
            printed.pageHeight = pageHeight;
            _qn_print printer(work, printed);
            section.print(printer);
            return printed.calls;
        };
        const Calls footless = run(0);  // a page of unknown height: one page a record
        const Calls paged = run(kPageHeight);
        const auto withoutNewPages = [](Calls calls) {
            std::erase(calls, "NewPage");
            return calls;
        };
        const auto texts = [](const Calls& calls) {
            Calls found;
            for (const std::string& call : calls)
                if (call.starts_with("TextOut ")) found.push_back(call.substr(call.find(' ', call.find(' ', 8) + 1) + 1));
            return found;
        };
        // The texts must match in content and order: page breaks only move them.
        EXPECT_EQ(texts(paged), texts(footless));
        // More page breaks than the footless run shows that the foot took effect in every section.
        EXPECT_GT(std::count(paged.begin(), paged.end(), "NewPage"), std::count(footless.begin(), footless.end(), "NewPage"));
        Calls pagedOthers, footlessOthers;
        for (const std::string& call : withoutNewPages(paged))
            if (!call.starts_with("TextOut ")) pagedOthers.push_back(call);
        for (const std::string& call : withoutNewPages(footless))
            if (!call.starts_with("TextOut ")) footlessOthers.push_back(call);
        // Apart from NewPage, the job, font and colour calls are the same, so a break loses or
        // repeats no style.
        EXPECT_EQ(pagedOthers, footlessOthers);

        int lastY = 0;
        for (const std::string& call : paged) {
            if (call == "NewPage") {
                // A new page starts again at the top, so the check that texts go down restarts
                // here.
                lastY = 0;
                continue;
            }
            int x = 0, drawnY = 0;
            if (std::sscanf(call.c_str(), "TextOut %d %d", &x, &drawnY) != 2) continue;
            // Labels and short descriptions sit at 300, values and description lines at 305 or
            // beyond, on continuation pages as well.
            EXPECT_TRUE(x == 300 || x >= 305) << call;
            EXPECT_GE(drawnY, kTop) << call;
            EXPECT_LE(drawnY, kLastY) << call;
            // A remainder of 2 admits the scene rows, which lie 2 pixels below the grid of T plus
            // whole steps.
            EXPECT_TRUE((drawnY - kTop) % kStep == 0 || (drawnY - kTop) % kStep == 2) << call;
            EXPECT_GE(drawnY, lastY) << "drawn above the text before it: " << call;
            lastY = drawnY;
        }
    }
}

TEST(LibraryPrintTest, OneRecordIsPrintedByItsPositionWhenNotAll)
{
    _engine work;
    test::AddIdea(work, "Storm");
    test::AddIdea(work, "Debt");

    RecordingPrinterCanvas second;
    // With false, the first argument picks one record by its position counting from 1. That record
    // keeps its number, "2. Debt", at 305 + 6 × 6 = 341 on row 48, and a single record draws no
    // NewPage.
    _qn_print(work, second).PrintIdeas(2, false);
    EXPECT_EQ(JobTitles(second.calls), std::vector<std::string>{"Idea: "});
    EXPECT_EQ(std::count(second.calls.begin(), second.calls.end(), "TextOut 341 48 2. Debt"), 1);
    EXPECT_EQ(std::count(second.calls.begin(), second.calls.end(), "NewPage"), 0);

    // A position without a record still makes its (empty) job.
    RecordingPrinterCanvas none;
    _qn_print(work, none).PrintIdeas(3, false);
    ExpectCalls(none.calls, Job({}));
}

TEST(LibraryPrintTest, PrintWorkMakesOneJobPerTickedSectionInTheFixedOrder)
{
    _engine work;
    test::AddChapter(work, "Arrival");
    test::AddCharacter(work, "Mara");
    test::AddIdea(work, "Storm");
    test::AddLocation(work, "Harbour");

    RecordingPrinterCanvas three;
    PrintSections chaptersCharactersIdeas;
    chaptersCharactersIdeas.ideas = true;
    chaptersCharactersIdeas.chapters = true;
    chaptersCharactersIdeas.characters = true;
    // The flags are set in another order than the jobs come out, so the order is PrintWork's own.
    PrintWork(work, three, chaptersCharactersIdeas);
    EXPECT_EQ(JobTitles(three.calls), (std::vector<std::string>{"Chapter: ", "Character:", "Idea: "}));

    RecordingPrinterCanvas all;
    // With every flag set there is one job per section, from main information to locations.
    PrintWork(work, all, {true, true, true, true, true});
    EXPECT_EQ(JobTitles(all.calls),
              (std::vector<std::string>{"Work - Main information", "Chapter: ", "Character:", "Idea: ", "Location: "}));

    RecordingPrinterCanvas nothing;
    // With nothing ticked, not even BeginDocument is called.
    PrintWork(work, nothing, {});
    EXPECT_TRUE(nothing.calls.empty());
}

TEST(LibraryPrintTest, AnEmptyListStillMakesItsJob)
{
    _engine work;
    RecordingPrinterCanvas canvas;
    PrintSections chapters;
    chapters.chapters = true;
    PrintWork(work, canvas, chapters);
    // A ticked section with no records still opens and ends its job, unlike an unticked one.
    ExpectCalls(canvas.calls, Job({}));
}

// Fails the drawing of one text, as a printer that refuses the job does.
class FailingCanvas : public RecordingPrinterCanvas {
public:
    // Text whose drawing throws; it is compared with the whole text of the call.
    std::string failAt;
    bool failEnd = false;

    void TextOut(int x, int y, const std::string& text) override
    {
        if (text == failAt) throw std::runtime_error("The printer is out of paper.");
        RecordingPrinterCanvas::TextOut(x, y, text);
    }
    void EndDocument() override
    {
        // The end is recorded before it throws, so a failing end still leaves EndDocument as the
        // last call.
        RecordingPrinterCanvas::EndDocument();
        if (failEnd) throw std::runtime_error("The job could not be sent.");
    }
};

TEST(LibraryPrintTest, AFailureEndsTheDocumentAndStopsTheLaterSections)
{
    _engine work;
    test::AddChapter(work, "Arrival");
    test::AddChapter(work, "Storm");
    test::AddIdea(work, "Debt");
    PrintSections chaptersAndIdeas;
    chaptersAndIdeas.chapters = true;
    chaptersAndIdeas.ideas = true;

    // The run is repeated with the end failing as well, to show that the drawing failure is the
    // one that reaches the caller.
    for (const bool failEnd : {false, true}) {
        FailingCanvas canvas;
        // "2. Storm" is the value on the second chapter's page, so the failure comes inside the
        // chapters job, after the first chapter is drawn.
        canvas.failAt = "2. Storm";
        canvas.failEnd = failEnd;
        try {
            PrintWork(work, canvas, chaptersAndIdeas);
            ADD_FAILURE() << "the failure was not passed on";
        } catch (const std::runtime_error& error) {
            // The drawing failure is reported, not a failure of the end that follows it.
            EXPECT_STREQ(error.what(), "The printer is out of paper.");
        }
        // EndDocument as the last call shows the open job was ended, and a single title shows the
        // ideas job never began.
        ASSERT_FALSE(canvas.calls.empty());
        EXPECT_EQ(canvas.calls.back(), "EndDocument") << failEnd;
        EXPECT_EQ(JobTitles(canvas.calls), std::vector<std::string>{"Chapter: "}) << failEnd;
    }
}

}  // namespace
}  // namespace qn
