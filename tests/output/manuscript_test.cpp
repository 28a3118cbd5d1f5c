// Compiling a manuscript: the chapters' latest text gathered in order, and written as
// Markdown, ODT, DOCX and EPUB files that read back whole, and that other programs open.

#include "output/compile_choices.h"
#include "output/manuscript.h"
#include "output/manuscript_files.h"

#include "output/work_on_disk.h"
#include "support/zip_documents.h"
#include "words/document_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace qn::test {
namespace {

// The chapters' documents in one format. Chapter 1 holds a heading, an italic word (but
// in a txt) and a scene break; chapter 3's latest snapshot is its second.
struct Format {
    std::uint8_t number;
    const char* extension;
    std::string first;
    std::string third;
    std::string fourth;
};

const std::vector<Format>& Formats()
{
    static const std::vector<Format> formats = {
        {1, "txt", "It was a dark night.\n* * *\nMorning came.\n", "A storm came.\n", "Calm.\n"},
        {3, "docx",
         Docx("<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Night</w:t></w:r></w:p>"
              "<w:p><w:r><w:t xml:space=\"preserve\">It was a </w:t></w:r><w:r><w:rPr><w:i/></w:rPr>"
              "<w:t>dark</w:t></w:r><w:r><w:t xml:space=\"preserve\"> night.</w:t></w:r></w:p>"
              "<w:p><w:r><w:t>***</w:t></w:r></w:p><w:p><w:r><w:t>Morning came.</w:t></w:r></w:p>"),
         Docx("<w:p><w:r><w:t>A storm came.</w:t></w:r></w:p>"), Docx("<w:p><w:r><w:t>Calm.</w:t></w:r></w:p>")},
        {4, "odt",
         ItalicOdt("<text:h text:outline-level=\"1\">Night</text:h>"
                   "<text:p>It was a <text:span text:style-name=\"T1\">dark</text:span> night.</text:p>"
                   "<text:p>#</text:p><text:p>Morning came.</text:p>"),
         ItalicOdt("<text:p>A storm came.</text:p>"), ItalicOdt("<text:p>Calm.</text:p>")},
    };
    return formats;
}

std::string ReadBack(DocumentFormat format, const std::string& bytes);

class ManuscriptTest : public ::testing::Test, public WorkOnDisk {
protected:
    ManuscriptTest() { work.author = "Ann Writer"; }

    void WriteDocuments(const Format& format)
    {
        work.documentFormat = format.number;
        const std::string ext = std::string(".") + format.extension;
        WriteFile(data + "/chpt1/1" + ext, format.first);
        WriteFile(data + "/chpt3/1" + ext, "not the latest");
        WriteFile(data + "/chpt3/2" + ext, format.third);
        WriteFile(data + "/chpt4/1" + ext, format.fourth);
    }

    Manuscript Gather(ManuscriptOptions options = {})
    {
        options.language = "en";
        return GatherManuscript(work, settings, options);
    }
};

// A chapter's blocks as "text|" each, "*italic*", "[h2 …]" and "---" for a scene break.
std::string Shown(const ManuscriptChapter& chapter)
{
    std::string shown;
    for (const ManuscriptBlock& block : chapter.blocks) {
        if (block.sceneBreak) {
            shown += "---|";
            continue;
        }
        std::string text;
        for (const TextRun& run : block.paragraph.runs) text += run.italic ? "*" + run.text + "*" : run.text;
        if (block.paragraph.headingLevel > 0) text = "[h" + std::to_string(block.paragraph.headingLevel) + " " + text + "]";
        shown += text + "|";
    }
    return shown;
}

TEST_F(ManuscriptTest, GathersTheLatestTextOfTheChosenChaptersInOrder)
{
    for (const Format& format : Formats()) {
        WriteDocuments(format);
        const Manuscript all = Gather();
        ASSERT_EQ(all.chapters.size(), 3u) << format.extension;
        EXPECT_TRUE(all.troubles.empty()) << format.extension;
        EXPECT_EQ(all.title, "Saga");
        EXPECT_EQ(all.author, "Ann Writer");
        const bool emphasis = format.number != 1;
        EXPECT_EQ(Shown(all.chapters[0]), emphasis ? "[h2 Night]|It was a *dark* night.|---|Morning came.|"
                                                   : "It was a dark night.|---|Morning came.|")
            << format.extension;
        EXPECT_EQ(Shown(all.chapters[1]), "A storm came.|") << format.extension;
        EXPECT_EQ(all.words, emphasis ? 12 : 11) << format.extension;  // the scene break is no word
    }

    ManuscriptOptions chosen;
    chosen.chapterIds = {4, 1};  // the work's order, whatever the list's
    chosen.numberChapters = true;
    const Manuscript some = Gather(chosen);
    ASSERT_EQ(some.chapters.size(), 2u);
    EXPECT_EQ(some.chapters[0].heading, "Chapter 1: Dawn");
    EXPECT_EQ(some.chapters[1].heading, "Chapter 2: Calm");
    chosen.workChapterNumbers = true;  // the numbers of the whole work
    const Manuscript numberedByWork = Gather(chosen);
    ASSERT_EQ(numberedByWork.chapters.size(), 2u);
    EXPECT_EQ(numberedByWork.chapters[0].heading, "Chapter 1: Dawn");
    EXPECT_EQ(numberedByWork.chapters[1].heading, "Chapter 3: Calm");
    EXPECT_EQ(Gather().chapters[1].heading, "Storm");
}

// The document's headings go below the chapter's (level 1) with no level skipped, each one
// below the heading it stands under, in every format (the EPUB's h1 to h6 alike).
TEST_F(ManuscriptTest, HeadingsSkipNoLevel)
{
    const struct {
        std::vector<int> levels;  // the document's heading levels
        const char* shown;
    } cases[] = {
        {{2, 4, 2, 3}, "[h2 A]|[h3 B]|[h2 C]|[h3 D]|"},
        {{1, 3, 1}, "[h2 A]|[h3 B]|[h2 C]|"},
        {{3, 1, 2}, "[h2 A]|[h2 B]|[h3 C]|"},
        {{1, 2, 3, 4, 5, 6}, "[h2 A]|[h3 B]|[h4 C]|[h5 D]|[h6 E]|[h6 F]|"},
    };
    work.documentFormat = 3;
    ManuscriptOptions options;
    options.chapterIds = {1};
    options.titlePage = false;
    for (const auto& c : cases) {
        std::string body;
        char name = 'A';
        for (int level : c.levels)
            body += "<w:p><w:pPr><w:pStyle w:val=\"Heading" + std::to_string(level) + "\"/></w:pPr><w:r><w:t>" +
                    std::string(1, name++) + "</w:t></w:r></w:p>";
        WriteFile(data + "/chpt1/1.docx", Docx(body));
        const Manuscript manuscript = Gather(options);
        ASSERT_EQ(manuscript.chapters.size(), 1u);
        EXPECT_EQ(Shown(manuscript.chapters[0]), c.shown) << c.shown;
        const std::string chapter = Unzip(ManuscriptEpub(manuscript, NewEpubIdentifier(), "2026-12-13T12:00:00Z"),
                                          "EPUB/chapter-001.xhtml");
        EXPECT_NE(chapter.find("<h2>A</h2>"), std::string::npos) << chapter;
    }
}

// The EPUB identifier is made once and kept with the compile choices: choices written
// later without it (a window that read the file before the identifier was made) keep it.
TEST_F(ManuscriptTest, TheEpubIdentifierIsMadeOnceAndKept)
{
    const std::string path = data + "/compile.txt";
    const std::string identifier = KeptEpubIdentifier(path);
    EXPECT_EQ(identifier.size(), 9u + 36u) << identifier;
    EXPECT_EQ(KeptEpubIdentifier(path), identifier);
    EXPECT_EQ(ReadCompileChoices(path).epubIdentifier, identifier);

    CompileChoices choices;
    choices.layout = ManuscriptLayout::kStandard;
    WriteCompileChoices(path, choices);
    EXPECT_EQ(ReadCompileChoices(path).layout, ManuscriptLayout::kStandard);
    EXPECT_EQ(KeptEpubIdentifier(path), identifier);

    // An identifier not of the form made is a damaged file, as any bad value is.
    EXPECT_FALSE(ParseCompileChoices("quillnest-compile 1\nepub-id urn:uuid:<x>\n"));
    EXPECT_FALSE(ParseCompileChoices("quillnest-compile 1\nepub-id " + identifier + "\nepub-id " + identifier + "\n"));
    EXPECT_EQ(ParseCompileChoices(CompileChoicesText(ReadCompileChoices(path))), ReadCompileChoices(path));
    EXPECT_NE(NewEpubIdentifier(), NewEpubIdentifier());
}

TEST_F(ManuscriptTest, AChapterThatCannotBeReadKeepsItsHeadingAndIsNamed)
{
    WriteDocuments(Formats()[1]);
    WriteFile(data + "/chpt3/2.docx", "not a zip");
    ::remove((data + "/chpt4/1.docx").c_str());
    CreateFolder(data + "/chpt4/1.docx");
    // Chapter 5 is kept without chapter management: it has no folder and no text.
    AddChapter(work, 5, "Notes", 0);
    const Manuscript manuscript = Gather();
    ASSERT_EQ(manuscript.chapters.size(), 4u);
    EXPECT_EQ(Shown(manuscript.chapters[0]), "[h2 Night]|It was a *dark* night.|---|Morning came.|");
    ASSERT_EQ(manuscript.troubles.size(), 2u);
    EXPECT_EQ(manuscript.troubles[0].chapterId, 3);
    EXPECT_EQ(manuscript.troubles[1].chapterId, 4);
    for (std::size_t i : {1u, 2u, 3u}) EXPECT_TRUE(manuscript.chapters[i].blocks.empty());
    EXPECT_EQ(manuscript.chapters[3].heading, "Notes");
}

TEST_F(ManuscriptTest, ADamagedNameStillMakesFilesEveryReaderOpens)
{
    WriteDocuments(Formats()[0]);
    // A damaged work file can hold any bytes: not UTF-8, control characters, U+FFFF.
    work.chapters.Item(1)->name = std::string("Da\xFFwn\x01 <&> \xEF\xBF\xBF\xED\xA0\x80!");
    const Manuscript manuscript = Gather();
    // U+FFFF and the control character left out, each byte of a UTF-16 surrogate replaced.
    const std::string expected = "|[h1 Da\xEF\xBF\xBDwn <&> \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!]|";
    EXPECT_NE(ReadBack(DocumentFormat::kOdt, ManuscriptOdt(manuscript)).find(expected), std::string::npos);
    EXPECT_NE(ReadBack(DocumentFormat::kDocx, ManuscriptDocx(manuscript)).find(expected), std::string::npos);
    // In Markdown a control character, a line end above all, is a space: the heading stays one line.
    EXPECT_NE(ManuscriptMarkdown(manuscript).find("\n# Da\xEF\xBF\xBDwn  \\<\\&\\> "), std::string::npos)
        << ManuscriptMarkdown(manuscript);
    // Nor can a form feed before a "#" make a heading of a paragraph.
    WriteFile(data + "/chpt1/1.txt", "\f# not a heading\n");
    EXPECT_NE(ManuscriptMarkdown(Gather()).find("\n\\# not a heading\n"), std::string::npos)
        << ManuscriptMarkdown(Gather());
}

// Where a paragraph cites its notes, the compiled formats cite them: the stretches of its
// runs cut at each mark, whatever emphasis is around, and a note given no place cited at
// the end.
TEST(ManuscriptNotesTest, NotesAreCitedWhereTheParagraphMarksThem)
{
    const TextRun plain {"ab"};
    const TextRun italic {"cd", true};
    const TextParagraph note;
    const struct {
        const char* name;
        std::vector<TextRun> runs;
        std::vector<std::uint32_t> marks;
        std::size_t notes;
        std::string cited;  // "[i:…]" for italic, "^n" for note n
    } cases[] = {
        {"between runs and inside one", {plain, italic}, {1, 2, 4}, 3, "a^0b^1[i:cd]^2"},
        {"at the start", {plain}, {0}, 1, "^0ab"},
        {"inside italic", {plain, italic}, {3}, 1, "ab[i:c]^0[i:d]"},
        {"two at one place, one with no place", {plain}, {1, 1}, 3, "a^0^1b^2"},
    };
    for (const auto& c : cases) {
        ManuscriptBlock block;
        block.paragraph.runs = c.runs;
        block.paragraph.noteMarks = c.marks;
        block.notes.assign(c.notes, note);
        std::string cited;
        ForEachCitation(
            block, [&](const TextRun& run) { cited += run.italic ? "[i:" + run.text + "]" : run.text; },
            [&](std::size_t index) { cited += "^" + std::to_string(index); });
        EXPECT_EQ(cited, c.cited) << c.name;
    }
}

TEST(ManuscriptWordsTest, TheCountIsRoundedAsManuscriptsGiveIt)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 words"},          {1, "1 word"},           {99, "99 words"},         {149, "about 100 words"},
        {150, "about 200 words"}, {9'949, "about 9,900 words"}, {9'950, "about 10,000 words"},
        {81'600, "about 82,000 words"}, {1'234'567, "about 1,235,000 words"},
    };
    for (const auto& [words, text] : cases) EXPECT_EQ(AboutWords(words), text) << words;
    EXPECT_EQ(Surname(" Ann  Writer "), "Writer");
    EXPECT_EQ(Surname("Homer"), "Homer");
}

TEST(ManuscriptWordsTest, TheLanguageComesFromTheLocale)
{
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"pt_BR@latin", "pt-BR"}, {"C.UTF-8", "en"}, {"POSIX", "en"}, {"x;rm", "en"},
    };
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    for (const auto& [locale, language] : cases) {
        ScopedEnv lang("LANG", locale);
        EXPECT_EQ(LocaleLanguage(), language) << locale;
    }
}

// What a reader of each format sees: the paragraphs of an ODT or DOCX as the program's
// own reader reads them back, "[h1 …]" for a heading and "*…*" for italic.
std::string ReadBack(DocumentFormat format, const std::string& bytes)
{
    const DocumentTextResult read = ReadDocumentText(format, bytes);
    EXPECT_TRUE(read.text.has_value()) << read.reason;
    if (!read.text) return {};
    std::string shown;
    for (const TextParagraph& paragraph : read.text->paragraphs) {
        std::string text;
        for (const TextRun& run : paragraph.runs) text += run.italic ? "*" + run.text + "*" : run.text;
        if (paragraph.headingLevel > 0) text = "[h" + std::to_string(paragraph.headingLevel) + " " + text + "]";
        shown += text + "|";
    }
    return shown;
}

TEST_F(ManuscriptTest, EachFormatHoldsTheTitlePageTheChaptersInOrderAndTheEmphasis)
{
    WriteDocuments(Formats()[2]);
    for (ManuscriptLayout layout : {ManuscriptLayout::kBook, ManuscriptLayout::kStandard}) {
        ManuscriptOptions options;
        options.layout = layout;
        const Manuscript manuscript = Gather(options);
        const std::string mark = layout == ManuscriptLayout::kBook ? "* * *" : "#";
        const std::string expected = "[h1 Saga]|by Ann Writer|Adventure|12 words|[h1 Dawn]|[h2 Night]|It was a *dark* night.|" + mark +
                                     "|Morning came.|[h1 Storm]|A storm came.|[h1 Calm]|Calm.|";
        EXPECT_EQ(ReadBack(DocumentFormat::kOdt, ManuscriptOdt(manuscript)), expected);
        EXPECT_EQ(ReadBack(DocumentFormat::kDocx, ManuscriptDocx(manuscript)), expected);
    }

    const Manuscript manuscript = Gather();
    EXPECT_EQ(ManuscriptMarkdown(manuscript),
              "# Saga\n\nby Ann Writer\n\nAdventure\n\n12 words\n\n# Dawn\n\n## Night\n\nIt was a *dark* night.\n\n* * *\n\n"
              "Morning came.\n\n# Storm\n\nA storm came.\n\n# Calm\n\nCalm.\n");

    const std::string epub = ManuscriptEpub(manuscript, "urn:uuid:0", "2026-12-13T12:00:00Z");
    EXPECT_EQ(epub.substr(30, 8 + 20), "mimetypeapplication/epub+zip");  // first and stored
    const std::string navigation = Unzip(epub, "EPUB/nav.xhtml");
    const std::regex links("<a href=\"(chapter-\\d+\\.xhtml)\">([^<]*)</a>");
    std::vector<std::string> contents;
    for (auto link = std::sregex_iterator(navigation.begin(), navigation.end(), links); link != std::sregex_iterator();
         ++link) {
        contents.push_back((*link)[2]);
        EXPECT_NE(Unzip(epub, "EPUB/" + (*link)[1].str()).find("<h1>" + contents.back() + "</h1>"), std::string::npos);
    }
    EXPECT_EQ(contents, (std::vector<std::string> {"Dawn", "Storm", "Calm"}));
    EXPECT_NE(Unzip(epub, "EPUB/chapter-001.xhtml").find("It was a <em>dark</em> night."), std::string::npos);
    EXPECT_NE(Unzip(epub, "EPUB/title.xhtml").find("by Ann Writer"), std::string::npos);
}

TEST_F(ManuscriptTest, TextThatLooksLikeMarkupStaysText)
{
    // Each paragraph read back by a CommonMark reader is the text as the writer wrote it.
    const std::vector<std::string> paragraphs = {
        "# not a heading", "1. not a list", "- nor this", "+ nor this", "> not a quote", "*stars* and _under_",
        "a <b>tag</b> & an &amp; entity", "back\\slash `code` [link](x) ~strike~", "===", "12) not a list either",
    };
    std::string text;
    for (const std::string& paragraph : paragraphs) text += paragraph + "\n";
    WriteFile(data + "/chpt1/1.txt", text);
    ManuscriptOptions options;
    options.titlePage = false;
    options.chapterIds = {1};
    const std::string markdown = ManuscriptMarkdown(Gather(options));
    if (std::system("command -v pandoc >/dev/null") != 0) GTEST_SKIP() << "pandoc is not installed";
    const std::string file = temp / "escaped.md";
    WriteFile(file, markdown);
    const std::string plain = temp / "plain.txt";
    ASSERT_EQ(std::system(("pandoc -f commonmark -t plain --wrap=none -o '" + plain + "' '" + file + "'").c_str()), 0);
    std::string expected = "Dawn\n";
    for (const std::string& paragraph : paragraphs) expected += "\n" + paragraph + "\n";
    EXPECT_EQ(ReadFile(plain), expected) << markdown;
}

// Runs a command line; its exit status.
int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ManuscriptTest, OtherProgramsOpenTheFiles)
{
    for (const char* tool : {"pandoc", "soffice", "pdftotext", "java"})
        if (Shell(std::string("command -v ") + tool + " >/dev/null") != 0) GTEST_SKIP() << tool << " is not installed";
    WriteDocuments(Formats()[1]);
    ManuscriptOptions options;
    options.layout = ManuscriptLayout::kStandard;
    const Manuscript manuscript = Gather(options);
    WriteFile(temp / "book.epub", ManuscriptEpub(manuscript, NewEpubIdentifier(), "2026-12-13T12:00:00Z"));
    WriteFile(temp / "book.odt", ManuscriptOdt(manuscript));
    WriteFile(temp / "book.docx", ManuscriptDocx(manuscript));

    EXPECT_EQ(Shell("java -jar /usr/bin/epubcheck -q '" + temp / "book.epub" + "' >'" + temp / "epubcheck.txt" + "' 2>&1"),
              0)
        << ReadFile(temp / "epubcheck.txt");
    for (const char* extension : {"odt", "docx", "epub"}) {
        const std::string in = temp / (std::string("book.") + extension);
        const std::string out = temp / (std::string(extension) + ".md");
        ASSERT_EQ(Shell("pandoc -t commonmark -o '" + out + "' '" + in + "' 2>/dev/null"), 0) << extension;
        EXPECT_NE(ReadFile(out).find("It was a *dark* night."), std::string::npos) << extension << ReadFile(out);
    }
    // LibreOffice lays both out into PDF pages: the title page, then each chapter on a
    // page of its own, the running header from the second page.
    const std::string profile = "-env:UserInstallation=file://" + temp / "office";
    for (const char* extension : {"odt", "docx"}) {
        const std::string folder = temp / (std::string("pdf-") + extension);
        ASSERT_EQ(Shell("timeout 300 soffice " + profile + " --headless --convert-to pdf --outdir '" + folder + "' '" +
                        temp / (std::string("book.") + extension) + "' >/dev/null 2>&1"),
                  0)
            << extension;
        ASSERT_EQ(Shell("pdftotext '" + folder + "/book.pdf' '" + folder + "/book.txt'"), 0) << extension;
        std::string pages = ReadFile(folder + "/book.txt");
        for (char& c : pages)
            if (c == '\n') c = ' ';
        const std::regex order("^ *Saga +by Ann Writer +Adventure +12 words *\f *Writer / SAGA / 2 +Dawn +Night +It was a dark "
                               "night\\. +# +Morning came\\. *\f *Writer / SAGA / 3 +Storm +A storm came\\. *\f"
                               " *Writer / SAGA / 4 +Calm +Calm\\. *\f *$");
        EXPECT_TRUE(std::regex_match(pages, order)) << extension << ": " << pages;
    }
}

}  // namespace
}  // namespace qn::test
