// Compiling a manuscript: the chapters' latest text gathered in order, and written as
// Markdown, ODT, DOCX and EPUB files that read back whole, and that other programs open.

#include "output/compile_choices.h"
#include "output/language_tag.h"
#include "output/manuscript.h"
#include "output/manuscript_files.h"
#include "output/zip_package.h"

#include "output/work_on_disk.h"
#include "support/zip_documents.h"
#include "words/documents/document_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <stdexcept>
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

// The Compile window and quillnest-cli make their files through ManuscriptBytes: each
// format from its own writer, the EPUB stamped with the identifier and time given or a new
// identifier and the time now, the PDF from the drawer given and never without one.
TEST_F(ManuscriptTest, OneFunctionMakesEachFormatAndStampsTheEpub)
{
    WriteDocuments(Formats()[0]);
    const Manuscript manuscript = Gather();
    ManuscriptFileNeeds needs;
    needs.epubIdentifier = "urn:uuid:00000000-0000-4000-8000-000000000000";
    needs.epubModified = "2026-12-13T12:00:00Z";
    EXPECT_EQ(ManuscriptBytes(manuscript, ManuscriptFormat::kMarkdown, needs), ManuscriptMarkdown(manuscript));
    EXPECT_EQ(ManuscriptBytes(manuscript, ManuscriptFormat::kOdt, needs), ManuscriptOdt(manuscript));
    EXPECT_EQ(ManuscriptBytes(manuscript, ManuscriptFormat::kDocx, needs), ManuscriptDocx(manuscript));
    EXPECT_EQ(ManuscriptBytes(manuscript, ManuscriptFormat::kEpub, needs),
              ManuscriptEpub(manuscript, needs.epubIdentifier, needs.epubModified));

    const std::string before = EpubTimeNow();
    const std::string package = Unzip(ManuscriptBytes(manuscript, ManuscriptFormat::kEpub, {}), "EPUB/package.opf");
    const std::string after = EpubTimeNow();
    std::smatch found;
    ASSERT_TRUE(std::regex_search(package, found, std::regex(R"(>(urn:uuid:[0-9a-f-]{36})<)"))) << package;
    EXPECT_NE(found[1].str(), needs.epubIdentifier);
    ASSERT_TRUE(std::regex_search(package, found,
                                  std::regex(R"("dcterms:modified">(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)<)")))
        << package;
    EXPECT_LE(before, found[1].str());
    EXPECT_LE(found[1].str(), after);

    needs.pdf = [](const Manuscript& drawn) { return "%PDF " + drawn.title; };
    EXPECT_EQ(ManuscriptBytes(manuscript, ManuscriptFormat::kPdf, needs), "%PDF " + manuscript.title);
    needs.pdf = nullptr;
    EXPECT_THROW(ManuscriptBytes(manuscript, ManuscriptFormat::kPdf, needs), std::logic_error);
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

// A form feed or vertical tab parts words, as a space does, and XML cannot hold either:
// each is written as a space, so the compiled text keeps the words apart.
TEST_F(ManuscriptTest, FormFeedsAndVerticalTabsStillPartWords)
{
    WriteDocuments(Formats()[0]);
    WriteFile(data + "/chpt1/1.txt", "one\fTwo\vthree\n");
    const Manuscript manuscript = Gather();
    for (const auto& [format, document] :
         {std::pair(DocumentFormat::kOdt, ManuscriptOdt(manuscript)), std::pair(DocumentFormat::kDocx, ManuscriptDocx(manuscript))}) {
        const std::string text = ReadBack(format, document);
        EXPECT_NE(text.find("one Two three"), std::string::npos) << text;
    }
}

// libzip keeps the reason an entry could not be added with the archive; the message
// must carry it rather than an empty one.
TEST(ZipPackageTest, AnEntryThatCannotBeAddedIsNamedWithItsReason)
{
    try {
        ZipPackage({{"mimetype", "a", true}, {"mimetype", "b", true}});
        ADD_FAILURE() << "two entries of one name were packed";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot make the zip package (mimetype): File already exists");
    }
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
}

// The running header's surname, guessed from the author field.
TEST(ManuscriptWordsTest, TheSurnameGuessReadsSurnameFirstNamesAndParticles)
{
    const std::pair<const char*, const char*> cases[] = {
        {" Ann  Writer ", "Writer"},
        {"Homer", "Homer"},
        {"", ""},
        {"Smith, John", "Smith"},                        // surname first
        {"Le Guin, Ursula K.", "Le Guin"},
        {"Martin Luther King, Jr.", "King"},             // a suffix after the comma is no surname
        {"Ursula K. Le Guin", "Le Guin"},                // a particle joins the surname, in any case
        {"Ludwig van Beethoven", "van Beethoven"},
        {"Vincent van der Berg", "van der Berg"},
        {"Charles de Gaulle", "de Gaulle"},
        {"Leonardo Da Vinci", "Da Vinci"},
        {"Van Morrison", "Morrison"},                    // the first word is a given name
        {"Gabriel Garc\xC3\xAD" "a M\xC3\xA1rquez", "M\xC3\xA1rquez"},  // a double surname needs the field
        {"Mary Ann Evans", "Evans"},
    };
    for (const auto& [author, surname] : cases) EXPECT_EQ(Surname(author), surname) << author;
}

// Capitals for the running header by Unicode's full case mapping.
TEST(ManuscriptWordsTest, UpperCaseMapsEveryLetter)
{
    const struct {
        const char* text;
        const char* language;
        const char* upper;
    } cases[] = {
        {"Cien a\xC3\xB1os de soledad", "es", "CIEN A\xC3\x91OS DE SOLEDAD"},
        {"Stra\xC3\x9F" "e", "de-DE", "STRASSE"},                      // one letter becomes two
        {"\xC3\xA9t\xC3\xA9 \xC3\xA0 l'\xC5\x93uvre", "fr", "\xC3\x89T\xC3\x89 \xC3\x80 L'\xC5\x92UVRE"},
        {"\xCE\xBF\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1", "el",
         "\xCE\x9F\xCE\x94\xCE\xA5\xCE\xA3\xCE\xA3\xCE\x95\xCE\x99\xCE\x91"},  // Greek drops its accents in capitals
        {"istanbul", "tr", "\xC4\xB0STANBUL"},                         // the dotted capital I
        {"istanbul", "en", "ISTANBUL"},
        {"ab\xFF" "cd", "", "AB\xFF" "CD"},                             // what is not UTF-8 stays
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UpperCase(c.text, c.language), c.upper) << c.text << " " << c.language;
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

TEST(LanguageTagTest, AWellFormedTagIsTakenInItsUsualCaseAndAnyOtherRefused)
{
    const std::pair<const char*, const char*> cases[] = {
        {"en-GB", "en-GB"}, {"EN-gb", "en-GB"}, {"de", "de"}, {"es-419", "es-419"}, {"sr-latn-rs", "sr-Latn-RS"},
        {"zh-Hant-TW", "zh-Hant-TW"}, {"de-CH-1996", "de-CH-1996"}, {"en-US-x-twain", "en-US-x-twain"},
        {"zh-yue-HK", "zh-yue-HK"}, {"x-klingon", "x-klingon"},
        {"", nullptr}, {"en_GB", nullptr}, {"english", nullptr}, {"en-", nullptr}, {"-en", nullptr},
        {"en--GB", nullptr}, {"e", nullptr}, {"engl", nullptr}, {"en-GB-toolongvariant", nullptr},
        {"en-GB-x", nullptr}, {"en-a", nullptr}, {"en GB", nullptr}, {"de-DE\n", nullptr}, {"\u00e9n", nullptr},
        {"en-GB-GB", nullptr},
    };
    for (const auto& [tag, normal] : cases) {
        const std::optional<std::string> taken = NormalLanguageTag(tag);
        if (normal == nullptr) {
            EXPECT_FALSE(taken) << tag << " -> " << taken.value_or("");
        } else {
            EXPECT_EQ(taken.value_or("(refused)"), normal) << tag;
        }
    }
    const LanguageParts parts = LanguagePartsOf("sr-Latn-RS");
    EXPECT_EQ(parts.language + "|" + parts.script + "|" + parts.region, "sr|Latn|RS");
    EXPECT_EQ(LanguagePartsOf("es-419").region, "419");
    EXPECT_EQ(LanguagePartsOf("de").region, "");
}

// The work's language is kept with the compile choices only once one is set; older files
// without it keep reading, and a malformed one makes the file a damaged one.
TEST_F(ManuscriptTest, TheWorkLanguageIsKeptWithTheCompileChoices)
{
    const std::string path = data + "/compile.txt";
    CompileChoices choices;
    WriteCompileChoices(path, choices);
    EXPECT_EQ(ReadFile(path).find("language"), std::string::npos);
    choices.language = "en-GB";
    WriteCompileChoices(path, choices);
    EXPECT_EQ(ReadFile(path), "quillnest-compile 1\nformat odt\nlayout book\nnumber-chapters no\ntitle-page yes\n"
                              "language en-GB\n");
    EXPECT_EQ(ReadCompileChoices(path).language, "en-GB");
    EXPECT_EQ(ParseCompileChoices("quillnest-compile 1\nlanguage PT-br\n")->language, "pt-BR");
    EXPECT_EQ(ParseCompileChoices("quillnest-compile 1\nformat epub\n")->language, "");
    EXPECT_FALSE(ParseCompileChoices("quillnest-compile 1\nlanguage en_GB\n"));
    EXPECT_FALSE(ParseCompileChoices("quillnest-compile 1\nlanguage \n"));
}

// Where each format names the language, read back from the written file: the language and
// country of ODT's default style, its metadata, DOCX's default run language and its core
// properties, and the EPUB's package and pages. A book is hyphenated, a manuscript not.
TEST_F(ManuscriptTest, EveryFormatNamesTheWorkLanguageAndHyphenatesABook)
{
    WriteDocuments(Formats()[0]);
    const struct {
        const char* tag;
        ManuscriptLayout layout;
        std::vector<std::pair<const char*, std::string>> expected;  // file in the package, text it holds
    } cases[] = {
        {"en-GB", ManuscriptLayout::kBook,
         {{"odt styles.xml", "fo:language=\"en\" fo:country=\"GB\" fo:hyphenate=\"true\""},
          {"odt meta.xml", "<dc:language>en-GB</dc:language>"},
          {"docx word/styles.xml", "<w:lang w:val=\"en-GB\"/>"},
          {"docx docProps/core.xml", "<dc:language>en-GB</dc:language>"},
          {"docx word/settings.xml", "<w:autoHyphenation w:val=\"true\"/>"},
          {"epub EPUB/package.opf", "<dc:language>en-GB</dc:language>"},
          {"epub EPUB/package.opf", "xml:lang=\"en-GB\""},
          {"epub EPUB/chapter-001.xhtml", "xml:lang=\"en-GB\" lang=\"en-GB\""}}},
        {"es", ManuscriptLayout::kStandard,
         {{"odt styles.xml", "fo:language=\"es\" fo:country=\"none\" fo:hyphenate=\"false\""},
          {"docx word/settings.xml", "<w:autoHyphenation w:val=\"false\"/>"},
          {"epub EPUB/package.opf", "<dc:language>es</dc:language>"}}},
        {"sr-Latn-RS", ManuscriptLayout::kBook,
         {{"odt styles.xml",
           "fo:language=\"sr\" fo:country=\"RS\" style:rfc-language-tag=\"sr-Latn-RS\" fo:hyphenate=\"true\""},
          {"docx word/styles.xml", "<w:lang w:val=\"sr-Latn-RS\"/>"}}},
    };
    for (const auto& c : cases) {
        ManuscriptOptions options;
        options.layout = c.layout;
        options.language = c.tag;
        const Manuscript manuscript = GatherManuscript(work, settings, options);
        const std::string files[] = {ManuscriptOdt(manuscript), ManuscriptDocx(manuscript),
                                     ManuscriptEpub(manuscript, NewEpubIdentifier(), "2026-12-13T12:00:00Z")};
        for (const auto& [where, text] : c.expected) {
            const std::string name(where);
            const std::string& file = files[name.starts_with("odt") ? 0 : name.starts_with("docx") ? 1 : 2];
            const std::string part = Unzip(file, name.substr(name.find(' ') + 1));
            EXPECT_NE(part.find(text), std::string::npos) << c.tag << " " << where << ":\n" << part;
        }
    }
    // Word finds the settings part through the document's relationships.
    ManuscriptOptions options;
    options.language = "en-GB";
    const std::string docx = ManuscriptDocx(GatherManuscript(work, settings, options));
    EXPECT_NE(Unzip(docx, "word/_rels/document.xml.rels").find("Target=\"settings.xml\""), std::string::npos);
    EXPECT_NE(Unzip(docx, "[Content_Types].xml").find("/word/settings.xml"), std::string::npos);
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
        const bool book = layout == ManuscriptLayout::kBook;
        // A standard manuscript's title page: the name and the word count on the first line,
        // then the title and the byline; no genre.
        const std::string expected = std::string(book ? "[h1 Saga]|by Ann Writer|Adventure|12 words|"
                                                      : "Ann Writer\t12 words|[h1 Saga]|by Ann Writer|") +
                                     "[h1 Dawn]|[h2 Night]|It was a *dark* night.|" + (book ? "* * *" : "#") +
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

// The running header of a standard manuscript's ODT and DOCX: the surname chosen or
// guessed, the title in capitals, the page number field.
TEST_F(ManuscriptTest, TheRunningHeaderHasTheSurnameAndTheTitleInCapitals)
{
    WriteDocuments(Formats()[0]);
    const struct {
        const char* author;
        const char* surname;  // chosen; empty: guessed
        const char* title;
        const char* header;
    } cases[] = {
        {"Ursula K. Le Guin", "", "Cien a\xC3\xB1os de soledad", "Le Guin / CIEN A\xC3\x91OS DE SOLEDAD / "},
        {"Gabriel Garc\xC3\xAD" "a M\xC3\xA1rquez", " Garc\xC3\xAD" "a M\xC3\xA1rquez ", "Stra\xC3\x9F" "e",
         "Garc\xC3\xAD" "a M\xC3\xA1rquez / STRASSE / "},
        {"Smith, John", "", "Saga", "Smith / SAGA / "},
    };
    for (const auto& c : cases) {
        work.author = c.author;
        work.workName = c.title;
        ManuscriptOptions options;
        options.layout = ManuscriptLayout::kStandard;
        options.surname = c.surname;
        const Manuscript manuscript = Gather(options);
        const std::string odt = Unzip(ManuscriptOdt(manuscript), "styles.xml");
        EXPECT_NE(odt.find(std::string("<text:p text:style-name=\"Header\">") + c.header +
                           "<text:page-number text:select-page=\"current\">"),
                  std::string::npos)
            << c.author << "\n" << odt;
        const std::string docx = Unzip(ManuscriptDocx(manuscript), "word/header1.xml");
        EXPECT_NE(docx.find(std::string("<w:t xml:space=\"preserve\">") + c.header + "</w:t></w:r><w:fldSimple w:instr=\" PAGE \">"),
                  std::string::npos)
            << c.author << "\n" << docx;
    }
}

// What the ODT and DOCX of each layout say about their pages: a standard manuscript's
// title page blocks and running header, a book's page numbers, and the fonts of both.
TEST_F(ManuscriptTest, PagedFilesHoldTheirTitlePagePageNumbersAndFonts)
{
    WriteDocuments(Formats()[0]);
    const auto has = [](const std::string& xml, const std::string& piece) {
        return xml.find(piece) != std::string::npos;
    };
    for (ManuscriptLayout layout : {ManuscriptLayout::kBook, ManuscriptLayout::kStandard}) {
        ManuscriptOptions options;
        options.layout = layout;
        const bool book = layout == ManuscriptLayout::kBook;
        const std::string font = book ? "Liberation Serif" : "Times New Roman";
        const std::string fallback = book ? "Times New Roman" : "Liberation Serif";
        const Manuscript manuscript = Gather(options);
        SCOPED_TRACE(book ? "book" : "standard manuscript");

        const std::string odt = ManuscriptOdt(manuscript);
        const std::string content = Unzip(odt, "content.xml");
        const std::string styles = Unzip(odt, "styles.xml");
        EXPECT_FALSE(has(styles, "Georgia"));
        EXPECT_TRUE(has(styles, "<style:font-face style:name=\"" + font + "\" svg:font-family=\"'" + font + "', '" +
                                    fallback + "'\" style:font-family-generic=\"roman\""))
            << styles;
        // The page number: a book's in its footer, a standard manuscript's in its header.
        EXPECT_EQ(has(styles, "<style:footer><text:p text:style-name=\"Footer\"><text:page-number "
                              "text:select-page=\"current\">"),
                  book)
            << styles;
        EXPECT_EQ(has(styles, "<style:header><text:p text:style-name=\"Header\">Writer / SAGA / <text:page-number"), !book);
        // The first page (title page) has neither, and its text starts at the margin.
        EXPECT_TRUE(has(styles, "<style:master-page style:name=\"First_20_Page\" style:display-name=\"First Page\" "
                                "style:page-layout-name=\"pm2\" style:next-style-name=\"Standard\""));
        EXPECT_TRUE(has(styles, std::string("<style:page-layout style:name=\"pm2\"><style:page-layout-properties "
                                            "fo:page-width=\"") + (book ? "5.83in" : "8.5in") + "\" fo:page-height=\"" +
                                    (book ? "8.27in" : "11in") + "\" fo:margin-top=\"" + (book ? "0.75in" : "1in") + "\""))
            << styles;

        const std::string docx = ManuscriptDocx(manuscript);
        const std::string document = Unzip(docx, "word/document.xml");
        const std::string docxStyles = Unzip(docx, "word/styles.xml");
        EXPECT_TRUE(has(docxStyles, "<w:rFonts w:ascii=\"" + font + "\" w:hAnsi=\"" + font + "\""));
        EXPECT_TRUE(has(Unzip(docx, "word/fontTable.xml"),
                        "<w:font w:name=\"" + font + "\"><w:altName w:val=\"" + fallback + "\"/>"));
        EXPECT_TRUE(has(Unzip(docx, "[Content_Types].xml"), "/word/fontTable.xml"));
        EXPECT_TRUE(has(Unzip(docx, "word/_rels/document.xml.rels"), "Target=\"fontTable.xml\""));
        EXPECT_EQ(has(document, "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>"), book) << document;
        EXPECT_EQ(has(document, "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>"), !book);
        if (book) {
            EXPECT_TRUE(has(Unzip(docx, "word/footer1.xml"), "<w:fldSimple w:instr=\" PAGE \">"));
            EXPECT_TRUE(has(Unzip(docx, "word/_rels/document.xml.rels"), "Target=\"footer1.xml\""));
            EXPECT_TRUE(has(Unzip(docx, "[Content_Types].xml"), "/word/footer1.xml"));
            // A book's title page is unchanged: the title, the byline, the genre, the count.
            EXPECT_TRUE(has(content, ">Adventure</text:p>"));
            continue;
        }
        // The convention's title page: the name at the left and the count at a right tab
        // stop on the text's right edge, the title a third down the page; no genre.
        EXPECT_TRUE(has(content, "<office:text><text:p text:style-name=\"First_Contact\">Ann Writer<text:tab/>11 "
                                 "words</text:p><text:p text:style-name=\"Title\">Saga</text:p><text:p "
                                 "text:style-name=\"Subtitle\">by Ann Writer</text:p><text:h"))
            << content;
        EXPECT_TRUE(has(styles, "<style:tab-stop style:position=\"6.50in\" style:type=\"right\"/>")) << styles;
        EXPECT_TRUE(has(styles, "style:name=\"Title\" style:display-name=\"Title\" style:family=\"paragraph\" "
                                "style:parent-style-name=\"Standard\"><style:paragraph-properties fo:text-align=\"center\" "
                                "fo:margin-top=\"2.3in\""))
            << styles;
        EXPECT_FALSE(has(content, "Adventure"));
        EXPECT_TRUE(has(document, "<w:pStyle w:val=\"Contact\"/></w:pPr><w:r><w:t xml:space=\"preserve\">Ann "
                                  "Writer</w:t><w:tab/><w:t xml:space=\"preserve\">11 words</w:t></w:r></w:p>"))
            << document;
        EXPECT_TRUE(has(docxStyles, "<w:tab w:val=\"right\" w:pos=\"9360\"/>"));
        EXPECT_TRUE(has(docxStyles, "<w:spacing w:before=\"3312\" w:after=\"480\"/>"));
        EXPECT_FALSE(has(document, "Adventure"));
    }
}

// The surname kept with the compile choices; a file from before it reads as it did.
TEST(CompileChoicesTest, TheSurnameIsKeptOnItsLine)
{
    const std::optional<CompileChoices> older =
        ParseCompileChoices("quillnest-compile 1\nformat pdf\nlayout manuscript\nnumber-chapters no\ntitle-page yes\n");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->surname, "");
    EXPECT_EQ(older->layout, ManuscriptLayout::kStandard);
    CompileChoices choices;
    choices.surname = "Garc\xC3\xAD" "a M\xC3\xA1rquez";
    const std::string text = CompileChoicesText(choices);
    EXPECT_NE(text.find("\nsurname Garc\xC3\xAD" "a M\xC3\xA1rquez\n"), std::string::npos) << text;
    EXPECT_EQ(ParseCompileChoices(text), choices);
    choices.surname = "Two\nlines";  // never a line of its own
    EXPECT_EQ(ParseCompileChoices(CompileChoicesText(choices))->surname, "");
    EXPECT_FALSE(ParseCompileChoices("quillnest-compile 1\nsurname \n"));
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
        const std::regex order("^ *Ann Writer +12 words +Saga +by Ann Writer *\f *Writer / SAGA / 2 +Dawn +Night +It was a dark "
                               "night\\. +# +Morning came\\. *\f *Writer / SAGA / 3 +Storm +A storm came\\. *\f"
                               " *Writer / SAGA / 4 +Calm +Calm\\. *\f *$");
        EXPECT_TRUE(std::regex_match(pages, order)) << extension << ": " << pages;
    }
}

}  // namespace
}  // namespace qn::test
