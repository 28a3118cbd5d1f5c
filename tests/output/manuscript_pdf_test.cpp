// A manuscript made into a PDF file, read back with pdftotext, pdffonts and qpdf.

#include "output/manuscript_pdf.h"

#include "output/pdf_outline.h"
#include "support/pdf_pages.h"
#include "support/temp_folder.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qn {
namespace {

using test::PdfPages;
using test::ReadFile;
using test::RunTool;
using test::TempFolder;

// Qt lays out text only inside a GUI application; the tests run offscreen.
void NeedGui()
{
    static int argc = 1;
    static char name[] = "manuscript_pdf_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

TextParagraph Paragraph(std::vector<TextRun> runs, int headingLevel = 0)
{
    return {headingLevel, std::move(runs)};
}

ManuscriptBlock Text(std::vector<TextRun> runs, int headingLevel = 0)
{
    return {false, Paragraph(std::move(runs), headingLevel)};
}

const ManuscriptBlock kSceneBreak {true, {}};
constexpr int kWaves = 60;

// A chapter of several pages in either layout, with a heading inside.
std::vector<ManuscriptBlock> StormBlocks()
{
    std::vector<ManuscriptBlock> blocks = {Text({{"The wind rose."}})};
    for (int number = 1; number <= kWaves; ++number) {
        if (number == kWaves / 2) blocks.push_back(Text({{"At Sea"}}, 2));
        const std::string wave = "Wave " + std::to_string(number) + " broke over the bow, ";
        blocks.push_back(Text({{wave + "and the deck ran with cold grey water while the crew held on."}}));
    }
    return blocks;
}

// Three chapters: one with an italic word and a scene break (and, oddly, a heading at its
// end), one of several pages with a heading inside.
Manuscript ThreeChapters(ManuscriptLayout layout, bool titlePage)
{
    Manuscript manuscript;
    manuscript.title = "Harbour Lights";
    manuscript.author = "Ann Writer";
    manuscript.genre = "Literary fiction";
    manuscript.language = "en";
    manuscript.words = 82317;
    manuscript.layout = layout;
    manuscript.titlePage = titlePage;
    manuscript.chapters = {
        {1, "Café at the Pier",
         {Text({{"The ferry came in "}, {"slowly", true}, {" through the fog."}}),
          Text({{"Nobody "}, {"waved", false, false, true}, {"."}}), kSceneBreak,
          Text({{"By "}, {"noon", false, true}, {" the town was awake."}}), Text({{"Coda"}}, 3)}},
        {2, "Storm", StormBlocks()},
        {3, "Home € Again", {Text({{"They came back in spring."}})}},
    };
    return manuscript;
}

std::string WritePdf(const TempFolder& folder, const std::string& bytes)
{
    const std::string path = folder / "manuscript.pdf";
    test::WriteFile(path, bytes);
    return path;
}

// The "Author:" line pdfinfo shows, which Qt 6.4's PDF writer cannot set itself.
std::string PdfAuthor(const TempFolder& folder, const std::string& pdf)
{
    const std::string info = folder / "info.txt";
    if (!RunTool({"pdfinfo", "-enc", "UTF-8", pdf}, info)) return "(pdfinfo failed)";
    const std::string text = ReadFile(info);
    const std::size_t at = text.find("Author:");
    if (at == std::string::npos) return "(no author)";
    const std::size_t start = text.find_first_not_of(' ', at + 7);
    return text.substr(start, text.find('\n', start) - start);
}

// The page, from 0, whose text holds `text`; -1 when none does.
int PageWith(const std::vector<std::string>& pages, const std::string& text)
{
    for (std::size_t page = 0; page < pages.size(); ++page)
        if (pages[page].find(text) != std::string::npos) return static_cast<int>(page);
    return -1;
}

// Text with every run of white space one space: justified lines read back with wide gaps.
std::string Squeezed(const std::string& text)
{
    std::string squeezed;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\f';
        if (!space) squeezed += c;
        else if (!squeezed.empty() && squeezed.back() != ' ') squeezed += ' ';
    }
    return squeezed;
}

// Where pdftotext finds a word first, in points from the page's top left corner.
struct WordBox {
    double x = -1;
    double y = -1;
};

std::map<std::string, WordBox> FirstWordBoxes(const std::string& pdf)
{
    TempFolder folder;
    const std::string html = folder / "words.html";
    std::map<std::string, WordBox> boxes;
    if (!RunTool({"pdftotext", "-bbox", pdf, "-"}, html)) {
        ADD_FAILURE() << "pdftotext cannot read the words of " << pdf;
        return boxes;
    }
    const std::string text = ReadFile(html);
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        boxes.try_emplace((*it)[3], WordBox {std::stod((*it)[1]), std::stod((*it)[2])});
    return boxes;
}

// The outline as qpdf reads it: each bookmark's title and page, counted from 1.
std::vector<std::pair<std::string, int>> Outline(const std::string& pdf)
{
    TempFolder folder;
    const std::string json = folder / "outline.json";
    if (!RunTool({"qpdf", "--json", "--json-key=outlines", pdf}, json)) {
        ADD_FAILURE() << "qpdf cannot read the outline of " << pdf;
        return {};
    }
    std::vector<std::pair<std::string, int>> outline;
    const nlohmann::json read = nlohmann::json::parse(ReadFile(json));
    for (const auto& item : read.at("outlines")) {
        EXPECT_TRUE(item.at("kids").empty());
        outline.emplace_back(item.at("title").get<std::string>(), item.at("destpageposfrom1").get<int>());
    }
    return outline;
}

// The fonts pdffonts lists, each with whether it is embedded.
std::vector<std::pair<std::string, bool>> Fonts(const std::string& pdf)
{
    TempFolder folder;
    const std::string table = folder / "fonts.txt";
    std::vector<std::pair<std::string, bool>> fonts;
    if (!RunTool({"pdffonts", pdf}, table)) {
        ADD_FAILURE() << "pdffonts cannot read " << pdf;
        return fonts;
    }
    // Two heading lines, then a font a line: name, type (one or two words), encoding,
    // emb, sub, uni, object ID (two words).
    std::istringstream lines(ReadFile(table));
    std::string line;
    for (int heading = 0; heading < 2; ++heading) std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> columns;
        for (std::string word; words >> word;) columns.push_back(word);
        if (columns.size() < 7) {
            ADD_FAILURE() << "pdffonts line: " << line;
            continue;
        }
        fonts.emplace_back(columns[0], columns[columns.size() - 5] == "yes");
    }
    return fonts;
}

struct LayoutCase {
    const char* name;
    ManuscriptLayout layout;
    bool titlePage;
    const char* sceneBreak;  // as pdftotext reads it: "* * *" is "***"
    bool header;
    double margin;           // left, in points
    double firstIndent;      // of a paragraph after a heading or a scene break
    double indent;           // of any other paragraph
    double lineStep;         // from one line to the next
};

void PrintTo(const LayoutCase& layoutCase, std::ostream* out)
{
    *out << layoutCase.name;
}

class ManuscriptPdfTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(ManuscriptPdfTest, TitlePageChaptersOnTheirOwnPagesLayoutHeaderFontsAndBookmarks)
{
    NeedGui();
    const LayoutCase& param = GetParam();
    TempFolder folder;
    const std::string pdf = WritePdf(folder, ManuscriptPdf(ThreeChapters(param.layout, param.titlePage)));

    EXPECT_TRUE(RunTool({"qpdf", "--check", pdf}, folder / "check.txt")) << ReadFile(folder / "check.txt");
    EXPECT_EQ(PdfAuthor(folder, pdf), "Ann Writer");
    const std::vector<std::string> pages = PdfPages(pdf);
    const int first = param.titlePage ? 1 : 0;
    const bool book = param.layout == ManuscriptLayout::kBook;
    if (param.titlePage && book)
        test::ExpectOnPage(pages, 0, {"Harbour Lights", "by Ann Writer", "Literary fiction", "about 82,000 words"});
    else if (param.titlePage)  // the convention's: no genre
        test::ExpectOnPage(pages, 0, {"Ann Writer", "about 82,000 words", "Harbour Lights", "by Ann Writer"});
    else
        EXPECT_EQ(PageWith(pages, "about 82,000 words"), -1);

    // Each chapter from a page of its own, the long one over several, none left blank.
    const int storm = PageWith(pages, "Storm");
    const int home = PageWith(pages, "Home € Again");
    EXPECT_EQ(PageWith(pages, "Café at the Pier"), first);
    EXPECT_EQ(storm, first + 1);
    EXPECT_GT(home, storm + 1);
    EXPECT_EQ(static_cast<int>(pages.size()), home + 1);
    test::ExpectOnPage(pages, first, {"Café at the Pier", "The ferry came in slowly through the fog.", "Nobody waved.",
                                      param.sceneBreak, "By noon the town was awake.", "Coda"});
    test::ExpectOnPage(pages, storm, {"Storm", "The wind rose.", "Wave 1 "});
    test::ExpectOnPage(pages, home, {"Home € Again", "They came back in spring."});
    EXPECT_EQ(Squeezed(pages[0]).find("Literary fiction") != std::string::npos, book && param.titlePage);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const std::string header = "Writer / HARBOUR LIGHTS / " + std::to_string(page + 1);
        std::string text = pages[page];
        const std::size_t at = text.find(header);
        EXPECT_EQ(at != std::string::npos, param.header && page > 0) << "page " << page + 1 << ":\n" << text;
        if (at != std::string::npos) text.erase(at, header.size());
        // A book's page number at the foot of each page from the second.
        text = Squeezed(text);
        while (text.ends_with(' ')) text.pop_back();
        const std::string number = " " + std::to_string(page + 1);
        EXPECT_EQ(text.ends_with(number), book && page > 0) << "page " << page + 1 << ":\n" << text;
        if (book && text.ends_with(number)) text.erase(text.size() - number.size());
        EXPECT_NE(Squeezed(text), "") << "page " << page + 1 << " is blank";
    }
    // No line lost or shown twice where a page ends.
    std::string all;
    for (const std::string& page : pages) all += page;
    all = Squeezed(all);
    std::size_t from = 0;
    for (int wave = 1; wave <= kWaves; ++wave) {
        const std::string text = "Wave " + std::to_string(wave) + " broke";
        const std::size_t at = all.find(text, from);
        ASSERT_NE(at, std::string::npos) << text << " missing or out of order";
        EXPECT_EQ(all.find(text, at + 1), std::string::npos) << text << " twice";
        from = at;
    }
    const std::size_t atSea = all.find("At Sea");
    EXPECT_LT(all.find("Wave " + std::to_string(kWaves / 2 - 1) + " broke"), atSea);
    EXPECT_GT(all.find("Wave " + std::to_string(kWaves / 2) + " broke"), atSea);

    // Margins, indents and line spacing, measured on the first chapter's page and the
    // heading "At Sea", which stands at the left margin.
    std::map<std::string, WordBox> boxes = FirstWordBoxes(pdf);
    for (const char* word : {"The", "Nobody", "By", "At"}) ASSERT_TRUE(boxes.contains(word)) << word;
    EXPECT_NEAR(boxes["At"].x, param.margin, 1);
    EXPECT_NEAR(boxes["The"].x - boxes["At"].x, param.firstIndent, 1);
    EXPECT_NEAR(boxes["Nobody"].x - boxes["At"].x, param.indent, 1);
    EXPECT_NEAR(boxes["By"].x - boxes["At"].x, param.firstIndent, 1);
    EXPECT_NEAR(boxes["Nobody"].y - boxes["The"].y, param.lineStep, 1);
    // Every chapter's heading as far down its page, the first one's too; the title lower.
    ASSERT_TRUE(boxes.contains("Café") && boxes.contains("Storm"));
    EXPECT_NEAR(boxes["Café"].y, boxes["Storm"].y, 1);
    EXPECT_GT(boxes["Café"].y, param.margin + 36);
    if (param.titlePage) {
        EXPECT_GT(boxes["Harbour"].y, boxes["Café"].y + 36);
    }
    if (param.titlePage && !book) {
        // The name at the top left, the count on its line at the right margin, the title a
        // third of the way down the Letter page.
        ASSERT_TRUE(boxes.contains("Ann") && boxes.contains("about") && boxes.contains("words"));
        EXPECT_NEAR(boxes["Ann"].x, param.margin, 1);
        EXPECT_NEAR(boxes["about"].y, boxes["Ann"].y, 1);
        EXPECT_GT(boxes["about"].x, 612 / 2);
        EXPECT_NEAR(boxes["Harbour"].y, 792 / 3, 792 / 20);
    }

    // Embedded fonts; pdftotext cannot tell italic, but the italic face is there.
    std::vector<std::string> faces;
    for (const auto& [name, embedded] : Fonts(pdf)) {
        EXPECT_TRUE(embedded) << name;
        faces.push_back(name.substr(name.find('+') + 1));
    }
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(faces, (std::vector<std::string> {"LiberationSerif", "LiberationSerif-Bold", "LiberationSerif-Italic"}));

    const std::vector<std::pair<std::string, int>> expected = {
        {"Café at the Pier", first + 1}, {"Storm", storm + 1}, {"Home € Again", home + 1}};
    EXPECT_EQ(Outline(pdf), expected);
}

// Liberation Serif's lines are 1.149 of its size apart.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ManuscriptPdfTest,
    testing::Values(LayoutCase {"Book", ManuscriptLayout::kBook, true, "***", false, 54, 0, 14, 11 * 1.149},
                    LayoutCase {"Standard", ManuscriptLayout::kStandard, true, "#", true, 72, 36, 36, 2 * 12 * 1.149},
                    LayoutCase {"StandardWithoutTitlePage", ManuscriptLayout::kStandard, false, "#", true, 72, 36, 36,
                                2 * 12 * 1.149}),
    [](const testing::TestParamInfo<LayoutCase>& layoutCase) { return layoutCase.param.name; });

// A heading inside a chapter never ends a page: it goes to the next one with its text.
TEST(ManuscriptPdfHeadingTest, AHeadingStaysOnThePageOfItsText)
{
    NeedGui();
    // A book's first page of a chapter holds about 27 lines below the chapter's heading:
    // somewhere in this range the heading inside would be the page's last line.
    int cases = 0;
    for (int lines = 20; lines <= 32; ++lines) {
        Manuscript manuscript = ThreeChapters(ManuscriptLayout::kBook, false);
        manuscript.chapters.resize(1);
        std::vector<ManuscriptBlock>& blocks = manuscript.chapters[0].blocks;
        blocks.clear();
        for (int line = 1; line <= lines; ++line) blocks.push_back(Text({{"Line " + std::to_string(line) + "."}}));
        blocks.push_back(Text({{"Aside"}}, 3));
        blocks.push_back(Text({{"After the heading."}}));
        TempFolder folder;
        const std::vector<std::string> pages = PdfPages(WritePdf(folder, ManuscriptPdf(manuscript)));
        const int heading = PageWith(pages, "Aside");
        ASSERT_NE(heading, -1);
        EXPECT_EQ(heading, PageWith(pages, "After the heading.")) << lines << " lines before the heading";
        // The lines before the heading fill the first page in some of the cases.
        if (heading == 1) ++cases;
    }
    EXPECT_GT(cases, 0);
}

// Long compiles run off the GUI thread.
TEST(ManuscriptPdfThreadTest, AWorkerThreadMakesTheSameFile)
{
    NeedGui();
    const Manuscript manuscript = ThreeChapters(ManuscriptLayout::kStandard, true);
    std::string madeAside;
    const std::unique_ptr<QThread> worker(QThread::create([&] { madeAside = ManuscriptPdf(manuscript); }));
    worker->start();
    ASSERT_TRUE(worker->wait(QDeadlineTimer(60000)));
    TempFolder folder;
    const std::string aside = WritePdf(folder, madeAside);
    const std::string here = folder / "here.pdf";
    test::WriteFile(here, ManuscriptPdf(manuscript));
    EXPECT_EQ(PdfPages(aside), PdfPages(here));
    EXPECT_EQ(Outline(aside), Outline(here));
}

// A PDF of `pages` empty pages as Qt writes one.
std::string QtPdf(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int page = 1; page < pages; ++page) writer.newPage();
    }
    return buffer.data().toStdString();
}

// A PDF of `pages` empty A4 pages in one flat page tree, written plainly: a long book's
// number of pages without the time Qt takes to make them under the sanitizers.
std::string PlainPdf(int pages)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    const auto add = [&](const std::string& object) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + object + "\nendobj\n";
    };
    add("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int page = 0; page < pages; ++page) kids += std::to_string(page + 3) + " 0 R ";
    add("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    for (int page = 0; page < pages; ++page)
        add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << >> >>");
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    char entry[21];
    for (const std::size_t offset : offsets) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    return pdf + "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}

TEST(PdfOutlineTest, AnUpdateAppendedToTheFileGivesTheBookmarksTheirTitlesAndPages)
{
    NeedGui();
    const std::string title = "Ünïcode 𝄞 and \"quotes\" (brackets)";
    // Qt's own file, and as many pages as a very long novel.
    for (const auto& [original, pages] : {std::pair {QtPdf(3), 3}, std::pair {PlainPdf(6000), 6000}}) {
        TempFolder folder;
        const std::string updated = AddPdfOutline(original, {{title, pages - 1}, {"", 0}, {"Two", 1}}, 842);
        EXPECT_EQ(updated.substr(0, original.size()), original);
        const std::string pdf = WritePdf(folder, updated);
        EXPECT_TRUE(RunTool({"qpdf", "--check", pdf}, folder / "check.txt")) << ReadFile(folder / "check.txt");
        EXPECT_EQ(Outline(pdf), (std::vector<std::pair<std::string, int>> {{title, pages}, {"", 1}, {"Two", 2}}));
        EXPECT_EQ(AddPdfOutline(original, {}, 842), original);
    }
}

// The author is added in an update of its own, before or after the outline's, and the
// language in one after both; the file stays whole with all of them.
TEST(PdfOutlineTest, TheAuthorAndLanguageAreAddedBeforeOrAfterTheOutline)
{
    NeedGui();
    const std::string author = "Gabriel García Márquez (\"Gabo\") 𝄞";
    const std::string original = QtPdf(2);
    const std::vector<PdfBookmark> bookmarks {{"One", 0}, {"Two", 1}};
    for (const std::string& updated :
         {AddPdfAuthor(AddPdfOutline(original, bookmarks, 842), author),
          AddPdfOutline(AddPdfAuthor(original, author), bookmarks, 842),
          AddPdfLanguage(AddPdfAuthor(AddPdfOutline(original, bookmarks, 842), author), "en-GB")}) {
        TempFolder folder;
        EXPECT_EQ(updated.substr(0, original.size()), original);
        const std::string pdf = WritePdf(folder, updated);
        EXPECT_TRUE(RunTool({"qpdf", "--check", pdf}, folder / "check.txt")) << ReadFile(folder / "check.txt");
        EXPECT_EQ(PdfAuthor(folder, pdf), author);
        EXPECT_EQ(Outline(pdf), (std::vector<std::pair<std::string, int>> {{"One", 1}, {"Two", 2}}));
        // The language, in the catalog qpdf reads from the newest update.
        EXPECT_TRUE(RunTool({"qpdf", "--qdf", "--object-streams=disable", pdf, folder / "qdf.pdf"},
                            folder / "qdf.txt"));
        EXPECT_EQ(ReadFile(folder / "qdf.pdf").find("/Lang (en-GB)") != std::string::npos,
                  updated.find("/Lang") != std::string::npos);
    }
    EXPECT_EQ(AddPdfAuthor(original, ""), original);
    EXPECT_THROW(AddPdfAuthor(AddPdfAuthor(original, author), author), std::runtime_error);
    EXPECT_THROW(AddPdfLanguage(AddPdfLanguage(original, "en-GB"), "en-GB"), std::runtime_error);
    EXPECT_THROW(AddPdfLanguage(original, "en) /Evil (x"), std::runtime_error);
}

struct RefusedCase {
    const char* name;
    std::string pdf;
    int page;
    const char* reason;
};

TEST(PdfOutlineTest, AFileItCannotReadIsRefusedWithTheReason)
{
    NeedGui();
    const std::string pdf = QtPdf(2);
    std::string wrongStart = pdf;
    const std::size_t startxref = wrongStart.rfind("startxref\n") + 10;
    wrongStart.replace(startxref, wrongStart.find('\n', startxref) - startxref, "0");
    const std::vector<RefusedCase> cases = {
        {"not a PDF", "hello", 0, "does not end with %%EOF"},
        {"cut short", pdf.substr(0, pdf.size() - 8), 0, "does not end with %%EOF"},
        {"startxref at the file's start", wrongStart, 0, "no cross-reference table"},
        {"a page past the last", pdf, 2, "page 3 is not among its 2 pages"},
        {"an outline already", AddPdfOutline(pdf, {{"One", 0}}, 842), 0, "outline already"},
    };
    for (const RefusedCase& refused : cases) {
        try {
            AddPdfOutline(refused.pdf, {{"One", refused.page}}, 842);
            ADD_FAILURE() << refused.name << ": not refused";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(refused.reason), std::string::npos)
                << refused.name << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace qn
