#include "output/manuscript_files.h"

#include "output/language_tag.h"
#include "output/xml_writer.h"
#include "output/zip_package.h"

#include <unicode/utf8.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>

namespace qn {

namespace {

bool IsBook(const Manuscript& manuscript)
{
    return manuscript.layout == ManuscriptLayout::kBook;
}

std::string_view SceneBreakMark(const Manuscript& manuscript)
{
    return IsBook(manuscript) ? "* * *" : "#";
}

// The lines of a book's title page under the title (and of any title page in a format
// without pages).
std::vector<std::string> TitlePageLines(const Manuscript& manuscript)
{
    std::vector<std::string> lines;
    if (!manuscript.author.empty()) lines.push_back("by " + manuscript.author);
    if (!manuscript.genre.empty()) lines.push_back(manuscript.genre);
    lines.push_back(AboutWords(manuscript.words));
    return lines;
}

// A chapter's heading as a reader's table of contents shows it: never empty.
std::string ContentsTitle(const ManuscriptChapter& chapter, std::size_t number)
{
    return chapter.heading.empty() ? "Chapter " + std::to_string(number) : chapter.heading;
}

// A standard manuscript's title page opens with a line of the author's name at the left
// and the word count at the right (at a right tab stop at the text's right edge); the title
// and "by <author>" follow, centred about a third down the page.
bool HasManuscriptTitlePage(const Manuscript& manuscript)
{
    return manuscript.titlePage && !IsBook(manuscript);
}

std::string ContactLine(const Manuscript& manuscript)
{
    return manuscript.author + "\t" + AboutWords(manuscript.words);
}

// ---------------------------------------------------------------- Markdown

// The characters CommonMark may read as markup wherever they stand.
bool IsMarkdownMarkup(char c)
{
    return std::string_view("\\*_`[]<>&~|").find(c) != std::string_view::npos;
}

void AppendMarkdownText(std::string_view text, std::string& out)
{
    for (char c : text) {
        if (IsMarkdownMarkup(c)) out += '\\';
        out += c;
    }
}

// A run's text with its emphasis; white space at its ends stays outside the marks, where
// CommonMark needs it.
void AppendMarkdownRun(const TextRun& run, std::string& out)
{
    std::string_view text = run.text;
    std::size_t lead = 0;
    while (lead < text.size() && (text[lead] == ' ' || text[lead] == '\t')) ++lead;
    std::size_t trail = text.size();
    while (trail > lead && (text[trail - 1] == ' ' || text[trail - 1] == '\t')) --trail;
    out += text.substr(0, lead);
    const std::string_view inner = text.substr(lead, trail - lead);
    if (!inner.empty()) {
        const std::string marks = run.bold && run.italic ? "***" : run.bold ? "**" : run.italic ? "*" : "";
        if (run.underline) out += "<u>";
        out += marks;
        AppendMarkdownText(inner, out);
        out += marks;
        if (run.underline) out += "</u>";
    }
    out += text.substr(trail);
}

// `text` as one line of UTF-8: bytes that are not UTF-8 are U+FFFD and control characters
// (a damaged work's line ends among them) are spaces, so a name cannot end its line.
std::string MendedLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) line += "\xEF\xBF\xBD";
        else if (c < 0x20 && c != '\t') line += ' ';
        else line.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    return line;
}

// A paragraph's text as a Markdown line: what would start a block (a heading, a list, a
// thematic break, a quote) is escaped.
std::string MarkdownLine(const TextParagraph& paragraph)
{
    std::string text;
    for (const TextRun& run : paragraph.runs) AppendMarkdownRun(run, text);
    std::string line = MendedLine(text);
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    line.erase(0, start);
    const char first = line[0];
    if (first == '#' || first == '+' || first == '-' || first == '=') {
        line.insert(0, "\\");
    } else if (first >= '0' && first <= '9') {
        std::size_t digits = line.find_first_not_of("0123456789");
        if (digits != std::string::npos && (line[digits] == '.' || line[digits] == ')')) line.insert(digits, "\\");
    }
    return line;
}

// ---------------------------------------------------------------- OpenDocument

// Opens an OpenDocument part's root element `name`, with the namespaces the parts use.
void OpenOdfRoot(XmlWriter& xml, std::string_view name)
{
    xml.Open(name, {
                       {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
                       {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
                       {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
                       {"xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
                       {"xmlns:svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
                       {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
                       {"xmlns:meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
                       {"office:version", "1.3"},
                   });
}

// The automatic text style of a run's emphasis: "T<1..7>" (italic 1, bold 2, underline 4);
// empty for none.
std::string OdtRunStyle(const TextRun& run)
{
    const int bits = (run.italic ? 1 : 0) | (run.bold ? 2 : 0) | (run.underline ? 4 : 0);
    return bits == 0 ? std::string() : "T" + std::to_string(bits);
}

// Text as OpenDocument keeps it: a run of spaces is one space and text:s elements, a tab
// is text:tab.
void OdtText(XmlWriter& xml, std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t special = text.find_first_of(" \t", i);
        if (special == std::string_view::npos) {
            xml.Text(text.substr(i));
            break;
        }
        xml.Text(text.substr(i, special - i));
        if (text[special] == '\t') {
            xml.Empty("text:tab");
            i = special + 1;
            continue;
        }
        std::size_t end = special;
        while (end < text.size() && text[end] == ' ') ++end;
        // One space stays text unless it starts a run (and so, maybe, the paragraph, where
        // OpenDocument drops it); the rest are counted.
        std::size_t spaces = end - special;
        if (special > 0) {
            xml.Text(" ");
            --spaces;
        }
        if (spaces > 0) xml.Empty("text:s", {{"text:c", std::to_string(spaces)}});
        i = end;
    }
}

void OdtRun(XmlWriter& xml, const TextRun& run)
{
    const std::string style = OdtRunStyle(run);
    if (!style.empty()) xml.Open("text:span", {{"text:style-name", style}});
    OdtText(xml, run.text);
    if (!style.empty()) xml.Close();
}

void OdtRuns(XmlWriter& xml, const TextParagraph& paragraph)
{
    for (const TextRun& run : paragraph.runs) OdtRun(xml, run);
}

// The block's runs with its notes where it cites them, each a text:note numbered by the
// word processor; `notes` counts the notes written so far, for their identifiers.
void OdtBlockRuns(XmlWriter& xml, const ManuscriptBlock& block, int& notes)
{
    ForEachCitation(
        block, [&](const TextRun& run) { OdtRun(xml, run); },
        [&](std::size_t index) {
            const TextParagraph& note = block.notes[index];
            const bool endnote = note.note == NoteKind::kEndnote;
            const std::string number = std::to_string(++notes);
            xml.Open("text:note", {{"text:id", "ftn" + number}, {"text:note-class", endnote ? "endnote" : "footnote"}});
            xml.Element("text:note-citation", number);
            xml.Open("text:note-body").Open("text:p", {{"text:style-name", endnote ? "Endnote" : "Footnote"}});
            OdtRuns(xml, note);
            xml.Close().Close().Close();
        });
}

std::string OdtContent(const Manuscript& manuscript)
{
    XmlWriter xml;
    OpenOdfRoot(xml, "office:document-content");
    xml.Open("office:automatic-styles");
    for (int bits = 1; bits < 8; ++bits) {
        xml.Open("style:style", {{"style:name", "T" + std::to_string(bits)}, {"style:family", "text"}});
        xml.Raw("<style:text-properties");
        if (bits & 1) xml.Raw(" fo:font-style=\"italic\"");
        if (bits & 2) xml.Raw(" fo:font-weight=\"bold\"");
        if (bits & 4)
            xml.Raw(
                " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\""
                " style:text-underline-color=\"font-color\"");
        xml.Raw("/>");
        xml.Close();
    }
    // The document's first paragraph starts the first page, which has no header.
    for (const char* parent : {"Title", "Contact", "Chapter_20_Heading"})
        xml.Empty("style:style", {{"style:name", std::string("First_") + parent},
                                  {"style:family", "paragraph"},
                                  {"style:parent-style-name", parent},
                                  {"style:master-page-name", "First_20_Page"}});
    xml.Close();
    xml.Open("office:body").Open("office:text");
    int notes = 0;
    bool firstParagraph = true;
    const auto styleOf = [&](const std::string& style) {
        if (!firstParagraph) return style;
        firstParagraph = false;
        return "First_" + style;
    };
    if (HasManuscriptTitlePage(manuscript)) {
        xml.Open("text:p", {{"text:style-name", styleOf("Contact")}});
        OdtText(xml, ContactLine(manuscript));
        xml.Close();
        xml.Element("text:p", manuscript.title, {{"text:style-name", "Title"}});
        if (!manuscript.author.empty())
            xml.Element("text:p", "by " + manuscript.author, {{"text:style-name", "Subtitle"}});
    } else if (manuscript.titlePage) {
        xml.Element("text:p", manuscript.title, {{"text:style-name", styleOf("Title")}});
        for (const std::string& line : TitlePageLines(manuscript))
            xml.Element("text:p", line, {{"text:style-name", "Subtitle"}});
    }
    for (const ManuscriptChapter& chapter : manuscript.chapters) {
        xml.Open("text:h", {{"text:style-name", styleOf("Chapter_20_Heading")}, {"text:outline-level", "1"}});
        OdtText(xml, chapter.heading);
        xml.Close();
        bool afterBreak = true;
        for (const ManuscriptBlock& block : chapter.blocks) {
            if (block.sceneBreak) {
                xml.Element("text:p", SceneBreakMark(manuscript), {{"text:style-name", "Scene_20_Break"}});
                afterBreak = true;
            } else if (block.paragraph.headingLevel > 0) {
                const std::string level = std::to_string(block.paragraph.headingLevel);
                xml.Open("text:h", {{"text:style-name", "Heading_20_" + level}, {"text:outline-level", level}});
                OdtBlockRuns(xml, block, notes);
                xml.Close();
                afterBreak = true;
            } else {
                xml.Open("text:p", {{"text:style-name", afterBreak ? "First_20_Paragraph" : "Text_20_body"}});
                OdtBlockRuns(xml, block, notes);
                xml.Close();
                afterBreak = false;
            }
        }
    }
    return xml.Finish();
}

// The page and the type of each layout, for the ODT and the DOCX alike.
struct PageLook {
    const char* fontName;
    const char* fallbackFont;  // metric-compatible, where the format can name one
    const char* fontSize;    // in points
    const char* lineHeight;  // a percentage
    const char* indent;      // a length
    const char* pageWidth;
    const char* pageHeight;
    const char* margin;
    const char* headingSize;
    const char* titleDrop;  // the space above the title on the title page
    const char* titleSize;
    bool titleBold;
};

PageLook LookOf(const Manuscript& manuscript)
{
    // The two fonts are metric-compatible: Liberation Serif (free, and on every Linux) and
    // Times New Roman (on Windows and macOS). Each format names both where it can, so that
    // the pages break where the PDF's do wherever the file is opened. The standard
    // manuscript names Times New Roman, as its convention does.
    // A standard manuscript's title is a third of the way down the page: about 2.3 inches
    // below the author's line at the top margin.
    if (IsBook(manuscript))
        return {"Liberation Serif", "Times New Roman", "11pt", "100%", "0.25in", "5.83in", "8.27in", "0.75in", "18pt",
                "2.5in", "24pt", true};
    return {"Times New Roman", "Liberation Serif", "12pt", "200%", "0.5in", "8.5in", "11in", "1in", "12pt",
            "2.3in", "12pt", false};
}

// The width between the margins, "6.50in".
std::string TextWidth(const PageLook& look)
{
    char width[32];
    std::snprintf(width, sizeof width, "%.2fin", std::stod(look.pageWidth) - 2 * std::stod(look.margin));
    return width;
}

std::string OdtStyles(const Manuscript& manuscript)
{
    const PageLook look = LookOf(manuscript);
    XmlWriter xml;
    OpenOdfRoot(xml, "office:document-styles");
    xml.Open("office:font-face-decls");
    // A list of families, as CSS has them, for a program that lacks the first.
    const std::string families = std::string("'") + look.fontName + "', '" + look.fallbackFont + "'";
    xml.Empty("style:font-face", {{"style:name", look.fontName},
                                  {"svg:font-family", families},
                                  {"style:font-family-generic", "roman"},
                                  {"style:font-pitch", "variable"}});
    xml.Close();
    xml.Open("office:styles");
    xml.Open("style:default-style", {{"style:family", "paragraph"}});
    xml.Empty("style:paragraph-properties", {{"fo:line-height", look.lineHeight}});
    // The work's language for spelling and hyphenation: a book is hyphenated, a standard
    // manuscript is not (its convention is a ragged right edge without broken words). A
    // tag the language and country cannot say whole (a script, a variant) is given as well.
    const LanguageParts language = LanguagePartsOf(manuscript.language);
    const std::string country = language.region.empty() ? "none" : language.region;
    const char* hyphenate = IsBook(manuscript) ? "true" : "false";
    if (language.script.empty() && manuscript.language == language.language + (language.region.empty() ? "" : "-" + language.region))
        xml.Empty("style:text-properties", {{"style:font-name", look.fontName},
                                            {"fo:font-size", look.fontSize},
                                            {"fo:language", language.language},
                                            {"fo:country", country},
                                            {"fo:hyphenate", hyphenate}});
    else
        xml.Empty("style:text-properties", {{"style:font-name", look.fontName},
                                            {"fo:font-size", look.fontSize},
                                            {"fo:language", language.language},
                                            {"fo:country", country},
                                            {"style:rfc-language-tag", manuscript.language},
                                            {"fo:hyphenate", hyphenate}});
    xml.Close();
    const auto paragraphStyle = [&](const char* name, const char* display, const char* parent,
                                    XmlWriter::Attributes paragraph, XmlWriter::Attributes text) {
        if (parent != nullptr)
            xml.Open("style:style", {{"style:name", name},
                                     {"style:display-name", display},
                                     {"style:family", "paragraph"},
                                     {"style:parent-style-name", parent}});
        else
            xml.Open("style:style",
                     {{"style:name", name}, {"style:display-name", display}, {"style:family", "paragraph"}});
        if (paragraph.size() > 0) xml.Empty("style:paragraph-properties", paragraph);
        if (text.size() > 0) xml.Empty("style:text-properties", text);
        xml.Close();
    };
    paragraphStyle("Standard", "Default", nullptr, {}, {});
    paragraphStyle("Text_20_body", "Text body", "Standard",
                   {{"fo:text-indent", look.indent}, {"fo:margin-top", "0in"}, {"fo:margin-bottom", "0in"}}, {});
    paragraphStyle("First_20_Paragraph", "First paragraph", "Text_20_body", {{"fo:text-indent", "0in"}}, {});
    for (const char* note : {"Footnote", "Endnote"})
        paragraphStyle(note, note, "Standard",
                       {{"fo:margin-left", "0.2in"}, {"fo:text-indent", "-0.2in"}, {"fo:line-height", "100%"}},
                       {{"fo:font-size", "10pt"}});
    paragraphStyle("Heading", "Heading", "Standard",
                   {{"fo:keep-with-next", "always"}, {"fo:margin-top", "0.2in"}, {"fo:margin-bottom", "0.1in"}},
                   {{"fo:font-weight", "bold"}});
    paragraphStyle("Chapter_20_Heading", "Chapter heading", "Heading",
                   {{"fo:break-before", "page"},
                    {"fo:text-align", "center"},
                    {"fo:margin-top", "1.5in"},
                    {"fo:margin-bottom", "0.5in"}},
                   {{"fo:font-size", look.headingSize}});
    for (int level = 2; level <= 6; ++level) {
        const std::string name = "Heading_20_" + std::to_string(level);
        const std::string display = "Heading " + std::to_string(level);
        paragraphStyle(name.c_str(), display.c_str(), "Heading", {}, {});
    }
    paragraphStyle("Scene_20_Break", "Scene break", "Standard",
                   {{"fo:text-align", "center"}, {"fo:margin-top", "0.1in"}, {"fo:margin-bottom", "0.1in"}}, {});
    paragraphStyle("Title", "Title", "Standard",
                   {{"fo:text-align", "center"}, {"fo:margin-top", look.titleDrop}, {"fo:margin-bottom", "0.3in"}},
                   {{"fo:font-size", look.titleSize}, {"fo:font-weight", look.titleBold ? "bold" : "normal"}});
    paragraphStyle("Subtitle", "Subtitle", "Standard", {{"fo:text-align", "center"}}, {});
    // The author's name at the left, a tab, the word count at the right margin.
    xml.Open("style:style", {{"style:name", "Contact"}, {"style:display-name", "Contact"},
                             {"style:family", "paragraph"}, {"style:parent-style-name", "Standard"}});
    xml.Open("style:paragraph-properties").Open("style:tab-stops");
    xml.Empty("style:tab-stop", {{"style:position", TextWidth(look)}, {"style:type", "right"}});
    xml.Close().Close().Close();
    paragraphStyle("Header", "Header", "Standard", {{"fo:text-align", "end"}}, {});
    paragraphStyle("Footer", "Footer", "Standard", {{"fo:text-align", "center"}}, {});
    xml.Close();  // office:styles
    xml.Open("office:automatic-styles");
    // pm1 for the pages with a header (and a book's page number in the footer), pm2 for the
    // first page, which has neither: its text starts at the margin.
    for (const bool first : {false, true}) {
        xml.Open("style:page-layout", {{"style:name", first ? "pm2" : "pm1"}});
        // A book's page number sits in the bottom margin, about as far below the text as the
        // PDF's.
        const char* bottom = IsBook(manuscript) && !first ? "0.4in" : look.margin;
        xml.Empty("style:page-layout-properties", {{"fo:page-width", look.pageWidth},
                                                   {"fo:page-height", look.pageHeight},
                                                   {"fo:margin-top", first ? look.margin : "0.5in"},
                                                   {"fo:margin-bottom", bottom},
                                                   {"fo:margin-left", look.margin},
                                                   {"fo:margin-right", look.margin},
                                                   {"style:print-orientation", "portrait"}});
        if (!first) {
            xml.Open("style:header-style");
            // The header sits in the top half inch; the text starts at the margin below it.
            const std::string below = IsBook(manuscript) ? "0.25in" : "0.5in";
            xml.Empty("style:header-footer-properties", {{"fo:min-height", "0in"}, {"fo:margin-bottom", below}});
            xml.Close();
            if (IsBook(manuscript)) {
                xml.Open("style:footer-style");
                xml.Empty("style:header-footer-properties", {{"fo:min-height", "0in"}, {"fo:margin-top", "0.2in"}});
                xml.Close();
            }
        }
        xml.Close();
    }
    xml.Close();  // office:automatic-styles
    xml.Open("office:master-styles");
    xml.Open("style:master-page", {{"style:name", "Standard"}, {"style:page-layout-name", "pm1"}});
    xml.Open("style:header");
    if (!IsBook(manuscript)) {
        xml.Open("text:p", {{"text:style-name", "Header"}});
        xml.Text(RunningHeaderText(manuscript));
        xml.Element("text:page-number", "2", {{"text:select-page", "current"}});
        xml.Close();
    } else {
        xml.Empty("text:p", {{"text:style-name", "Header"}});
    }
    xml.Close();
    if (IsBook(manuscript)) {
        xml.Open("style:footer").Open("text:p", {{"text:style-name", "Footer"}});
        xml.Element("text:page-number", "2", {{"text:select-page", "current"}});
        xml.Close().Close();
    }
    xml.Close();
    xml.Open("style:master-page", {{"style:name", "First_20_Page"},
                                   {"style:display-name", "First Page"},
                                   {"style:page-layout-name", "pm2"},
                                   {"style:next-style-name", "Standard"}});
    xml.Close();
    return xml.Finish();
}

std::string OdtMeta(const Manuscript& manuscript)
{
    XmlWriter xml;
    OpenOdfRoot(xml, "office:document-meta");
    xml.Open("office:meta");
    xml.Element("dc:title", manuscript.title);
    if (!manuscript.author.empty()) xml.Element("meta:initial-creator", manuscript.author);
    xml.Element("dc:language", manuscript.language);
    xml.Element("meta:generator", "Quillnest");
    return xml.Finish();
}

std::string OdtManifest()
{
    XmlWriter xml;
    xml.Open("manifest:manifest",
             {{"xmlns:manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"}, {"manifest:version", "1.3"}});
    xml.Empty("manifest:file-entry", {{"manifest:full-path", "/"},
                                      {"manifest:version", "1.3"},
                                      {"manifest:media-type", "application/vnd.oasis.opendocument.text"}});
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"})
        xml.Empty("manifest:file-entry", {{"manifest:full-path", part}, {"manifest:media-type", "text/xml"}});
    return xml.Finish();
}

// ---------------------------------------------------------------- Office Open XML

constexpr std::string_view kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A length in twentieths of a point from "<number>in" or "<number>pt".
std::string Twips(std::string_view length)
{
    const double number = std::stod(std::string(length));
    const double perUnit = length.ends_with("in") ? 1440.0 : 20.0;
    return std::to_string(static_cast<long>(number * perUnit + 0.5));
}

// Half points from "<number>pt".
std::string HalfPoints(std::string_view size)
{
    return std::to_string(static_cast<long>(std::stod(std::string(size)) * 2 + 0.5));
}

void DocxText(XmlWriter& xml, std::string_view text)
{
    std::size_t start = 0;
    for (std::size_t tab; (tab = text.find('\t', start)) != std::string_view::npos; start = tab + 1) {
        if (tab > start) xml.Element("w:t", text.substr(start, tab - start), {{"xml:space", "preserve"}});
        xml.Empty("w:tab");
    }
    if (start < text.size()) xml.Element("w:t", text.substr(start), {{"xml:space", "preserve"}});
}

void DocxRun(XmlWriter& xml, const TextRun& run)
{
    xml.Open("w:r");
    if (run.italic || run.bold || run.underline) {
        xml.Open("w:rPr");
        if (run.bold) xml.Empty("w:b");
        if (run.italic) xml.Empty("w:i");
        if (run.underline) xml.Empty("w:u", {{"w:val", "single"}});
        xml.Close();
    }
    DocxText(xml, run.text);
    xml.Close();
}

// The notes of a docx as they are written: each cited in word/document.xml by its
// identifier and kept for word/footnotes.xml or word/endnotes.xml.
struct DocxNoteList {
    std::vector<const TextParagraph*> footnotes;
    std::vector<const TextParagraph*> endnotes;
};

// A paragraph of `style` holding the block's runs and a reference where it cites a note.
void DocxBlockParagraph(XmlWriter& xml, std::string_view style, const ManuscriptBlock& block, DocxNoteList& notes)
{
    xml.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", style}}).Close();
    ForEachCitation(
        block, [&](const TextRun& run) { DocxRun(xml, run); },
        [&](std::size_t index) {
            const TextParagraph& note = block.notes[index];
            const bool endnote = note.note == NoteKind::kEndnote;
            auto& kept = endnote ? notes.endnotes : notes.footnotes;
            kept.push_back(&note);
            // Identifiers 0 and -1 are the separators'.
            xml.Open("w:r").Open("w:rPr").Empty("w:vertAlign", {{"w:val", "superscript"}}).Close();
            xml.Empty(endnote ? "w:endnoteReference" : "w:footnoteReference", {{"w:id", std::to_string(kept.size())}});
            xml.Close();
        });
    xml.Close();
}

// word/footnotes.xml or word/endnotes.xml: the separators, then `notes` numbered from 1.
std::string DocxNotesPart(const std::vector<const TextParagraph*>& notes, bool endnotes)
{
    const std::string kind = endnotes ? "endnote" : "footnote";
    XmlWriter xml;
    xml.Open("w:" + kind + "s", {{"xmlns:w", kWordNamespace}});
    for (const char* separator : {"separator", "continuationSeparator"}) {
        xml.Open("w:" + kind, {{"w:type", separator}, {"w:id", separator[0] == 's' ? "-1" : "0"}});
        xml.Open("w:p").Open("w:r").Empty(std::string("w:") + separator).Close().Close();
        xml.Close();
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        xml.Open("w:" + kind, {{"w:id", std::to_string(i + 1)}});
        xml.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", "FootnoteText"}}).Close();
        xml.Open("w:r").Open("w:rPr").Empty("w:vertAlign", {{"w:val", "superscript"}}).Close();
        xml.Empty("w:" + kind + "Ref").Close();
        xml.Open("w:r").Element("w:t", " ", {{"xml:space", "preserve"}}).Close();
        for (const TextRun& run : notes[i]->runs) DocxRun(xml, run);
        xml.Close().Close();
    }
    return xml.Finish();
}

void DocxParagraph(XmlWriter& xml, std::string_view style, const std::vector<TextRun>& runs)
{
    xml.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", style}}).Close();
    for (const TextRun& run : runs) DocxRun(xml, run);
    xml.Close();
}

std::string DocxDocument(const Manuscript& manuscript, DocxNoteList& notes)
{
    const PageLook look = LookOf(manuscript);
    XmlWriter xml;
    xml.Open("w:document", {{"xmlns:w", kWordNamespace},
                            {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}});
    xml.Open("w:body");
    if (HasManuscriptTitlePage(manuscript)) {
        DocxParagraph(xml, "Contact", {{ContactLine(manuscript)}});
        DocxParagraph(xml, "Title", {{manuscript.title}});
        if (!manuscript.author.empty()) DocxParagraph(xml, "Subtitle", {{"by " + manuscript.author}});
    } else if (manuscript.titlePage) {
        DocxParagraph(xml, "Title", {{manuscript.title}});
        for (const std::string& line : TitlePageLines(manuscript)) DocxParagraph(xml, "Subtitle", {{line}});
    }
    for (const ManuscriptChapter& chapter : manuscript.chapters) {
        DocxParagraph(xml, "Heading1", {{chapter.heading}});
        bool afterBreak = true;
        for (const ManuscriptBlock& block : chapter.blocks) {
            if (block.sceneBreak) {
                DocxParagraph(xml, "SceneBreak", {{std::string(SceneBreakMark(manuscript))}});
                afterBreak = true;
            } else if (block.paragraph.headingLevel > 0) {
                DocxBlockParagraph(xml, "Heading" + std::to_string(block.paragraph.headingLevel), block, notes);
                afterBreak = true;
            } else {
                DocxBlockParagraph(xml, afterBreak ? "FirstParagraph" : "BodyText", block, notes);
                afterBreak = false;
            }
        }
    }
    xml.Open("w:sectPr");
    if (!IsBook(manuscript)) xml.Empty("w:headerReference", {{"w:type", "default"}, {"r:id", "rIdHeader"}});
    else xml.Empty("w:footerReference", {{"w:type", "default"}, {"r:id", "rIdFooter"}});
    xml.Empty("w:pgSz", {{"w:w", Twips(look.pageWidth)}, {"w:h", Twips(look.pageHeight)}});
    const std::string margin = Twips(look.margin);
    xml.Empty("w:pgMar", {{"w:top", margin},
                          {"w:right", margin},
                          {"w:bottom", margin},
                          {"w:left", margin},
                          {"w:header", "720"},
                          {"w:footer", "720"},
                          {"w:gutter", "0"}});
    xml.Empty("w:titlePg");  // the first page has a header and footer of its own: none
    return xml.Finish();
}

std::string DocxStyles(const Manuscript& manuscript)
{
    const PageLook look = LookOf(manuscript);
    const std::string line = std::to_string(std::stoi(look.lineHeight) * 240 / 100);
    XmlWriter xml;
    xml.Open("w:styles", {{"xmlns:w", kWordNamespace}});
    xml.Open("w:docDefaults");
    xml.Open("w:rPrDefault").Open("w:rPr");
    xml.Empty("w:rFonts", {{"w:ascii", look.fontName},
                           {"w:hAnsi", look.fontName},
                           {"w:cs", look.fontName},
                           {"w:eastAsia", look.fontName}});
    xml.Empty("w:sz", {{"w:val", HalfPoints(look.fontSize)}});
    xml.Empty("w:lang", {{"w:val", manuscript.language}});
    xml.Close().Close();
    xml.Open("w:pPrDefault").Open("w:pPr");
    xml.Empty("w:spacing", {{"w:before", "0"}, {"w:after", "0"}, {"w:line", line}, {"w:lineRule", "auto"}});
    xml.Close().Close();
    xml.Close();  // w:docDefaults
    const auto style = [&](const char* id, const char* name, const char* basedOn, const std::function<void()>& pPr,
                           const std::function<void()>& rPr) {
        xml.Open("w:style", {{"w:type", "paragraph"}, {"w:styleId", id}});
        xml.Empty("w:name", {{"w:val", name}});
        if (basedOn != nullptr) xml.Empty("w:basedOn", {{"w:val", basedOn}});
        xml.Empty("w:qFormat");
        if (pPr) {
            xml.Open("w:pPr");
            pPr();
            xml.Close();
        }
        if (rPr) {
            xml.Open("w:rPr");
            rPr();
            xml.Close();
        }
        xml.Close();
    };
    const auto centered = [&] { xml.Empty("w:jc", {{"w:val", "center"}}); };
    xml.Open("w:style", {{"w:type", "paragraph"}, {"w:default", "1"}, {"w:styleId", "Normal"}});
    xml.Empty("w:name", {{"w:val", "Normal"}});
    xml.Close();
    style("BodyText", "Body Text", "Normal", [&] { xml.Empty("w:ind", {{"w:firstLine", Twips(look.indent)}}); }, {});
    style("FirstParagraph", "First Paragraph", "BodyText", [&] { xml.Empty("w:ind", {{"w:firstLine", "0"}}); }, {});
    style(
        "Heading1", "heading 1", "Normal",
        [&] {
            xml.Empty("w:keepNext");
            xml.Empty("w:pageBreakBefore");
            xml.Empty("w:spacing", {{"w:before", "2160"}, {"w:after", "720"}});
            centered();
            xml.Empty("w:outlineLvl", {{"w:val", "0"}});
        },
        [&] {
            xml.Empty("w:b");
            xml.Empty("w:sz", {{"w:val", HalfPoints(look.headingSize)}});
        });
    for (int level = 2; level <= 6; ++level) {
        const std::string id = "Heading" + std::to_string(level);
        const std::string name = "heading " + std::to_string(level);
        style(
            id.c_str(), name.c_str(), "Normal",
            [&] {
                xml.Empty("w:keepNext");
                xml.Empty("w:spacing", {{"w:before", "240"}, {"w:after", "120"}});
                xml.Empty("w:outlineLvl", {{"w:val", std::to_string(level - 1)}});
            },
            [&] { xml.Empty("w:b"); });
    }
    style("SceneBreak", "Scene Break", "Normal",
          [&] {
              xml.Empty("w:spacing", {{"w:before", "120"}, {"w:after", "120"}});
              centered();
          },
          {});
    style(
        "Title", "Title", "Normal",
        [&] {
            xml.Empty("w:spacing", {{"w:before", Twips(look.titleDrop)}, {"w:after", "480"}});
            centered();
        },
        [&] {
            if (look.titleBold) xml.Empty("w:b");
            xml.Empty("w:sz", {{"w:val", HalfPoints(look.titleSize)}});
        });
    style("Subtitle", "Subtitle", "Normal", centered, {});
    // The author's name at the left, a tab, the word count at the right margin.
    style("Contact", "Contact", "Normal",
          [&] {
              xml.Open("w:tabs");
              xml.Empty("w:tab", {{"w:val", "right"}, {"w:pos", Twips(TextWidth(look))}});
              xml.Close();
          },
          {});
    style("Header", "header", "Normal", [&] { xml.Empty("w:jc", {{"w:val", "right"}}); }, {});
    style("Footer", "footer", "Normal", centered, {});
    return xml.Finish();
}

// Word hyphenates a book as LibreOffice does the ODT; a standard manuscript is not.
std::string DocxSettings(const Manuscript& manuscript)
{
    XmlWriter xml;
    xml.Open("w:settings", {{"xmlns:w", kWordNamespace}});
    xml.Empty("w:autoHyphenation", {{"w:val", IsBook(manuscript) ? "true" : "false"}});
    return xml.Finish();
}

std::string DocxHeader(const Manuscript& manuscript)
{
    XmlWriter xml;
    xml.Open("w:hdr", {{"xmlns:w", kWordNamespace}});
    xml.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", "Header"}}).Close();
    DocxRun(xml, {RunningHeaderText(manuscript)});
    xml.Open("w:fldSimple", {{"w:instr", " PAGE "}}).Open("w:r").Element("w:t", "2").Close().Close();
    return xml.Finish();
}

// A book's footer: the page number, centred.
std::string DocxFooter()
{
    XmlWriter xml;
    xml.Open("w:ftr", {{"xmlns:w", kWordNamespace}});
    xml.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", "Footer"}}).Close();
    xml.Open("w:fldSimple", {{"w:instr", " PAGE "}}).Open("w:r").Element("w:t", "2").Close().Close();
    return xml.Finish();
}

// The font the document names, with the metric-compatible one a word processor that
// lacks it takes instead.
std::string DocxFontTable(const Manuscript& manuscript)
{
    const PageLook look = LookOf(manuscript);
    XmlWriter xml;
    xml.Open("w:fonts", {{"xmlns:w", kWordNamespace}});
    xml.Open("w:font", {{"w:name", look.fontName}});
    xml.Empty("w:altName", {{"w:val", look.fallbackFont}});
    xml.Empty("w:panose1", {{"w:val", "02020603050405020304"}});  // Times New Roman's, and Liberation Serif's
    xml.Empty("w:charset", {{"w:val", "00"}});
    xml.Empty("w:family", {{"w:val", "roman"}});
    xml.Empty("w:pitch", {{"w:val", "variable"}});
    return xml.Finish();
}

std::string DocxCore(const Manuscript& manuscript)
{
    XmlWriter xml;
    xml.Open("cp:coreProperties",
             {{"xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
              {"xmlns:dc", "http://purl.org/dc/elements/1.1/"}});
    xml.Element("dc:title", manuscript.title);
    if (!manuscript.author.empty()) xml.Element("dc:creator", manuscript.author);
    xml.Element("dc:language", manuscript.language);
    return xml.Finish();
}

std::string Relationships(std::initializer_list<std::array<std::string_view, 3>> relationships)
{
    XmlWriter xml;
    xml.Open("Relationships", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/relationships"}});
    for (const auto& [id, type, target] : relationships)
        xml.Empty("Relationship", {{"Id", id}, {"Type", type}, {"Target", target}});
    return xml.Finish();
}

std::string DocxContentTypes(const DocxNoteList& notes)
{
    constexpr std::string_view office = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    XmlWriter xml;
    xml.Open("Types", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/content-types"}});
    xml.Empty("Default",
              {{"Extension", "rels"}, {"ContentType", "application/vnd.openxmlformats-package.relationships+xml"}});
    xml.Empty("Default", {{"Extension", "xml"}, {"ContentType", "application/xml"}});
    xml.Empty("Override",
              {{"PartName", "/word/document.xml"}, {"ContentType", std::string(office) + "document.main+xml"}});
    xml.Empty("Override", {{"PartName", "/word/styles.xml"}, {"ContentType", std::string(office) + "styles+xml"}});
    xml.Empty("Override", {{"PartName", "/word/header1.xml"}, {"ContentType", std::string(office) + "header+xml"}});
    xml.Empty("Override", {{"PartName", "/word/footer1.xml"}, {"ContentType", std::string(office) + "footer+xml"}});
    xml.Empty("Override",
              {{"PartName", "/word/fontTable.xml"}, {"ContentType", std::string(office) + "fontTable+xml"}});
    xml.Empty("Override", {{"PartName", "/word/settings.xml"}, {"ContentType", std::string(office) + "settings+xml"}});
    if (!notes.footnotes.empty())
        xml.Empty("Override",
                  {{"PartName", "/word/footnotes.xml"}, {"ContentType", std::string(office) + "footnotes+xml"}});
    if (!notes.endnotes.empty())
        xml.Empty("Override",
                  {{"PartName", "/word/endnotes.xml"}, {"ContentType", std::string(office) + "endnotes+xml"}});
    xml.Empty("Override", {{"PartName", "/docProps/core.xml"},
                           {"ContentType", "application/vnd.openxmlformats-package.core-properties+xml"}});
    return xml.Finish();
}

// ---------------------------------------------------------------- EPUB

void XhtmlRun(XmlWriter& xml, const TextRun& run)
{
    if (run.bold) xml.Open("strong");
    if (run.italic) xml.Open("em");
    if (run.underline) xml.Open("u");
    xml.Text(run.text);
    for (int i = run.bold + run.italic + run.underline; i > 0; --i) xml.Close();
}

void XhtmlRuns(XmlWriter& xml, const TextParagraph& paragraph)
{
    for (const TextRun& run : paragraph.runs) XhtmlRun(xml, run);
}

// A chapter's notes as an EPUB writes them: each cited by a numbered link to it, and
// written at the chapter's end, footnotes as asides and endnotes as a list, each with a
// link back to where it is cited.
struct XhtmlNotes {
    int& count;  // the notes written so far in the book: their numbers
    std::vector<std::pair<int, const TextParagraph*>> footnotes;
    std::vector<std::pair<int, const TextParagraph*>> endnotes;
};

void XhtmlBlockRuns(XmlWriter& xml, const ManuscriptBlock& block, XhtmlNotes& notes)
{
    ForEachCitation(
        block, [&](const TextRun& run) { XhtmlRun(xml, run); },
        [&](std::size_t index) {
            const TextParagraph& note = block.notes[index];
            const int number = ++notes.count;
            (note.note == NoteKind::kEndnote ? notes.endnotes : notes.footnotes).emplace_back(number, &note);
            const std::string id = std::to_string(number);
            xml.Open("sup")
                .Element("a", id,
                         {{"epub:type", "noteref"}, {"role", "doc-noteref"}, {"id", "noteref-" + id},
                          {"href", "#note-" + id}})
                .Close();
        });
}

void XhtmlNoteText(XmlWriter& xml, int number, const TextParagraph& note)
{
    const std::string id = std::to_string(number);
    xml.Open("p").Element("a", id, {{"href", "#noteref-" + id}, {"class", "note-back"}});
    xml.Text(" ");
    XhtmlRuns(xml, note);
    xml.Close();
}

void XhtmlChapterNotes(XmlWriter& xml, const XhtmlNotes& notes)
{
    for (const auto& [number, note] : notes.footnotes) {
        xml.Open("aside", {{"epub:type", "footnote"}, {"role", "doc-footnote"}, {"id", "note-" + std::to_string(number)}});
        XhtmlNoteText(xml, number, *note);
        xml.Close();
    }
    if (notes.endnotes.empty()) return;
    xml.Open("section", {{"epub:type", "endnotes"}, {"role", "doc-endnotes"}}).Open("ol", {{"class", "notes"}});
    for (const auto& [number, note] : notes.endnotes) {
        xml.Open("li", {{"epub:type", "endnote"}, {"role", "doc-endnote"}, {"id", "note-" + std::to_string(number)},
                        {"value", std::to_string(number)}});
        XhtmlNoteText(xml, number, *note);
        xml.Close();
    }
    xml.Close().Close();
}

XmlWriter XhtmlPage(const Manuscript& manuscript, std::string_view title)
{
    XmlWriter xml;
    xml.Raw("<!DOCTYPE html>\n");
    xml.Open("html", {{"xmlns", "http://www.w3.org/1999/xhtml"},
                      {"xmlns:epub", "http://www.idpf.org/2007/ops"},
                      {"xml:lang", manuscript.language},
                      {"lang", manuscript.language}});
    xml.Open("head");
    xml.Empty("meta", {{"charset", "UTF-8"}});
    xml.Element("title", title);
    xml.Empty("link", {{"rel", "stylesheet"}, {"type", "text/css"}, {"href", "style.css"}});
    xml.Close();
    xml.Open("body");
    return xml;
}

std::string XhtmlChapter(const Manuscript& manuscript, const ManuscriptChapter& chapter, std::size_t number,
                         int& noteCount)
{
    XhtmlNotes notes {noteCount, {}, {}};
    const std::string title = ContentsTitle(chapter, number);
    XmlWriter xml = XhtmlPage(manuscript, title);
    xml.Open("section", {{"epub:type", "chapter"}, {"role", "doc-chapter"}});
    xml.Element("h1", chapter.heading.empty() ? title : chapter.heading);
    bool afterBreak = true;
    for (const ManuscriptBlock& block : chapter.blocks) {
        if (block.sceneBreak) {
            xml.Element("p", SceneBreakMark(manuscript), {{"class", "scene-break"}});
            afterBreak = true;
        } else if (block.paragraph.headingLevel > 0) {
            xml.Open("h" + std::to_string(block.paragraph.headingLevel));
            XhtmlBlockRuns(xml, block, notes);
            xml.Close();
            afterBreak = true;
        } else {
            if (afterBreak)
                xml.Open("p", {{"class", "first"}});
            else
                xml.Open("p");
            XhtmlBlockRuns(xml, block, notes);
            xml.Close();
            afterBreak = false;
        }
    }
    XhtmlChapterNotes(xml, notes);
    return xml.Finish();
}

std::string XhtmlTitlePage(const Manuscript& manuscript)
{
    XmlWriter xml = XhtmlPage(manuscript, manuscript.title);
    xml.Open("section", {{"epub:type", "titlepage"}, {"class", "title-page"}});
    xml.Element("h1", manuscript.title, {{"class", "title"}});
    for (const std::string& line : TitlePageLines(manuscript)) xml.Element("p", line);
    return xml.Finish();
}

std::string ChapterFileName(std::size_t number)
{
    char name[32];
    std::snprintf(name, sizeof name, "chapter-%03zu.xhtml", number);
    return name;
}

std::string XhtmlNavigation(const Manuscript& manuscript)
{
    XmlWriter xml = XhtmlPage(manuscript, "Contents");
    xml.Open("nav", {{"epub:type", "toc"}, {"id", "toc"}, {"role", "doc-toc"}});
    xml.Element("h1", "Contents");
    xml.Open("ol");
    for (std::size_t i = 0; i < manuscript.chapters.size(); ++i) {
        xml.Open("li");
        xml.Element("a", ContentsTitle(manuscript.chapters[i], i + 1), {{"href", ChapterFileName(i + 1)}});
        xml.Close();
    }
    if (manuscript.chapters.empty())
        xml.Open("li")
            .Element("a", manuscript.title.empty() ? "Title" : manuscript.title, {{"href", "title.xhtml"}})
            .Close();
    return xml.Finish();
}

std::string EpubPackage(const Manuscript& manuscript, std::string_view identifier, std::string_view modified)
{
    XmlWriter xml;
    xml.Open("package", {{"xmlns", "http://www.idpf.org/2007/opf"},
                         {"version", "3.0"},
                         {"unique-identifier", "book-id"},
                         {"xml:lang", manuscript.language}});
    xml.Open("metadata", {{"xmlns:dc", "http://purl.org/dc/elements/1.1/"}});
    xml.Element("dc:identifier", identifier, {{"id", "book-id"}});
    xml.Element("dc:title", manuscript.title.empty() ? "Untitled" : manuscript.title);
    xml.Element("dc:language", manuscript.language);
    if (!manuscript.author.empty()) xml.Element("dc:creator", manuscript.author);
    xml.Element("meta", modified, {{"property", "dcterms:modified"}});
    xml.Close();
    xml.Open("manifest");
    xml.Empty("item",
              {{"id", "nav"}, {"href", "nav.xhtml"}, {"media-type", "application/xhtml+xml"}, {"properties", "nav"}});
    xml.Empty("item", {{"id", "style"}, {"href", "style.css"}, {"media-type", "text/css"}});
    xml.Empty("item", {{"id", "title"}, {"href", "title.xhtml"}, {"media-type", "application/xhtml+xml"}});
    for (std::size_t i = 1; i <= manuscript.chapters.size(); ++i)
        xml.Empty("item", {{"id", "chapter-" + std::to_string(i)},
                           {"href", ChapterFileName(i)},
                           {"media-type", "application/xhtml+xml"}});
    xml.Close();
    xml.Open("spine");
    xml.Empty("itemref", {{"idref", "title"}, {"linear", manuscript.titlePage ? "yes" : "no"}});
    xml.Empty("itemref", {{"idref", "nav"}});
    for (std::size_t i = 1; i <= manuscript.chapters.size(); ++i)
        xml.Empty("itemref", {{"idref", "chapter-" + std::to_string(i)}});
    return xml.Finish();
}

constexpr std::string_view kEpubStyle =
    "body { font-family: serif; line-height: 1.4; }\n"
    "p { margin: 0; text-indent: 1.5em; }\n"
    "p.first, .title-page p { text-indent: 0; }\n"
    "h1 { text-align: center; margin: 3em 0 1.5em; page-break-before: always; }\n"
    ".title-page { text-align: center; margin-top: 30%; }\n"
    ".title-page p { margin: 0.5em 0; }\n"
    "p.scene-break { text-align: center; text-indent: 0; margin: 1em 0; }\n"
    "aside, section ol.notes { font-size: 0.9em; margin-top: 1em; }\n"
    "aside p, ol.notes p { text-indent: 0; }\n";

}  // namespace

std::string ManuscriptMarkdown(const Manuscript& manuscript)
{
    std::string out;
    const auto block = [&](const std::string& line) {
        if (!out.empty()) out += '\n';
        out += line;
        out += '\n';
    };
    const auto plainLine = [](std::string_view text) { return MarkdownLine({0, {{std::string(text)}}}); };
    if (manuscript.titlePage) {
        block("# " + plainLine(manuscript.title));
        for (const std::string& line : TitlePageLines(manuscript)) block(plainLine(line));
    }
    // Notes are pandoc's footnotes: "[^1]" where cited, "[^1]: text" after the paragraph.
    // Where a note is cited, a stand-in (private-use characters around its index) goes
    // through the Markdown escaping unchanged.
    const std::string kStandIn = "\xEE\x80\x80";     // U+E000
    const std::string kStandInEnd = "\xEE\x80\x81";  // U+E001
    int notes = 0;
    for (const ManuscriptChapter& chapter : manuscript.chapters) {
        block("# " + plainLine(chapter.heading));
        for (const ManuscriptBlock& item : chapter.blocks) {
            if (item.sceneBreak) {
                block("* * *");
                continue;
            }
            std::vector<std::string> labels;
            for (std::size_t i = 0; i < item.notes.size(); ++i) labels.push_back("[^" + std::to_string(++notes) + "]");
            TextParagraph cited = item.paragraph;
            if (!item.notes.empty()) {
                cited.runs.clear();
                cited.noteMarks.clear();
                ForEachCitation(
                    item, [&](const TextRun& run) { cited.runs.push_back(run); },
                    [&](std::size_t index) { cited.runs.push_back({kStandIn + std::to_string(index) + kStandInEnd}); });
            }
            std::string line = MarkdownLine(cited);
            // The stand-ins for the labels, which Markdown's escaping left alone, made labels.
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const std::string standIn = kStandIn + std::to_string(i) + kStandInEnd;
                const std::size_t at = line.find(standIn);
                if (at != std::string::npos) line.replace(at, standIn.size(), labels[i]);
                else line += labels[i];
            }
            if (item.paragraph.headingLevel > 0)
                block(std::string(static_cast<std::size_t>(item.paragraph.headingLevel), '#') + " " + line);
            else if (!line.empty())
                block(line);
            for (std::size_t i = 0; i < item.notes.size(); ++i) block(labels[i] + ": " + MarkdownLine(item.notes[i]));
        }
    }
    return out;
}

std::string ManuscriptOdt(const Manuscript& manuscript)
{
    return ZipPackage({{"mimetype", "application/vnd.oasis.opendocument.text", true},
                       {"content.xml", OdtContent(manuscript)},
                       {"styles.xml", OdtStyles(manuscript)},
                       {"meta.xml", OdtMeta(manuscript)},
                       {"META-INF/manifest.xml", OdtManifest()}});
}

std::string ManuscriptDocx(const Manuscript& manuscript)
{
    constexpr std::string_view relationship = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string styles = std::string(relationship) + "styles";
    const std::string header = std::string(relationship) + "header";
    const std::string footer = std::string(relationship) + "footer";
    const std::string fonts = std::string(relationship) + "fontTable";
    DocxNoteList notes;
    std::string document = DocxDocument(manuscript, notes);
    XmlWriter relationships;
    relationships.Open("Relationships", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/relationships"}});
    relationships.Empty("Relationship", {{"Id", "rIdStyles"}, {"Type", styles}, {"Target", "styles.xml"}});
    relationships.Empty("Relationship", {{"Id", "rIdHeader"}, {"Type", header}, {"Target", "header1.xml"}});
    relationships.Empty("Relationship", {{"Id", "rIdFooter"}, {"Type", footer}, {"Target", "footer1.xml"}});
    relationships.Empty("Relationship", {{"Id", "rIdFonts"}, {"Type", fonts}, {"Target", "fontTable.xml"}});
    relationships.Empty("Relationship", {{"Id", "rIdSettings"},
                                         {"Type", std::string(relationship) + "settings"},
                                         {"Target", "settings.xml"}});
    if (!notes.footnotes.empty())
        relationships.Empty("Relationship", {{"Id", "rIdFootnotes"},
                                             {"Type", std::string(relationship) + "footnotes"},
                                             {"Target", "footnotes.xml"}});
    if (!notes.endnotes.empty())
        relationships.Empty("Relationship", {{"Id", "rIdEndnotes"},
                                             {"Type", std::string(relationship) + "endnotes"},
                                             {"Target", "endnotes.xml"}});
    std::vector<ZipEntry> entries = {
        {"[Content_Types].xml", DocxContentTypes(notes)},
        {"_rels/.rels",
         Relationships({{"rIdDocument", std::string(relationship) + "officeDocument", "word/document.xml"},
                        {"rIdCore", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                         "docProps/core.xml"}})},
        {"word/document.xml", std::move(document)},
        {"word/_rels/document.xml.rels", relationships.Finish()},
        {"word/styles.xml", DocxStyles(manuscript)},
        {"word/fontTable.xml", DocxFontTable(manuscript)},
        {"word/header1.xml", DocxHeader(manuscript)},
        {"word/footer1.xml", DocxFooter()},
        {"word/settings.xml", DocxSettings(manuscript)},
        {"docProps/core.xml", DocxCore(manuscript)}};
    if (!notes.footnotes.empty()) entries.push_back({"word/footnotes.xml", DocxNotesPart(notes.footnotes, false)});
    if (!notes.endnotes.empty()) entries.push_back({"word/endnotes.xml", DocxNotesPart(notes.endnotes, true)});
    return ZipPackage(entries);
}

std::string ManuscriptEpub(const Manuscript& manuscript, std::string_view identifier, std::string_view modified)
{
    XmlWriter container;
    container.Open("container", {{"version", "1.0"}, {"xmlns", "urn:oasis:names:tc:opendocument:xmlns:container"}});
    container.Open("rootfiles")
        .Empty("rootfile", {{"full-path", "EPUB/package.opf"}, {"media-type", "application/oebps-package+xml"}});
    std::vector<ZipEntry> entries = {{"mimetype", "application/epub+zip", true},
                                     {"META-INF/container.xml", container.Finish()},
                                     {"EPUB/package.opf", EpubPackage(manuscript, identifier, modified)},
                                     {"EPUB/nav.xhtml", XhtmlNavigation(manuscript)},
                                     {"EPUB/style.css", std::string(kEpubStyle)},
                                     {"EPUB/title.xhtml", XhtmlTitlePage(manuscript)}};
    int notes = 0;
    for (std::size_t i = 0; i < manuscript.chapters.size(); ++i)
        entries.push_back(
            {"EPUB/" + ChapterFileName(i + 1), XhtmlChapter(manuscript, manuscript.chapters[i], i + 1, notes)});
    return ZipPackage(entries);
}

std::string NewEpubIdentifier()
{
    std::array<unsigned char, 16> bytes{};
    std::ifstream random("/dev/urandom", std::ios::binary);
    if (!random.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        std::random_device device;
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device());
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    std::string text = "urn:uuid:";
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

}  // namespace qn
