/*
 * Checks how ReadDocumentText and ReadDocumentFileText turn txt, docx, odt and rtf documents into
 * paragraphs of runs, and what they refuse and why. Render flattens a DocumentText into one line a
 * paragraph with its headings, emphasis and note marks written out, and ExpectTexts runs a table
 * of documents through the reader and compares each rendering. Other tests take the same reading
 * further: into CountWords and CountDocumentFileWords, into SearchableText and DiffTexts, across
 * several threads at once, and against documents built to exhaust memory or time under
 * DocumentLimits. Documents are made in place by the zip helpers or read from the fixture folders.
 */
#include "words/compare/compared_text.h"
#include "words/documents/document_text.h"
#include "words/search/searchable_text.h"
#include "words/compare/word_diff.h"
#include "words/documents/word_rule.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include "support/zip_documents.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qn {
namespace {

using test::Docx;
using test::Odt;
using test::TempFolder;
using test::Zip;

// QN_TEST_FIXTURES is given to the build as the fixtures' folder; the trailing slash lets a
// fixture's name be appended as it is.
const std::string kFixtures = std::string(QN_TEST_FIXTURES) + "/words/";

// An odt with no automatic styles at all, for cases whose spans and paragraphs name no style.
std::string OdtBody(const std::string& text) { return Odt("", text); }
// The default wrap of ExpectTexts, for txt and rtf cases whose content is already the whole
// document.
std::string AsItIs(const std::string& document) { return document; }

// A text as one line a paragraph: "H2 " before a heading of level 2, "[ib:…]" around
// a run in italic and bold ("u" for underline), "F " and "E " before a footnote and an
// endnote, and "^" where a paragraph cites a note.
std::string Render(const DocumentText& text)
{
    std::string shown;
    for (const TextParagraph& paragraph : text.paragraphs) {
        // A line break only between paragraphs, so the last has none and a text with no paragraphs
        // renders as "".
        if (!shown.empty()) shown += '\n';
        // Level 0 is body text; any other level is written as it is, so 3 gives "H3 ".
        if (paragraph.headingLevel > 0) shown += "H" + std::to_string(paragraph.headingLevel) + " ";
        if (paragraph.note != NoteKind::kNone) shown += paragraph.note == NoteKind::kFootnote ? "F " : "E ";
        // `at` counts the bytes of run text written so far in this paragraph, the unit noteMarks
        // are given in; `mark` is the first mark not yet placed, and the loop below relies on
        // marks being in ascending order.
        std::size_t at = 0;
        std::size_t mark = 0;
        // Places each mark at or before `end` by counting back from the end of `shown`. For the
        // plain run "word" with a mark at 4, `end` is 4, so "^" goes 0 bytes back: "word^"; a mark
        // at 2 goes 2 bytes back: "wo^rd". Counting back is right when the tail of `shown` is the
        // plain text just added.
        const auto marks = [&](std::size_t end) {
            for (; mark < paragraph.noteMarks.size() && paragraph.noteMarks[mark] <= end; ++mark) {
                shown.insert(shown.size() - (end - paragraph.noteMarks[mark]), "^");
            }
        };
        for (const TextRun& run : paragraph.runs) {
            const std::string flags =
                std::string(run.italic ? "i" : "") + (run.bold ? "b" : "") + (run.underline ? "u" : "");
            // A plain run is written first and then marks within it or at its end are placed
            // inside it by counting back.
            if (flags.empty()) {
                shown += run.text;
                at += run.text.size();
                marks(at);
            } else {
                // Before an emphasised run's bracket is opened, marks up to its start are placed,
                // so they stand outside the brackets.
                marks(at);
                shown += "[" + flags + ":" + run.text + "]";
                at += run.text.size();
            }
        }
        // Marks at the end of a paragraph whose last run was emphasised are placed after its
        // closing bracket.
        marks(at);
    }
    return shown;
}

// One row of ExpectTexts: a name for the failure messages, the content to read, and the expected
// rendering.
struct TextCase {
    const char* name;
    std::string content;  // the document, or its body for `wrap`
    std::string text;     // as Render shows it
};

// Reads each case with the default limits after passing its content through `wrap`, which builds
// the whole document for docx and odt bodies.
void ExpectTexts(DocumentFormat format, const std::vector<TextCase>& cases,
                 std::string (*wrap)(const std::string&) = AsItIs)
{
    for (const auto& c : cases) {
        const DocumentTextResult result = ReadDocumentText(format, wrap(c.content));
        // ASSERT returns from ExpectTexts, so a case that cannot be read stops the rest of its
        // table; Render needs a text.
        ASSERT_TRUE(result.text) << c.name << ": " << result.reason;
        EXPECT_EQ(Render(*result.text), c.text) << c.name;
        // A read that gives a text gives no reason with it.
        EXPECT_EQ(result.reason, "") << c.name;
    }
}

TEST(DocumentTextTest, TxtLinesAreParagraphs)
{
    // Every line here stands alone, so each is a paragraph; a line of only spaces and tabs counts
    // as blank and is dropped, and the two bad bytes each become one replacement character.
    ExpectTexts(DocumentFormat::kTxt,
                {
                    {"empty", "", ""},
                    {"LF, CR LF and CR end lines", "one\ntwo\r\nthree\rfour", "one\ntwo\nthree\nfour"},
                    {"blank lines are no paragraphs", "a\n\n \t\r\n\nb\n", "a\nb"},
                    {"white space inside a line stays", "\tindented  twice\t", "\tindented  twice\t"},
                    {"a BOM is no text", "\xEF\xBB\xBFtext", "text"},
                    {"bytes that are no UTF-8 are U+FFFD", "caf\xE9 \xC3", "caf\xEF\xBF\xBD \xEF\xBF\xBD"},
                });
}

TEST(DocumentTextTest, Docx)
{
    // `p` always writes a w:pPr, even when empty, and `r` a w:rPr, so every case is read with
    // property elements present.
    const auto p = [](const std::string& properties, const std::string& runs) {
        return "<w:p><w:pPr>" + properties + "</w:pPr>" + runs + "</w:p>";
    };
    // xml:space="preserve" keeps a run's leading and trailing spaces, which cases such as " plain"
    // and "a " depend on.
    const auto r = [](const std::string& properties, const std::string& text) {
        return "<w:r><w:rPr>" + properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
    };
    // What the expectations pin down: Title is level 1, a lowercase heading9 is still a heading,
    // w:outlineLvl counts from 0 (2 gives H3) and 9 turns a Heading1 back into body text. Emphasis
    // set on the paragraph mark or in a tracked change's old properties counts for nothing. A text
    // box's paragraph is taken out ahead of its holder, its fallback copy not read again, so
    // "before " and "after" join into one italic run.
    ExpectTexts(
        DocumentFormat::kDocx,
        {
            {"headings by style and outline level",
             p("<w:pStyle w:val=\"Title\"/>", r("", "Book")) + p("<w:pStyle w:val=\"Heading2\"/>", r("", "Part")) +
                 p("<w:pStyle w:val=\"heading9\"/>", r("", "Low")) + p("<w:outlineLvl w:val=\"2\"/>", r("", "Three")) +
                 p("<w:pStyle w:val=\"Heading1\"/><w:outlineLvl w:val=\"9\"/>", r("", "Body")) +
                 p("<w:pStyle w:val=\"Normal\"/>", r("", "Text")),
             "H1 Book\nH2 Part\nH9 Low\nH3 Three\nBody\nText"},
            {"emphasis of runs",
             p("", r("<w:i/>", "it") + r("<w:b/>", "bold") + r("<w:u w:val=\"single\"/>", "under") +
                       r("<w:i/><w:b/><w:u w:val=\"double\"/>", "all") + r("", " plain")),
             "[i:it][b:bold][u:under][ibu:all] plain"},
            {"emphasis switched off",
             p("", r("<w:i w:val=\"0\"/>", "a ") + r("<w:b w:val=\"false\"/>", "b ") +
                       r("<w:u w:val=\"none\"/>", "c ") + r("<w:i w:val=\"off\"/>", "d ") +
                       r("<w:b w:val=\"1\"/>", "e")),
             "a b c d [b:e]"},
            {"neighbouring runs of one emphasis are one run",
             p("", r("<w:i/>", "hel") + r("<w:i/>", "lo") + r("", " there")), "[i:hello] there"},
            {"the paragraph mark's and a change's old properties are no emphasis",
             p("<w:rPr><w:i/></w:rPr>", r("<w:rPrChange w:id=\"1\"><w:rPr><w:b/></w:rPr></w:rPrChange>", "plain")),
             "plain"},
            {"tab, line breaks and non-breaking hyphen",
             p("<w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs>",
               "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:cr/><w:t>well</w:t><w:noBreakHyphen/>"
               "<w:t>known</w:t></w:r>"),
             "a\tb c well\xE2\x80\x91known"},
            {"line ends in the text are spaces", p("", r("", "one\ntwo\n\nthree")), "one two  three"},
            {"empty and blank paragraphs are left out", "<w:p/>" + p("", r("", "one")) + p("", r("<w:i/>", "  ")) +
                                                            p("", "") + p("", r("", "two")),
             "one\ntwo"},
            {"deleted text and field codes are no text",
             p("", r("", "kept") + "<w:del w:id=\"1\"><w:r><w:delText>gone</w:delText></w:r></w:del>" +
                       "<w:r><w:instrText> PAGE </w:instrText></w:r>" + r("", " 7")),
             "kept 7"},
            {"a text box's paragraph comes before the one holding it",
             p("", r("<w:i/>", "before ") +
                       "<w:r><mc:AlternateContent><mc:Choice><w:txbxContent>" +
                       p("<w:pStyle w:val=\"Heading3\"/>", r("", "box")) +
                       "</w:txbxContent></mc:Choice><mc:Fallback><w:t>box</w:t></mc:Fallback></mc:AlternateContent>"
                       "</w:r>" +
                       r("<w:i/>", "after")),
             "H3 box\n[i:before after]"},
        },
        Docx);
}

// Automatic styles of every kind an odt gives emphasis and titles by.
const std::string kOdtStyles =
    "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties fo:font-style=\"italic\"/>"
    "</style:style>"
    "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties fo:font-weight=\"bold\"/>"
    "</style:style>"
    "<style:style style:name=\"T3\" style:family=\"text\"><style:text-properties "
    "style:text-underline-style=\"solid\"/></style:style>"
    "<style:style style:name=\"T4\" style:family=\"text\"><style:text-properties fo:font-style=\"normal\" "
    "fo:font-weight=\"700\"/></style:style>"
    "<style:style style:name=\"T5\" style:family=\"text\"><style:text-properties "
    "style:text-underline-style=\"none\" fo:font-weight=\"400\"/></style:style>"
    "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:text-properties fo:font-style=\"italic\"/>"
    "</style:style>"
    "<style:style style:name=\"P2\" style:family=\"paragraph\" style:parent-style-name=\"Title\"/>"
        // A text style and a paragraph style may share a name.
    "<style:style style:name=\"T2\" style:family=\"paragraph\"><style:text-properties "
    "style:text-underline-style=\"wave\"/></style:style>";

// The odt wrap for cases whose spans and paragraphs name the automatic styles of kOdtStyles.
std::string OdtStyled(const std::string& text) { return Odt(kOdtStyles, text); }

TEST(DocumentTextTest, Odt)
{
    // T5 switching underline off and setting weight 400 leaves "none" plain; "Emphasis" names no
    // style here, so it gives nothing. In the nesting case P1 makes the paragraph italic, T2 adds
    // bold, and T4 sets italic off and bold on, so "c" is bold only. A paragraph named T2 takes
    // the paragraph-family T2 (underline), a span named P1 finds no text-family style, and text:h
    // without a level is H1.
    const std::vector<TextCase> cases = {
        {"headings and titles",
         "<text:p text:style-name=\"Title\">Book</text:p><text:p text:style-name=\"P2\">Also</text:p>"
         "<text:h text:outline-level=\"2\">Part</text:h><text:h>One</text:h><text:p>Body</text:p>",
         "H1 Book\nH1 Also\nH2 Part\nH1 One\nBody"},
        {"emphasis of spans",
         "<text:p><text:span text:style-name=\"T1\">it</text:span><text:span text:style-name=\"T2\">bold</text:span>"
         "<text:span text:style-name=\"T3\">under</text:span><text:span text:style-name=\"T5\">none</text:span>"
         "<text:span text:style-name=\"Emphasis\"> common</text:span></text:p>",
         "[i:it][b:bold][u:under]none common"},
        {"spans nest, a paragraph's style is the base, each property on its own",
         "<text:p text:style-name=\"P1\">a <text:span text:style-name=\"T2\">b <text:span text:style-name=\"T4\">c"
         "</text:span></text:span> d</text:p><text:p text:style-name=\"T2\">e</text:p>",
         "[i:a ][ib:b ][b:c][i: d]\n[u:e]"},
        {"neighbouring spans of one emphasis are one run",
         "<text:p><text:span text:style-name=\"T1\">hel</text:span><text:span text:style-name=\"P1\">no</text:span>"
         "<text:span text:style-name=\"T1\">lo</text:span></text:p>",
         "[i:hel]no[i:lo]"},
        {"spaces, tabs and line breaks", "<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d<text:s/>e</text:p>",
         "a   b\tc d e"},
        // The space of text:s is no white space of the XML, so the one after it stays.
        {"white space in the XML collapses", "\n  <text:p>\n   one  \n two <text:s/> three</text:p>\n  ",
         "one two   three"},
        {"white space collapses across spans, tabs and line ends of the XML too",
         "<text:p>\t a \t<text:span text:style-name=\"T1\"> b\n\nc </text:span> d\r\n</text:p>"
         "<text:p>e<text:span text:style-name=\"T1\">  </text:span>f g  h</text:p>",
         "a [i:b c ]d \ne[i: ]f g h"},
        {"empty and blank paragraphs are left out", "<text:p/><text:p>x</text:p><text:p> <text:s text:c=\"2\"/></text:p>",
         "x"},
        {"a note comes after the paragraph citing it, its mark no text",
         "<text:p>word<text:note><text:note-citation>1</text:note-citation><text:note-body><text:p>note</text:p>"
         "</text:note-body></text:note> more</text:p>",
         "word^ more\nF note"},
        {"annotations and deleted changes are no text",
         "<text:tracked-changes><text:changed-region><text:deletion><text:p>gone</text:p></text:deletion>"
         "</text:changed-region></text:tracked-changes><text:p>kept<office:annotation><text:p>note</text:p>"
         "</office:annotation></text:p>",
         "kept"},
    };
    ExpectTexts(DocumentFormat::kOdt, cases, OdtStyled);
}

// A docx whose word/styles.xml holds `styles` (w:style elements).
std::string DocxStyled(const std::string& styles, const std::string& body)
{
    // A docx of three entries: the content types, a styles part declaring the w namespace around
    // `styles`, and the document part built from `body`.
    return Zip({{"[Content_Types].xml", "<Types/>"},
                {"word/styles.xml", std::string("<?xml version=\"1.0\"?>\n<w:styles xmlns:w=\"") +
                                        test::kWordNamespace + "\">" + styles + "</w:styles>"},
                {"word/document.xml", test::DocumentXml(body)}});
}

// An odt whose styles.xml has the named styles `named`, and whose content.xml has the
// automatic styles `automatic` and the body `text`.
std::string OdtNamed(const std::string& named, const std::string& automatic, const std::string& text)
{
    // The named styles go in a styles.xml made here; the content.xml is taken whole from an odt
    // built by Odt, which is where the automatic styles and the body end up.
    std::vector<std::pair<std::string, std::string>> entries = {
        {"styles.xml",
         "<?xml version=\"1.0\"?>\n<office:document-styles "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
         "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\"><office:styles>" +
             named + "</office:styles></office:document-styles>"}};
    const std::string odt = Odt(automatic, text);
    entries.emplace_back("content.xml", test::Unzip(odt, "content.xml"));
    // The zip holds only these two entries.
    return Zip(entries);
}

// Emphasis given by named styles, the way LibreOffice writes italics: a character style
// named by a run, and the styles each is based on; a paragraph style's emphasis is its
// body text's (not a heading's); a cycle of styles or a chain too long ends gracefully; a
// styles part that cannot be read leaves the text read without it.
TEST(DocumentTextTest, NamedStylesGiveEmphasis)
{
    const auto style = [](const std::string& type, const std::string& id, const std::string& basedOn,
                          const std::string& properties) {
        return "<w:style w:type=\"" + type + "\" w:styleId=\"" + id + "\">" +
               (basedOn.empty() ? "" : "<w:basedOn w:val=\"" + basedOn + "\"/>") + "<w:rPr>" + properties +
               "</w:rPr></w:style>";
    };
    // Forty basedOn links lead from Deep0 to the one italic style; the case expecting " deep"
    // plain shows that the reader gives up on a chain this long before reaching Deep40.
    std::string chain;  // Deep0 based on Deep1 ... on Deep40, which alone is italic
    for (int i = 0; i < 40; ++i) chain += style("character", "Deep" + std::to_string(i), "Deep" + std::to_string(i + 1), "");
    chain += style("character", "Deep40", "", "<w:i/>");
    // Strong is based on Emphasis, so a Strong run is italic and bold; LoopA and LoopB name each
    // other, and a run of either gets both their properties. Upright turns italic off, Quote and
    // Heading1 are paragraph styles, and the paragraph-family Emphasis underlines only paragraphs
    // that name it.
    const std::string docxStyles =
        style("character", "Emphasis", "", "<w:i/><w:iCs/>") + style("character", "Strong", "Emphasis", "<w:b/>") +
        style("character", "LoopA", "LoopB", "<w:i/>") + style("character", "LoopB", "LoopA", "<w:b/>") +
        style("character", "Upright", "", "<w:i w:val=\"0\"/>") + style("paragraph", "Quote", "", "<w:i/>") +
        style("paragraph", "Heading1", "", "<w:b/>") + chain +
        // A character style and a paragraph style of one name are two styles.
        style("paragraph", "Emphasis", "", "<w:u w:val=\"single\"/>");
    const auto p = [](const std::string& named, const std::string& runs) {
        return "<w:p>" + (named.empty() ? "" : "<w:pPr><w:pStyle w:val=\"" + named + "\"/></w:pPr>") + runs + "</w:p>";
    };
    const auto r = [](const std::string& named, const std::string& direct, const std::string& text) {
        return "<w:r><w:rPr>" + (named.empty() ? "" : "<w:rStyle w:val=\"" + named + "\"/>") + direct +
               "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
    };
    // An unknown style name ("Missing") adds nothing; a direct w:i with value 0 beats the italic
    // of its run's style; Heading1's bold does not reach its text, while Quote's italic does,
    // except under Upright.
    const std::vector<std::pair<std::string, std::string>> docxCases = {
        {p("", r("", "", "a ") + r("Emphasis", "", "b") + r("Strong", "", " c") + r("Missing", "", " d")),
         "a [i:b][ib: c] d"},
        {p("", r("LoopA", "", "x") + r("LoopB", "", "y")), "[ib:xy]"},
        {p("", r("Emphasis", "<w:i w:val=\"0\"/>", "direct wins") + r("Deep0", "", " deep")), "direct wins deep"},
        {p("Quote", r("", "", "quoted ") + r("Upright", "", "upright ") + r("Strong", "", "strong")),
         "[i:quoted ]upright [ib:strong]"},
        {p("Heading1", r("", "", "Title ") + r("Emphasis", "", "it")), "H1 Title [i:it]"},
        {p("Emphasis", r("", "", "under")), "[u:under]"},
    };
    for (const auto& [body, expected] : docxCases) {
        const DocumentTextResult read = ReadDocumentText(DocumentFormat::kDocx, DocxStyled(docxStyles, body));
        ASSERT_TRUE(read.text) << read.reason;
        EXPECT_EQ(Render(*read.text), expected) << body;
    }

    const auto named = [](const std::string& family, const std::string& name, const std::string& parent,
                          const std::string& properties) {
        return "<style:style style:name=\"" + name + "\" style:family=\"" + family + "\"" +
               (parent.empty() ? "" : " style:parent-style-name=\"" + parent + "\"") + "><style:text-properties " +
               properties + "/></style:style>";
    };
    const std::string odtStyles =
        named("text", "Emphasis", "", "fo:font-style=\"italic\"") +
        named("text", "Strong_20_Emphasis", "Emphasis", "fo:font-weight=\"bold\"") +
        named("text", "LoopA", "LoopB", "fo:font-style=\"italic\"") +
        named("text", "LoopB", "LoopA", "fo:font-weight=\"bold\"") +
        named("text", "Upright", "", "fo:font-style=\"normal\"") +
        named("paragraph", "Quotations", "", "fo:font-style=\"italic\"") +
        named("paragraph", "Heading_20_1", "", "fo:font-weight=\"bold\"");
    // T1 has no properties of its own and takes bold and italic from Strong_20_Emphasis; T2 takes
    // Emphasis but sets italic off and underline on, giving "[u:own]". P2 inherits Heading_20_1,
    // whose bold does not apply to a heading, but its own italic does.
    const std::string automatic =
        "<style:style style:name=\"T1\" style:family=\"text\" style:parent-style-name=\"Strong_20_Emphasis\"/>"
        "<style:style style:name=\"T2\" style:family=\"text\" style:parent-style-name=\"Emphasis\">"
        "<style:text-properties fo:font-style=\"normal\" style:text-underline-style=\"solid\"/></style:style>"
        "<style:style style:name=\"P1\" style:family=\"paragraph\" style:parent-style-name=\"Quotations\"/>"
        "<style:style style:name=\"P2\" style:family=\"paragraph\" style:parent-style-name=\"Heading_20_1\">"
        "<style:text-properties fo:font-style=\"italic\"/></style:style>";
    const auto span = [](const std::string& spanStyle, const std::string& text) {
        return "<text:span text:style-name=\"" + spanStyle + "\">" + text + "</text:span>";
    };
    const std::vector<std::pair<std::string, std::string>> odtCases = {
        {"<text:p>a " + span("Emphasis", "b") + span("Strong_20_Emphasis", " c") + span("Missing", " d") + "</text:p>",
         "a [i:b][ib: c] d"},
        {"<text:p>" + span("T1", "auto ") + span("T2", "own") + span("LoopA", " loop") + "</text:p>",
         "[ib:auto ][u:own][ib: loop]"},
        {"<text:p text:style-name=\"Quotations\">quoted " + span("Upright", "upright") + "</text:p>"
         "<text:p text:style-name=\"P1\">auto</text:p>",
         "[i:quoted ]upright\n[i:auto]"},
        {"<text:h text:style-name=\"Heading_20_1\">Title " + span("Emphasis", "it") + "</text:h>"
         "<text:h text:style-name=\"P2\">Own</text:h>",
         "H1 Title [i:it]\nH1 [i:Own]"},
    };
    for (const auto& [text, expected] : odtCases) {
        const DocumentTextResult read = ReadDocumentText(DocumentFormat::kOdt, OdtNamed(odtStyles, automatic, text));
        ASSERT_TRUE(read.text) << read.reason;
        EXPECT_EQ(Render(*read.text), expected) << text;
    }

    // A styles part that is damaged, or nests deeper than the limit, gives no styles: the
    // text is read all the same.
    for (const std::string& damaged : {std::string("<w:style w:type=\"character\" w:styleId=\"Emphasis\"><w:rPr><w:i/>"),
                                       [] {
                                           std::string deep;
                                           // Each turn wraps the previous string, so the innermost
                                           // element ends up 300 levels deep.
                                           for (int i = 0; i < 300; ++i) deep = "<w:x>" + deep + "</w:x>";
                                           return deep;
                                       }()}) {
        const DocumentTextResult read = ReadDocumentText(
            DocumentFormat::kDocx, DocxStyled(damaged, p("", r("Emphasis", "", "text"))));
        ASSERT_TRUE(read.text) << read.reason;
        EXPECT_EQ(Render(*read.text), "text");
    }
}

TEST(DocumentTextTest, Rtf)
{
    ExpectTexts(DocumentFormat::kRtf,
                {
                    {"empty document", "{\\rtf1\\ansi}", ""},
                    {"paragraphs, blank ones left out", "{\\rtf1 one\\par\\par two\\par}", "one\ntwo"},
                    {"text after the last \\par is a paragraph", "{\\rtf1 one\\par two}", "one\ntwo"},
                    {"emphasis scoped by groups", "{\\rtf1 a {\\i b {\\b c} d} e}", "a [i:b ][ib:c][i: d] e"},
                    {"emphasis switched off", "{\\rtf1\\i\\b\\ul a \\i0 b \\b0 c \\ulnone d \\uldb e\\ul0  f}",
                     "[ibu:a ][bu:b ][u:c ]d [u:e] f"},
                    {"\\plain clears emphasis", "{\\rtf1 {\\i\\b a \\plain b}}", "[ib:a ]b"},
                    {"outline levels until \\pard",
                     "{\\rtf1\\pard\\outlinelevel0 Head\\par Still\\par\\pard\\outlinelevel2 Low\\par\\pard Body\\par"
                     "\\pard\\outlinelevel9 Nine\\par}",
                     "H1 Head\nH1 Still\nH3 Low\nBody\nNine"},
                    {"tab, line, page and cells",
                     "{\\rtf1 a\\tab b\\line c\\page d\\cell e\\cell\\row f\\_g}",
                     "a\tb c d\ne\nf\xE2\x80\x91g"},
                    {"tables and headers are no text",
                     "{\\rtf1{\\fonttbl{\\f0 Times;}}{\\stylesheet{\\s1\\outlinelevel0 heading 1;}}{\\header head}"
                     "{\\*\\bkmkstart x}text}",
                     "text"},
                    {"code pages and Unicode", "{\\rtf1\\ansi caf\\'e9 \\u8212? \\ansicpg932 \\'a1}",
                     "caf\xC3\xA9 \xE2\x80\x94 \xEF\xBF\xBD"},
                    {"half a surrogate pair is U+FFFD, a line end a space", "{\\rtf1 a\\u-9216?b\\'0ac}",
                     "a\xEF\xBF\xBD" "b c"},
                });
}

// The text without headings and emphasis, as a txt holds it.
DocumentText Plain(DocumentText text)
{
    for (TextParagraph& paragraph : text.paragraphs) {
        std::string whole;
        for (const TextRun& run : paragraph.runs) whole += run.text;
        // The aggregate initialiser resets the whole paragraph: level 0 and one run of the joined
        // text with no emphasis; members it does not name are value-initialised.
        paragraph = {0, {{whole}}};
    }
    return text;
}

// The same short chapter, with a title, a heading, emphasis and a tab, as each format
// writes it.
TEST(DocumentTextTest, TheSameTextInEachFormatGivesTheSameParagraphs)
{
    // Each block here is a single line with a blank line after it, so each line stays a paragraph.
    const std::string txt = "The Storm\n\nChapter One\n\nIt was a dark and stormy night.\n"
                            "She said \xE2\x80\x9Cno\xE2\x80\x9D\tand left.\n";
    const std::string docx = Docx(
        "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t>The Storm</w:t></w:r></w:p><w:p/>"
        "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Chapter One</w:t></w:r></w:p>"
        "<w:p><w:r><w:t xml:space=\"preserve\">It was a </w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>dark</w:t></w:r>"
        "<w:r><w:t xml:space=\"preserve\"> and </w:t></w:r><w:r><w:rPr><w:b/><w:u w:val=\"single\"/></w:rPr>"
        "<w:t>stormy</w:t></w:r><w:r><w:t xml:space=\"preserve\"> night.</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>She said \xE2\x80\x9Cno\xE2\x80\x9D</w:t><w:tab/><w:t>and left.</w:t></w:r></w:p>");
    const std::string odt = Odt(
        "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties fo:font-style=\"italic\"/>"
        "</style:style><style:style style:name=\"T2\" style:family=\"text\"><style:text-properties "
        "fo:font-weight=\"bold\" style:text-underline-style=\"solid\"/></style:style>",
        "<text:p text:style-name=\"Title\">The Storm</text:p><text:p/>"
        "<text:h text:outline-level=\"1\">Chapter One</text:h>"
        "<text:p>It was a <text:span text:style-name=\"T1\">dark</text:span> and "
        "<text:span text:style-name=\"T2\">stormy</text:span> night.</text:p>"
        "<text:p>She said \xE2\x80\x9Cno\xE2\x80\x9D<text:tab/>and left.</text:p>");
    // RTF names the curly quotes by \ldblquote and \rdblquote where the others hold them as UTF-8,
    // and the \pard\par after the title is a blank paragraph that is dropped, as the empty w:p and
    // text:p are.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Times;}}\n"
        "\\pard\\outlinelevel0 The Storm\\par\\pard\\par\n"
        "\\pard\\outlinelevel0 Chapter One\\par\n"
        "\\pard It was a {\\i dark} and {\\b\\ul stormy} night.\\par\n"
        "She said \\ldblquote no\\rdblquote\\tab and left.\\par}";
    const DocumentTextResult fromTxt = ReadDocumentText(DocumentFormat::kTxt, txt);
    const DocumentTextResult fromDocx = ReadDocumentText(DocumentFormat::kDocx, docx);
    const DocumentTextResult fromOdt = ReadDocumentText(DocumentFormat::kOdt, odt);
    const DocumentTextResult fromRtf = ReadDocumentText(DocumentFormat::kRtf, rtf);
    ASSERT_TRUE(fromTxt.text && fromDocx.text && fromOdt.text && fromRtf.text);
    EXPECT_EQ(Render(*fromDocx.text),
              "H1 The Storm\nH1 Chapter One\nIt was a [i:dark] and [bu:stormy] night.\n"
              "She said \xE2\x80\x9Cno\xE2\x80\x9D\tand left.");
    // The whole DocumentText is compared, runs and levels included, not only what Render shows.
    EXPECT_EQ(*fromOdt.text, *fromDocx.text);
    EXPECT_EQ(*fromRtf.text, *fromDocx.text);
    // A txt carries no headings or emphasis, so it can only equal the docx text once those are
    // taken away.
    EXPECT_EQ(*fromTxt.text, Plain(*fromDocx.text));
}

// The number of words in a text, counted paragraph by paragraph.
std::int64_t WordsOf(const DocumentText& text)
{
    // The runs of a paragraph are joined before counting, so a word split between runs of
    // different emphasis ("hel" and "lo") counts once, and a word never spans two paragraphs.
    std::int64_t words = 0;
    for (const TextParagraph& paragraph : text.paragraphs) {
        std::string whole;
        for (const TextRun& run : paragraph.runs) whole += run.text;
        words += CountWords(whole);
    }
    return words;
}

// Documents LibreOffice made from one text (see fixtures/words/README): each format
// gives the same paragraphs, and their words are the count.
TEST(DocumentTextTest, WordProcessorDocumentsGiveTheSameParagraphs)
{
    const std::string sample = test::ReadFile(kFixtures + "sample.txt");
    // LibreOffice kept the page-number field's value as 0 in the odt, 1 in the others.
    const std::string changes = "Kept text stays.\nPage 1 of the draft ends.";
    // Every sample renders as the sample text without its final newline: one paragraph a line, no
    // heading or emphasis.
    const std::vector<std::pair<std::string, std::string>> fixtures = {
        {"sample.txt", sample.substr(0, sample.size() - 1)},
        {"sample.docx", sample.substr(0, sample.size() - 1)},
        {"sample.odt", sample.substr(0, sample.size() - 1)},
        {"sample.rtf", sample.substr(0, sample.size() - 1)},
        {"sample-libreoffice.txt", sample.substr(0, sample.size() - 1)},
        {"changes.docx", changes},
        {"changes.rtf", changes},
        {"changes.odt", "Kept text stays.\nPage 0 of the draft ends."},
    };
    // The sample must keep exactly four line ends, so a change to the fixture fails here first
    // rather than in every comparison below.
    ASSERT_EQ(std::count(sample.begin(), sample.end(), '\n'), 4);
    for (const auto& [name, text] : fixtures) {
        const std::string path = kFixtures + name;
        const DocumentTextResult result = ReadDocumentFileText(path);
        ASSERT_TRUE(result.text) << name << ": " << result.reason;
        EXPECT_EQ(Render(*result.text), text) << name;
        // The count is dereferenced, so CountDocumentFileWords must give one for every fixture,
        // and it must agree with counting the read paragraphs.
        EXPECT_EQ(WordsOf(*result.text), *CountDocumentFileWords(path).words) << name;
    }
}

// Threads reading at once each inflate into buffers of their own, kept from one document
// to the next: many documents read on several threads, small entries and one large enough
// to be inflated on a thread of its own, give each thread the text one reader alone gets.
TEST(DocumentTextTest, DocumentsReadOnManyThreadsGiveTheTextOfOneReader)
{
    std::vector<std::string> paths;
    for (const char* name : {"harbour.lo.docx", "harbour.pandoc.odt", "letters.lo.odt", "letters.pandoc.docx",
                             "ruth.lo.docx", "ruth.lo.odt", "notes-lo.docx", "notes-pandoc.docx", "notes-lo.odt"}) {
        paths.push_back(std::string(QN_TEST_FIXTURES) + "/real/" + name);
    }
    std::string body;
    for (int i = 0; i < 30000; ++i) body += "<w:p><w:r><w:t>paragraph " + std::to_string(i) + "</w:t></w:r></w:p>";
    const std::string large = Docx(body);
    // Over 1 MiB (1u << 20 = 1,048,576 bytes) of document XML makes this the large entry the
    // test's comment speaks of.
    ASSERT_GT(test::DocumentXml(body).size(), 1u << 20);

    // The texts each thread must match are read first on this thread alone.
    std::vector<std::string> expected;
    for (const std::string& path : paths) {
        const DocumentTextResult result = ReadDocumentFileText(path);
        ASSERT_TRUE(result.text) << path << ": " << result.reason;
        expected.push_back(Render(*result.text));
    }
    const DocumentTextResult largeResult = ReadDocumentText(DocumentFormat::kDocx, large);
    ASSERT_TRUE(largeResult.text) << largeResult.reason;
    const std::string largeExpected = Render(*largeResult.text);
    ASSERT_NE(largeExpected.find("paragraph 29999"), std::string::npos);

    // `got` gets its four vectors before any thread starts and is never resized, so each thread's
    // reference to its own vector stays valid.
    std::vector<std::vector<std::string>> got(4);
    std::vector<std::thread> readers;
    for (auto& texts : got) {
        readers.emplace_back([&] {
            for (int round = 0; round < 3; ++round) {
                for (std::size_t i = 0; i < paths.size(); ++i) {
                    const DocumentTextResult result = ReadDocumentFileText(paths[i]);
                    // A failed read records its reason, which can never equal a rendered
                    // expectation, so it fails as a mismatch.
                    texts.push_back(result.text ? Render(*result.text) : result.reason);
                    // With nine documents this is after the fifth, so every thread reads the large
                    // docx in the middle of the small ones.
                    if (i == paths.size() / 2) {
                        const DocumentTextResult between = ReadDocumentText(DocumentFormat::kDocx, large);
                        texts.push_back(between.text ? Render(*between.text) : between.reason);
                    }
                }
            }
        });
    }
    for (auto& reader : readers) reader.join();
    for (const auto& texts : got) {
        // Three rounds of nine documents plus the large one: 30 texts for each thread.
        ASSERT_EQ(texts.size(), 3 * (paths.size() + 1));
        std::size_t at = 0;
        for (int round = 0; round < 3; ++round) {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                EXPECT_EQ(texts[at++], expected[i]) << paths[i];
                if (i == paths.size() / 2) {
                    EXPECT_EQ(texts[at++], largeExpected);
                }
            }
        }
    }
}

// Documents with a footnote and an endnote that pandoc and LibreOffice made from one text
// (see fixtures/real/notes-README.md): each note is a paragraph of its own after the
// paragraph citing it, its mark no text of either; the words are LibreOffice's count.
TEST(DocumentTextTest, NotesOfRealDocumentsFollowTheParagraphCitingThem)
{
    // Paragraphs in order: heading 0, body 1, its note 2, body 3, and the second note 4 added
    // below; "^" marks where each body paragraph cites its note.
    const std::string body =
        "H1 The Well\n"
        "It came to pass that the \u201Cold\u201D well ran dry.^ And the people walked to the river.\n"
        "F The well was east of the town.\n"
        "They said, \u201CWe shall dig another,\u201D and the elders agreed.^ The work began at dawn.\n";
    // The two tools keep the same second note as different kinds: pandoc as a footnote,
    // LibreOffice as an endnote.
    const std::string pandoc = body + "F Its water was [i:sweet] and cold.";
    const std::string libreOffice = body + "E Its water was [i:sweet] and cold.";
    // LibreOffice's rtf sets the heading's bold on its text, not only in its style.
    const std::string libreOfficeRtf = "H1 [b:The Well]" + libreOffice.substr(std::string("H1 The Well").size());
    // LibreOffice counts 47 in each; in pandoc's odt (and the odt LibreOffice saved from
    // it) one more, the page number of the page footer, which is no text of the body.
    const std::vector<std::pair<std::string, std::string>> fixtures = {
        {"notes-pandoc.docx", pandoc}, {"notes-pandoc.odt", pandoc}, {"notes-lo.docx", libreOffice},
        {"notes-lo.odt", libreOffice}, {"notes-lo.rtf", libreOfficeRtf},
    };
    for (const auto& [name, text] : fixtures) {
        const std::string path = std::string(QN_TEST_FIXTURES) + "/real/" + name;
        const DocumentTextResult result = ReadDocumentFileText(path);
        ASSERT_TRUE(result.text) << name << ": " << result.reason;
        EXPECT_EQ(Render(*result.text), text) << name;
        EXPECT_EQ(WordsOf(*result.text), 47) << name;
        // Counting the file directly must give the same 47 as counting the paragraphs read.
        EXPECT_EQ(CountDocumentFileWords(path).words, 47) << name;
    }
}

// The one reading of a document with notes feeds search and diff alike: a phrase inside a
// note is found in the note's own paragraph, a phrase of the body across the place of a
// note's mark in the body's; the diff's words are the count, and the pandoc and
// LibreOffice documents of one text compare the same whatever their formats.
TEST(DocumentTextTest, NotesAreFoundAndComparedAsTheTextHasThem)
{
    const std::string real = std::string(QN_TEST_FIXTURES) + "/real/";
    const std::vector<std::string> names = {"notes-pandoc.docx", "notes-pandoc.odt", "notes-lo.docx", "notes-lo.odt",
                                            "notes-lo.rtf"};
    // Every document is compared with the first, pandoc's docx.
    const DiffText first = ReadComparedText(real + names.front());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const DocumentTextResult read = ReadDocumentFileText(real + name);
        ASSERT_TRUE(read.text) << read.reason;
        const SearchableText text(*read.text);
        const struct {
            const char* query;
            std::size_t paragraph;
        } searches[] = {{"east of the town", 2}, {"ran dry. And the people", 1}, {"agreed. The work", 3},
                        {"sweet and cold", 4}};
        for (const auto& search : searches) {
            std::vector<std::size_t> found;
            text.Find(TextSearch(search.query, {}), [&](std::size_t paragraph, const TextHit&) {
                found.push_back(paragraph);
            });
            EXPECT_EQ(found, std::vector<std::size_t> {search.paragraph}) << search.query;
        }
        const DiffText compared = ReadComparedText(real + name);
        // A text compared with itself keeps all 47 words unchanged.
        const TextDiff same = DiffTexts(compared, compared);
        EXPECT_EQ(same.unchanged, 47);
        const TextDiff other = DiffTexts(first, compared);
        // LibreOffice's rtf has its heading in bold: that one change, and nothing else.
        EXPECT_EQ(other.inserted, name == "notes-lo.rtf" ? 2 : 0);
        // Each of the first text's 47 words is either kept or deleted, whatever the other side
        // inserts.
        EXPECT_EQ(other.unchanged + other.deleted, 47);
    }
}

// A docx of `body` whose footnote 1 is "Note one.", after its mark and a tab as
// LibreOffice writes it.
std::string DocxWithNote(const std::string& body)
{
    // The note's paragraph starts with its reference mark and a tab; the expected "F Note one."
    // shows that neither becomes text of the note.
    const std::string notes = std::string(R"(<w:footnotes xmlns:w=")") + test::kWordNamespace +
                              R"("><w:footnote w:id="1"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:tab/>)"
                              R"(<w:t>Note one.</w:t></w:r></w:p></w:footnote></w:footnotes>)";
    // Only the document and footnotes parts are zipped; that is enough for the reader to find the
    // note.
    return test::Zip({{"word/document.xml", test::DocumentXml(body)}, {"word/footnotes.xml", notes}});
}

// Notes made by hand: where the mark stands, what a note's white space and paragraphs
// become, and documents that cite notes oddly.
TEST(DocumentTextTest, NotesAreReadAsNotesInEveryFormat)
{
    // A note of two paragraphs, the second padded with spaces: the cases show them joined into one
    // note paragraph, "One. Two", with the padding gone.
    const std::string note = R"(<text:note text:note-class="footnote"><text:note-citation>1</text:note-citation>)"
                             R"(<text:note-body><text:p>One.</text:p><text:p> Two </text:p></text:note-body></text:note>)";
    // A mark may fall inside a word; a paragraph holding only a mark is dropped while its note is
    // kept; an empty note leaves neither a paragraph nor a mark.
    ExpectTexts(DocumentFormat::kOdt,
                {
                    {"a mark inside a word", "<text:p>well" + note + "s run</text:p>", "well^s run\nF One. Two"},
                    {"a paragraph of only a mark", "<text:p>Before.</text:p><text:p>" + note + "</text:p>",
                     "Before.\nF One. Two"},
                    {"an empty note", R"(<text:p>A<text:note><text:note-citation>1</text:note-citation>)"
                                      R"(<text:note-body><text:p/></text:note-body></text:note> b</text:p>)",
                     "A b"},
                    {"an endnote", R"(<text:p>A<text:note text:note-class="endnote"><text:note-citation>i)"
                                   R"(</text:note-citation><text:note-body><text:p>E.</text:p></text:note-body>)"
                                   R"(</text:note> b</text:p>)",
                     "A^ b\nE E."},
                },
                OdtBody);
    // Both citations of note 1 show a mark, yet the note is read once; an id with no note, and an
    // endnote reference to the footnote's id, give no mark and no note.
    ExpectTexts(DocumentFormat::kDocx,
                {
                    {"a note cited twice is read once",
                     R"(<w:p><w:r><w:t>A</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r>)"
                     R"(<w:r><w:t xml:space="preserve"> b</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r></w:p>)",
                     "A^ b\nF Note one."},
                    {"a note that is not there", R"(<w:p><w:r><w:t>A</w:t><w:footnoteReference w:id="7"/></w:r></w:p>)",
                     "A"},
                    {"an endnote's id is not a footnote's",
                     R"(<w:p><w:r><w:t>A</w:t><w:endnoteReference w:id="1"/></w:r></w:p>)", "A"},
                },
                DocxWithNote);
    // In rtf the note's \pard and \par do not split it; \chftn in a \super group is the automatic
    // mark, not text; \ftnalt makes the \footnote an endnote; a \footnote inside a skipped
    // \*\fldinst group stays skipped.
    ExpectTexts(DocumentFormat::kRtf,
                {
                    {"a footnote", R"({\rtf1 A{\footnote \pard One.\par Two.} b\par C\par})", "A^ b\nF One. Two.\nC"},
                    {"a starred endnote", R"({\rtf1 A{\super\chftn}{\*\footnote\ftnalt \chftn E.} b\par})", "A^ b\nE E."},
                    {"a note in a skipped group stays skipped", R"({\rtf1 A{\*\fldinst{\footnote x}} b\par})", "A b"},
                });
}

TEST(DocumentTextTest, LinesAreFoundAcrossTheChunksOfAFile)
{
    // A CR LF split by the reader's 64 KB chunks, and a two-byte character split as well.
    const std::string first(65535, 'a');
    // Taking 64 KB as 65,536 bytes: the CR is the last byte of the first chunk and its LF the
    // first of the second; the second line then fills its chunk so that the two bytes of "é" fall
    // on either side of the next boundary.
    const std::string second = std::string(65534, 'b') + "\xC3\xA9";
    const TempFolder folder;
    test::WriteFile(folder / "long.txt", first + "\r\n" + second + "\r\nend");
    const DocumentTextResult result = ReadDocumentFileText(folder / "long.txt");
    ASSERT_TRUE(result.text) << result.reason;
    DocumentText expected;
    // Each line becomes a body paragraph of one plain run, with the CR LF gone.
    for (const std::string& line : {first, second, std::string("end")}) expected.paragraphs.push_back({0, {{line}}});
    EXPECT_EQ(*result.text, expected);
}

struct HostileCase {
    const char* name;
    DocumentFormat format;
    std::string document;
    // Compared as a prefix, so what follows it in the message (such as the zip library's error)
    // may vary.
    std::string reason;  // the start of the reason given
    // Left empty, a case is read under the default limits.
    DocumentLimits limits = {};
};

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(DocumentTextTest, DamagedAndHostileDocumentsAreRefusedWithTheReason)
{
    // The fixture holds bomb.docx, 1 GB of XML comment deflated, zipped once more.
    const std::string bomb = test::Unzip(test::ReadFile(kFixtures + "one-gigabyte-bomb.zip"), "bomb.docx");
    DocumentLimits smallText;
    // A small limit lets the cases below pass it with little input.
    smallText.maxTextBytes = 1000;
    // Entity b expands to ten copies of entity a; the reader must refuse entity declarations
    // rather than expand them.
    const std::string laughs =
        "<!DOCTYPE w:document [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>";
    const std::string laughing = Zip({{"word/document.xml",
                                       laughs + "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                                                "wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>&b;</w:t>"
                                                "</w:r></w:p></w:body></w:document>"}});
    // The rtf group case opens 300 groups inside \rtf1's own, 301 in all, and closes each, so only
    // its depth is wrong. The limit cases each hold fewer than 1000 letters in few runs or in
    // many, or let a single text:s ask for 999,999 spaces three times; all must be refused at the
    // limit.
    const std::vector<HostileCase> cases = {
        {"a 1 GB zip bomb", DocumentFormat::kDocx, bomb, "an XML item is larger than 1 MB"},
        {"deeply nested XML", DocumentFormat::kOdt, OdtBody(Repeated("<text:span>", 300) + Repeated("</text:span>", 300)),
         "XML nested deeper than 256 levels"},
        {"entities", DocumentFormat::kDocx, laughing, "XML entities are not allowed"},
        {"no zip at all", DocumentFormat::kOdt, "plain text", "damaged zip: "},
        {"RTF groups nested too deep", DocumentFormat::kRtf, "{\\rtf1 " + std::string(300, '{') + std::string(301, '}'),
         "RTF groups nested deeper than 256 levels"},
        {"an RTF group not closed", DocumentFormat::kRtf, "{\\rtf1 {\\i words}", "damaged RTF: a group is not closed"},
        // Text past the text's own limit, whether in few runs or in many tiny ones.
        {"a long txt", DocumentFormat::kTxt, std::string(2000, 'x'), "the document's text is larger than 1000 bytes",
         smallText},
        {"many paragraphs of one letter", DocumentFormat::kTxt, Repeated("x\n", 200),
         "the document's text is larger than 1000 bytes", smallText},
        {"many runs of one letter", DocumentFormat::kRtf, "{\\rtf1 " + Repeated("{\\i a}b", 200) + "}",
         "the document's text is larger than 1000 bytes", smallText},
        {"spaces made by markup", DocumentFormat::kOdt, OdtBody(Repeated("<text:p>a<text:s text:c=\"999999\"/>b</text:p>", 3)),
         "the document's text is larger than 1000 bytes", smallText},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        const DocumentTextResult result = ReadDocumentText(c.format, c.document, c.limits);
        EXPECT_FALSE(result.text) << c.name;
        // substr on a shorter reason just gives the whole reason, which then fails the comparison
        // with a readable message.
        EXPECT_EQ(result.reason.substr(0, c.reason.size()), c.reason) << c.name << ": " << result.reason;
    }
    // Only a guard against a hang.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));

    const TempFolder folder;
    // The reason for a missing file is the system's own error text.
    EXPECT_EQ(ReadDocumentFileText(folder / "missing.odt").reason, "No such file or directory");
    // notes.pdf was never written, so the format is judged by the file's name before any attempt
    // to open it.
    EXPECT_EQ(ReadDocumentFileText(folder / "notes.pdf").reason, "not a txt, rtf, docx or odt document");
}

// A txt whose paragraphs lie between blank lines, their lines wrapped, has those blocks as
// paragraphs; a txt that has a paragraph a line keeps them, blank lines or not.
TEST(DocumentTextTest, TxtBlocksBetweenBlankLinesAreParagraphsWhenTheirLinesAreWrapped)
{
    // Twenty lines with no blank line among them, used twice to make one blank line among forty
    // lines.
    const std::string verse = Repeated("a line of verse\n", 20);
    // Wrapped lines join with a single space and a line of white space or a form feed counts as
    // blank; leading spaces of a block's first line stay. Lines ending a sentence, including on a
    // closing quote, stay paragraphs, and in the verse case the one blank line does not turn its
    // forty lines into two paragraphs.
    ExpectTexts(DocumentFormat::kTxt,
                {
                    {"wrapped blocks", "It came to\npass that the\nLORD spoke.\n\nAnd the LORD\nthy God said",
                     "It came to pass that the LORD spoke.\nAnd the LORD thy God said"},
                    {"CR LF, CR, and blank lines of white space or a form feed",
                     "one line\r\nwrapped\r\n \t\r\nanother\rwrapped\r\f\r\nlast one\r\nwrapped",
                     "one line wrapped\nanother wrapped\nlast one wrapped"},
                    {"blank lines before and after", "\n\n  first and\nsecond\n\nthird and\nfourth\n\n\n",
                     "  first and second\nthird and fourth"},
                    {"a hyphen at a line end stays, the white space there is one space",
                     "a well-  \n   known fact\n\nand a\n\tsecond", "a well- known fact\nand a second"},
                    {"lines that end sentences are paragraphs",
                     "The Storm\n\nIt was night.\nShe left.\n\xE2\x80\x9CNo!\xE2\x80\x9D\n\nThe end.",
                     "The Storm\nIt was night.\nShe left.\n\xE2\x80\x9CNo!\xE2\x80\x9D\nThe end."},
                    {"one blank line among many lines", verse + "\n" + verse,
                     Repeated("a line of verse\n", 39) + "a line of verse"},
                    {"no blank lines", "one\ntwo\nthree", "one\ntwo\nthree"},
                });
}

// The words of a text, split at white space.
std::vector<std::string> WordsIn(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        // find_first_of gives npos after the last word; min turns that into the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// A licence text wrapped at 72 and the same wrapped at 50 (see fixtures/words/README):
// both give a paragraph for each block of the first, with its words and its count.
TEST(DocumentTextTest, AWrappedTxtGivesItsBlocksAsParagraphs)
{
    const std::string original = test::ReadFile(kFixtures + "wrapped.txt");
    std::vector<std::vector<std::string>> blocks;
    // Blocks of the original lie between "\n\n"; `at` jumping past the end of the text ends the
    // loop.
    for (std::size_t at = 0; at < original.size();) {
        const std::size_t blank = std::min(original.find("\n\n", at), original.size());
        blocks.push_back(WordsIn(original.substr(at, blank - at)));
        at = blank + 2;
    }
    // The original has thirteen blocks, so a changed fixture fails here rather than in the
    // comparisons.
    ASSERT_EQ(blocks.size(), 13U);
    for (const char* name : {"wrapped.txt", "rewrapped.txt"}) {
        const DocumentTextResult result = ReadDocumentFileText(kFixtures + name);
        ASSERT_TRUE(result.text) << name << ": " << result.reason;
        ASSERT_EQ(result.text->paragraphs.size(), blocks.size()) << name;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            std::string paragraph;
            for (const TextRun& run : result.text->paragraphs[i].runs) paragraph += run.text;
            // No line end may survive inside a paragraph: each block's wrapped lines must have
            // been joined.
            EXPECT_EQ(paragraph.find('\n'), std::string::npos) << name << " " << i;
            EXPECT_EQ(WordsIn(paragraph), blocks[i]) << name << " " << i;
        }
        // The file's own count must match counting the paragraphs read, for both wrappings.
        EXPECT_EQ(WordsOf(*result.text), *CountDocumentFileWords(kFixtures + name).words) << name;
    }
}

}  // namespace
}  // namespace qn
