// quillnest-cli compile: the format from the name or --format, the chosen chapters, what
// goes to standard output, and the exit statuses.

#include "cli/cli_process.h"
#include "platform/files.h"
#include "support/zip_documents.h"
#include "words/documents/document_text.h"
#include "words/documents/document_words.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace qn::test {
namespace {

class CompileCliTest : public CliTest {
protected:
    CompileCliTest()
    {
        work.author = "Ann Writer";
        Save("saga.qnd");
    }
};

// The paragraphs of a compiled ODT or DOCX, "[h1 …]" for a heading.
std::string Paragraphs(const std::string& path)
{
    const DocumentTextResult read = ReadDocumentFileText(path);
    if (!read.text) return "(" + read.reason + ")";
    std::string shown;
    for (const TextParagraph& paragraph : read.text->paragraphs) {
        std::string text;
        for (const TextRun& run : paragraph.runs) text += run.text;
        shown += (paragraph.headingLevel > 0 ? "[h" + std::to_string(paragraph.headingLevel) + " " + text + "]" : text) +
                 "|";
    }
    return shown;
}

TEST_F(CompileCliTest, WritesTheFormatItsNameOrFormatSays)
{
    const Outcome markdown = RunCli({"compile", workFile, "-", "--no-title-page"});
    EXPECT_EQ(markdown.status, 0) << markdown.err;
    EXPECT_EQ(markdown.out, "# Dawn\n\nIt was dawn.\n\n# Storm\n\nA storm, second try.\n\n# Calm\n\nCalm.\n");

    const std::string docx = temp / "book.docx";
    WriteFile(docx, "an older file");
    const Outcome chosen = RunCli({"compile", workFile, docx, "--chapters", "4,1-2", "--number-chapters",
                                   "--layout", "manuscript"});
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(Paragraphs(docx),
              "Ann Writer\t4 words|[h1 Saga]|by Ann Writer|[h1 Chapter 1: Dawn]|It was dawn.|[h1 Chapter 2: Calm]|Calm.|");

    const std::string named = temp / "manuscript";
    EXPECT_EQ(RunCli({"compile", workFile, named, "--format", "odt"}).status, 0);
    EXPECT_EQ(Paragraphs(named + ".odt").substr(0, 1), "(");  // the name is as given
    EXPECT_TRUE(ReadFile(named).starts_with("PK"));
    // The PDF is drawn by the module that only the PDF commands load.
    const std::string pdf = temp / "book.pdf";
    const Outcome drawn = RunCli({"compile", workFile, pdf, "--layout", "manuscript"});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + temp / "book.txt" + "'").c_str()), 0);
    const std::string pages = ReadFile(temp / "book.txt");
    EXPECT_TRUE(Contains(pages, "Saga")) << pages;
    EXPECT_LT(pages.find("Dawn"), pages.find("Storm"));
    EXPECT_LT(pages.find("Storm"), pages.find("Calm"));

    const Outcome epub = RunCli({"compile", workFile, temp / "book.EPUB"});
    EXPECT_EQ(epub.status, 0) << epub.err;
    EXPECT_NE(ReadFile(temp / "book.EPUB").find("application/epub+zip"), std::string::npos);
}

// A chapter of a hundred thousand one-line paragraphs and a word of 400,000 letters is
// laid out in moments, not minutes, and every letter of it is in the PDF. The limit is only
// a guard against a hang: bench/hostile_documents measures how fast it goes.
TEST_F(CompileCliTest, APdfOfHugeParagraphsAndWordsHoldsAllTheirText)
{
    constexpr int kLines = 100000;
    constexpr std::size_t kLetters = 400000;
    std::string text = "first\n";
    for (int line = 1; line <= kLines; ++line) text += "line " + std::to_string(line) + "\n";
    WriteFile(data + "/chpt1/1.txt", text + "long " + std::string(kLetters, 'z') + " end\n");
    const std::string pdf = temp / "huge.pdf";
    const Outcome run = Started({"compile", workFile, pdf, "--chapters", "1"}).Finish(std::chrono::minutes(3));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + temp / "huge.txt" + "'").c_str()), 0);
    const std::string pages = ReadFile(temp / "huge.txt");
    std::vector<bool> seen(kLines + 1);
    int distinct = 0;
    for (std::size_t at = 0; (at = pages.find("line ", at)) != std::string::npos;) {
        at += 5;
        const int number = std::atoi(pages.c_str() + at);
        if (number >= 1 && number <= kLines && !seen[static_cast<std::size_t>(number)]) {
            seen[static_cast<std::size_t>(number)] = true;
            ++distinct;
        }
    }
    EXPECT_EQ(distinct, kLines);
    // The long word is broken over many lines, none of its letters lost (no other text
    // of the work has a z).
    EXPECT_EQ(std::count(pages.begin(), pages.end(), 'z'), static_cast<std::ptrdiff_t>(kLetters));
}

// Runs a command line; its exit status.
int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pages of a PDF as pdftotext reads them, each with its lines' white space trimmed and
// its empty lines left out.
std::vector<std::vector<std::string>> PdfPages(const std::string& pdf)
{
    const std::string text = pdf + ".txt";
    if (Shell("pdftotext '" + pdf + "' '" + text + "'") != 0) return {};
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    const auto endLine = [&] {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos) pages.back().push_back(line.substr(first, line.find_last_not_of(" \t") + 1 - first));
        line.clear();
    };
    for (const char c : ReadFile(text)) {
        if (c == '\n') {
            endLine();
        } else if (c == '\f') {
            endLine();
            pages.emplace_back();
        } else {
            line += c;
        }
    }
    endLine();
    if (pages.back().empty()) pages.pop_back();  // after the last form feed
    return pages;
}

// The book's PDF and LibreOffice's layout of its ODT and DOCX have a page number at the
// foot of every page from the second, and about as many pages; a standard manuscript's
// pages have the running header with the surname and the title in capitals, and its title
// page the author's name and the count before the title and the byline.
TEST_F(CompileCliTest, LibreOfficeLaysOutThePageNumbersAndTheHeaderOfEachLayout)
{
    for (const char* tool : {"soffice", "pdftotext"})
        if (Shell(std::string("command -v ") + tool + " >/dev/null") != 0) GTEST_SKIP() << tool << " is not installed";
    // Ten pages or so of text in chapter 1, so that each page count tells.
    const char* sentences[] = {"The tide came in over the flats before anyone in the village had woken. ",
                               "Gulls rose from the old pier and settled again on the roofs of the sheds. ",
                               "Nobody remembered when the lighthouse had last been lit, or by whom. ",
                               "She walked the long way round, past the chapel and the empty school. "};
    std::string text;
    for (int paragraph = 0; paragraph < 60; ++paragraph) {
        for (int sentence = 0; sentence < 5; ++sentence) text += sentences[(paragraph + sentence) % 4];
        text += "\n";
    }
    WriteFile(data + "/chpt1/1.txt", text);
    work.author = "Ursula K. Le Guin";
    work.workName = "Cien a\xC3\xB1os de soledad";
    Save("saga.qnd");

    const std::string profile = "-env:UserInstallation=file://" + temp / "office";
    for (const char* layout : {"book", "manuscript"}) {
        SCOPED_TRACE(layout);
        const std::string folder = temp / layout;
        fs::create_directory(folder);
        std::vector<std::vector<std::vector<std::string>>> files;  // the PDF's pages, then LibreOffice's of ODT and DOCX
        for (const char* extension : {"pdf", "odt", "docx"}) {
            const std::string out = folder + "/" + extension + "." + extension;
            const Outcome run = RunCli({"compile", workFile, out, "--layout", layout});
            ASSERT_EQ(run.status, 0) << run.err;
            if (std::string_view(extension) != "pdf") {
                ASSERT_EQ(Shell("timeout 300 soffice " + profile + " --headless --convert-to pdf --outdir '" + folder +
                                "/office' '" + out + "' >/dev/null 2>&1"),
                          0);
                files.push_back(PdfPages(folder + "/office/" + extension + ".pdf"));
            } else {
                files.push_back(PdfPages(out));
            }
        }
        const std::size_t pdfPages = files[0].size();
        ASSERT_GE(pdfPages, 8u);
        for (std::size_t file = 0; file < files.size(); ++file) {
            const auto& pages = files[file];
            SCOPED_TRACE(file == 0 ? "PDF" : file == 1 ? "ODT" : "DOCX");
            // About as many pages as the PDF: the same font, page and spacing.
            EXPECT_LE(pages.size(), pdfPages + pdfPages / 10 + 1);
            EXPECT_GE(pages.size() + pdfPages / 10 + 1, pdfPages);
            ASSERT_GE(pages.size(), 4u);
            for (std::size_t page = 1; page < pages.size(); ++page) {
                ASSERT_FALSE(pages[page].empty()) << page + 1;
                const std::string number = std::to_string(page + 1);
                if (std::string_view(layout) == "book")
                    EXPECT_EQ(pages[page].back(), number) << "page " << page + 1;
                else
                    EXPECT_EQ(pages[page].front(), "Le Guin / CIEN A\xC3\x91OS DE SOLEDAD / " + number) << "page " << page + 1;
            }
            // The first page has neither.
            for (const std::string& line : pages[0]) {
                EXPECT_NE(line, "1");
                EXPECT_FALSE(Contains(line, " / 1"));
            }
            if (std::string_view(layout) == "manuscript") {
                std::string first;
                for (const std::string& line : pages[0]) first += line + "|";
                // No genre; the title page is a page of its own.
                EXPECT_EQ(first, "Ursula K. Le Guin|about 4,100 words|Cien a\xC3\xB1os de soledad|by Ursula K. Le Guin|");
            }
        }
    }
}

// The surname given with --surname, else the one kept by the Compile window, else the guess.
TEST_F(CompileCliTest, TheHeadersSurnameIsTheOneGivenOrKept)
{
    work.author = "Gabriel Garc\xC3\xAD" "a M\xC3\xA1rquez";
    Save("saga.qnd");
    const std::string odt = temp / "book.odt";
    const auto header = [&](std::vector<std::string> options) {
        std::vector<std::string> arguments = {"compile", workFile, odt, "--layout", "manuscript"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string styles = Unzip(ReadFile(odt), "styles.xml");
        const std::size_t start = styles.find("<text:p text:style-name=\"Header\">");
        return start == std::string::npos ? styles : styles.substr(start + 33, styles.find('<', start + 33) - start - 33);
    };
    EXPECT_EQ(header({}), "M\xC3\xA1rquez / SAGA / ");
    EXPECT_EQ(header({"--surname", "Garc\xC3\xAD" "a M\xC3\xA1rquez"}), "Garc\xC3\xAD" "a M\xC3\xA1rquez / SAGA / ");
    WriteFile(data + "/compile.txt", "quillnest-compile 1\nsurname Garc\xC3\xAD" "a M\xC3\xA1rquez\n");
    EXPECT_EQ(header({}), "Garc\xC3\xAD" "a M\xC3\xA1rquez / SAGA / ");
    EXPECT_EQ(header({"--surname=Gabo"}), "Gabo / SAGA / ");
    EXPECT_EQ(RunCli({"search", workFile, "x", "--surname", "Gabo"}).status, 2);  // compile's alone
}

TEST_F(CompileCliTest, AChapterThatCannotBeReadIsNamedAndTheRestWritten)
{
    WriteFile(data + "/chpt3/2.txt", "");
    std::filesystem::remove(data + "/chpt3/2.txt");
    const std::string out = temp / "book.md";
    const Outcome run = RunCli({"compile", workFile, out});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "quillnest-cli: chapter 3 has only its heading: ")) << run.err;
    EXPECT_TRUE(Contains(ReadFile(out), "# Storm\n\n# Calm\n\nCalm.\n")) << ReadFile(out);

    for (const auto& [list, error] : {std::pair {"1,2", "no chapter with the ID 2."}, {"5-9", "from 5 to 9"}}) {
        const Outcome unknown = RunCli({"compile", workFile, out, "--chapters", list});
        EXPECT_EQ(unknown.status, 1);
        EXPECT_TRUE(Contains(unknown.err, error)) << unknown.err;
    }
}

// A chapter in txt whose paragraphs lie between blank lines, their lines wrapped (a licence
// text, and the same wrapped anew as a second snapshot; see fixtures/words/README):
// search finds a phrase across a line end, compile writes a paragraph for each block, and
// the two wrappings compare equal.
TEST_F(CompileCliTest, AWrappedTxtChapterIsSearchedCompiledAndComparedByItsParagraphs)
{
    const std::string fixtures = std::string(QN_TEST_FIXTURES) + "/words/";
    WriteFile(data + "/chpt3/1.txt", ReadFile(fixtures + "wrapped.txt"));
    WriteFile(data + "/chpt3/2.txt", ReadFile(fixtures + "rewrapped.txt"));

    const Outcome search = RunCli({"search", "--all-snapshots", workFile, "license for software"});
    EXPECT_EQ(search.status, 0) << search.err;
    const std::string context =
        "paragraph 4\t\xE2\x80\xA6 Public License is a free, copyleft license for software and other kinds of works.\n";
    EXPECT_EQ(search.out, "chapter 3 snapshot 1 " + context + "chapter 3 snapshot 2 " + context);

    const Outcome compiled = RunCli({"compile", workFile, "-", "--no-title-page", "--chapters", "3"});
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    std::vector<std::string> paragraphs;
    for (std::size_t at = 0; at < compiled.out.size();) {
        const std::size_t end = std::min(compiled.out.find("\n\n", at), compiled.out.size());
        paragraphs.push_back(compiled.out.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(paragraphs.size(), 14U) << compiled.out;  // the heading and 13 blocks
    EXPECT_EQ(paragraphs[0], "# Storm");
    EXPECT_EQ(paragraphs[4],
              "The GNU General Public License is a free, copyleft license for software and other kinds of works.");
    EXPECT_FALSE(Contains(compiled.out.substr(0, compiled.out.size() - 1), "\n\n\n")) << compiled.out;

    const Outcome diff = RunCli({"diff", data + "/chpt3/1.txt", data + "/chpt3/2.txt"});
    EXPECT_EQ(diff.status, 0) << diff.out;
    EXPECT_EQ(diff.out, "0 words inserted, 0 words deleted\n");
}

// An entry of a zip file, as unzip gives it.
std::string Entry(const std::string& zip, const std::string& entry)
{
    const std::string out = zip + "." + std::to_string(std::hash<std::string>()(entry)) + ".txt";
    if (std::system(("unzip -p '" + zip + "' '" + entry + "' >'" + out + "' 2>/dev/null").c_str()) != 0) return {};
    return ReadFile(out);
}

// A chapter with a footnote and an endnote (LibreOffice's docx; see
// fixtures/real/notes-README.md): search finds the words of a note in it and the body's
// phrases across the note's mark; every compiled format writes the notes as notes, where
// the text cites them, and LibreOffice reads them back as notes.
TEST_F(CompileCliTest, NotesAreSearchedAndCompiledAsNotes)
{
    work.documentFormat = 3;  // docx
    Save("saga.qnd");
    const std::string real = std::string(QN_TEST_FIXTURES) + "/real/";
    for (const char* snapshot : {"/chpt1/1.docx", "/chpt3/2.docx", "/chpt4/1.docx"})
        WriteFile(data + snapshot, ReadFile(real + "notes-lo.docx"));

    const struct {
        const char* query;
        const char* out;
    } searches[] = {
        {"east of the town", "chapter 3 snapshot 2 paragraph 3\tThe well was east of the town.\n"},
        {"ran dry. And the", "chapter 3 snapshot 2 paragraph 2\t\xE2\x80\xA6 to pass that the \xE2\x80\x9Cold\xE2\x80\x9D "
                             "well ran dry. And the people walked to the river.\n"},
    };
    for (const auto& search : searches) {
        const Outcome found = RunCli({"search", workFile, search.query});
        EXPECT_EQ(found.status, 0) << found.err;
        EXPECT_TRUE(Contains(found.out, search.out)) << found.out;
    }

    const Outcome markdown = RunCli({"compile", workFile, "-", "--no-title-page", "--chapters", "3"});
    EXPECT_EQ(markdown.status, 0) << markdown.err;
    for (const char* part : {"ran dry.[^1] And", "\n\n[^1]: The well was east of the town.\n\nThey said",
                             "agreed.[^2] The work", "[^2]: Its water was *sweet* and cold.\n"})
        EXPECT_TRUE(Contains(markdown.out, part)) << part << "\n" << markdown.out;

    const std::string odt = temp / "book.odt";
    const std::string docx = temp / "book.docx";
    for (const std::string& path : {odt, docx}) {
        const Outcome compiled = RunCli({"compile", workFile, path, "--no-title-page", "--chapters", "3"});
        EXPECT_EQ(compiled.status, 0) << compiled.err;
        // Read back, the compiled notes are the chapter's notes: the same words.
        EXPECT_EQ(CountDocumentFileWords(path).words, 48) << path;  // the chapter's heading and 47
    }
    const std::string content = Entry(odt, "content.xml");
    EXPECT_TRUE(std::regex_search(content, std::regex("ran dry\\.<text:note [^>]*text:note-class=\"footnote\">"
                                                      "<text:note-citation>1</text:note-citation><text:note-body>"
                                                      "<text:p [^>]*>The well was east of the town\\.</text:p>")))
        << content;
    EXPECT_TRUE(Contains(content, "text:note-class=\"endnote\"")) << content;
    EXPECT_TRUE(Contains(Entry(docx, "word/document.xml"), "<w:footnoteReference w:id=\"1\"/>"));
    EXPECT_TRUE(Contains(Entry(docx, "word/footnotes.xml"), "The well was east of the town."));
    EXPECT_TRUE(Contains(Entry(docx, "word/endnotes.xml"), "sweet"));
    EXPECT_TRUE(Contains(Entry(docx, "word/_rels/document.xml.rels"), "footnotes.xml"));

    // LibreOffice reads the compiled docx's notes as notes: saved as odt, they are its text:note.
    const std::string converted = temp / "converted";
    const std::string soffice = "soffice -env:UserInstallation=file://" + temp / "profile" +
                                " --headless --convert-to odt --outdir '" + converted + "' '" + docx + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(soffice.c_str()), 0);
    const std::string reread = Entry(converted + "/book.odt", "content.xml");
    EXPECT_TRUE(std::regex_search(reread, std::regex("text:note-class=\"footnote\">.*east of the town")));
    EXPECT_TRUE(std::regex_search(reread, std::regex("text:note-class=\"endnote\">.*sweet")));

    const Outcome epub = RunCli({"compile", workFile, temp / "book.epub", "--chapters", "3"});
    EXPECT_EQ(epub.status, 0) << epub.err;
    const std::string chapter = Entry(temp / "book.epub", "EPUB/chapter-001.xhtml");
    EXPECT_TRUE(Contains(chapter, R"(ran dry.<sup><a epub:type="noteref" role="doc-noteref" id="noteref-1" href="#note-1">1</a></sup> And)"))
        << chapter;
    EXPECT_TRUE(std::regex_search(chapter, std::regex(R"(<aside epub:type="footnote" role="doc-footnote" id="note-1">.*east of the town)")))
        << chapter;
    EXPECT_TRUE(std::regex_search(chapter, std::regex(R"(<li epub:type="endnote" role="doc-endnote" id="note-2"[^>]*>.*sweet)")))
        << chapter;

    const std::string pdf = temp / "book.pdf";
    const Outcome drawn = RunCli({"compile", workFile, pdf, "--chapters", "3", "--no-title-page"});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + temp / "book.txt" + "'").c_str()), 0);
    std::string pages = ReadFile(temp / "book.txt");
    std::replace(pages.begin(), pages.end(), '\n', ' ');
    EXPECT_TRUE(Contains(pages, "ran dry.\xC2\xB9 And")) << pages;
    EXPECT_TRUE(Contains(pages, "Notes 1 The well was east of the town. 2 Its water was sweet and cold.")) << pages;
}

// The package of an EPUB's "dc:identifier".
std::string EpubIdentifier(const std::string& epub)
{
    const std::string package = epub + ".opf.txt";
    if (std::system(("unzip -p '" + epub + "' EPUB/package.opf >'" + package + "'").c_str()) != 0)
        return "(no package)";
    const std::string text = ReadFile(package);
    const std::size_t start = text.find("<dc:identifier");
    const std::size_t open = text.find('>', start);
    const std::size_t end = text.find("</dc:identifier>", open);
    if (start == std::string::npos || end == std::string::npos) return "(none)";
    return text.substr(open + 1, end - open - 1);
}

// Every EPUB of a work carries the one identifier, made on its first EPUB compile and kept
// in the data folder's compile choices beside the choices already there, so that an
// e-reader takes a new compile for the same book.
TEST_F(CompileCliTest, EveryEpubOfAWorkHasTheSameIdentifier)
{
    const std::string choices = data + "/compile.txt";
    WriteFile(choices, "quillnest-compile 1\nformat pdf\nlayout manuscript\nunchecked 3\n");
    const std::string first = temp / "first.epub";
    const std::string second = temp / "second.epub";
    ASSERT_EQ(RunCli({"compile", workFile, first}).status, 0);
    const std::string identifier = EpubIdentifier(first);
    const std::regex uuid("urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(identifier, uuid)) << identifier;
    EXPECT_EQ(ReadFile(choices),
              "quillnest-compile 1\nformat pdf\nlayout manuscript\nnumber-chapters no\ntitle-page yes\nunchecked 3\n"
              "epub-id " + identifier + "\n");
    ASSERT_EQ(RunCli({"compile", workFile, second, "--chapters", "1"}).status, 0);
    EXPECT_EQ(EpubIdentifier(second), identifier);

    // Another work has another identifier.
    const std::string other = temp / "other.epub";
    ::remove(choices.c_str());
    ASSERT_EQ(RunCli({"compile", workFile, other}).status, 0);
    EXPECT_NE(EpubIdentifier(other), identifier);
    EXPECT_NE(EpubIdentifier(other).find("urn:uuid:"), std::string::npos);
}

// One part of a package, through unzip.
std::string PackagePart(const std::string& package, const std::string& part)
{
    const std::string text = package + ".part.txt";
    if (std::system(("unzip -p '" + package + "' '" + part + "' >'" + text + "'").c_str()) != 0) return "(no part)";
    return ReadFile(text);
}

// The work's language: the locale's while none is set (LANG=de_DE for an English book
// gives de-DE), then the one --language set, kept in the data folder for every later
// compile, in every format; the EPUB still passes epubcheck.
TEST_F(CompileCliTest, TheWorkLanguageIsTheLocalesUntilOneIsSetAndThenKept)
{
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    const std::string choices = data + "/compile.txt";
    const std::string epub = temp / "book.epub";
    ASSERT_EQ(RunCli({"compile", workFile, epub}).status, 0);
    EXPECT_TRUE(Contains(PackagePart(epub, "EPUB/package.opf"), "<dc:language>de-DE</dc:language>"));
    EXPECT_FALSE(Contains(ReadFile(choices), "language"));

    const Outcome set = RunCli({"compile", workFile, epub, "--language", "EN-gb"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_TRUE(Contains(ReadFile(choices), "\nlanguage en-GB\n")) << ReadFile(choices);
    const struct {
        const char* file;
        const char* part;
        const char* text;
    } formats[] = {
        {"book.epub", "EPUB/package.opf", "<dc:language>en-GB</dc:language>"},
        {"book.epub", "EPUB/chapter-001.xhtml", "xml:lang=\"en-GB\""},
        {"book.odt", "styles.xml", "fo:language=\"en\" fo:country=\"GB\""},
        {"book.odt", "meta.xml", "<dc:language>en-GB</dc:language>"},
        {"book.docx", "word/styles.xml", "<w:lang w:val=\"en-GB\"/>"},
        {"book.docx", "docProps/core.xml", "<dc:language>en-GB</dc:language>"},
    };
    // Later compiles, without --language, keep to it.
    for (const char* file : {"book.odt", "book.docx", "book.pdf"})
        ASSERT_EQ(RunCli({"compile", workFile, temp / file}).status, 0) << file;
    for (const auto& format : formats) {
        const std::string part = PackagePart(temp / format.file, format.part);
        EXPECT_TRUE(Contains(part, format.text)) << format.file << " " << format.part << ":\n" << part;
    }
    // The PDF's catalog, as qpdf reads the whole file with its updates.
    ASSERT_EQ(std::system(("qpdf --qdf --object-streams=disable '" + temp / "book.pdf" + "' '" + temp / "qdf.pdf" +
                           "'").c_str()),
              0);
    EXPECT_TRUE(Contains(ReadFile(temp / "qdf.pdf"), "/Lang (en-GB)"));

    if (std::system("command -v java >/dev/null") == 0) {
        EXPECT_EQ(std::system(("java -jar /usr/bin/epubcheck -q '" + epub + "' >'" + temp / "epubcheck.txt" + "' 2>&1")
                                  .c_str()),
                  0)
            << ReadFile(temp / "epubcheck.txt");
    }

    // A malformed tag is refused before anything is written or kept.
    ::remove(epub.c_str());
    const Outcome refused = RunCli({"compile", workFile, epub, "--language", "en_GB"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Contains(refused.err, "\"en_GB\" is not a language tag: give one such as en-GB")) << refused.err;
    EXPECT_FALSE(FileExists(epub));
    EXPECT_TRUE(Contains(ReadFile(choices), "\nlanguage en-GB\n"));
}

// Chapters taken out of a work are numbered among themselves unless "=work" asks for their
// numbers in the whole work; a word after the option is never taken for its value.
TEST_F(CompileCliTest, NumbersChaptersAmongThoseCompiledOrInTheWholeWork)
{
    const struct {
        std::vector<std::string> numbering;
        const char* headings;
    } cases[] = {
        {{"--number-chapters"}, "# Chapter 1: Dawn\n# Chapter 2: Calm\n"},
        {{"--number-chapters=compiled"}, "# Chapter 1: Dawn\n# Chapter 2: Calm\n"},
        {{"--number-chapters=work"}, "# Chapter 1: Dawn\n# Chapter 3: Calm\n"},
        {{}, "# Dawn\n# Calm\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments {"compile", workFile, "-", "--no-title-page", "--chapters", "1,4"};
        arguments.insert(arguments.end(), c.numbering.begin(), c.numbering.end());
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string headings;
        for (std::size_t at = 0; (at = run.out.find("# ", at)) != std::string::npos;) {
            const std::size_t end = run.out.find('\n', at);
            headings += run.out.substr(at, end - at + 1);
            at = end;
        }
        EXPECT_EQ(headings, c.headings) << (c.numbering.empty() ? "" : c.numbering[0]);
    }
    // "--number-chapters work" is the option followed by an operand, which is one too many.
    EXPECT_EQ(RunCli({"compile", workFile, "-", "--number-chapters", "work"}).status, 2);
}

TEST_F(CompileCliTest, RefusesWhatItCannotTell)
{
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {{"compile", workFile, temp / "book.txt"}, "cannot tell the format"},
        {{"compile", workFile, temp / "book.md", "--format", "rtf"}, "--format wants odt, docx, epub, md or pdf"},
        {{"compile", workFile, "-", "--format", "odt"}, "only Markdown can be written to standard output"},
        {{"compile", workFile, temp / "book.md", "--layout", "fancy"}, "--layout wants book or manuscript"},
        {{"compile", workFile, temp / "book.md", "--number-chapters=all"}, "--number-chapters wants work or compiled"},
        {{"compile", workFile, temp / "book.md", "--chapters", "3-1"}, "runs backwards"},
        {{"compile", workFile, temp / "book.md", "--chapters", "1,,3"}, "--chapters wants chapter IDs"},
        {{"compile", workFile, temp / "book.md", "--chapters", "70000"}, "--chapters wants chapter IDs"},
        {{"search", workFile, "dawn", "--layout", "book"}, "search takes no --layout"},
    };
    for (const auto& c : refused) {
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
    }
    EXPECT_FALSE(FileExists(temp / "book.md"));
}

}  // namespace
}  // namespace qn::test
