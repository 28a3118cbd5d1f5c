/*
 * Builds an OpenDocument text package from a Manuscript: OdtContent writes the body, OdtStyles the
 * fonts, named styles, page layouts and master pages, OdtMeta the metadata and OdtManifest the
 * list of parts, and ManuscriptOdt zips them together. Every part is built with an XmlWriter,
 * whose Open returns the writer so calls chain, whose Close ends the element opened last, and
 * whose Finish returns the text. content.xml names styles that styles.xml defines (Text_20_body,
 * First_20_Paragraph, Scene_20_Break, Title, the First_20_Page master page), so a name changed in
 * one writer must change in the other. Run emphasis is a three-bit number shared by OdtRunStyle
 * and the T1 to T7 automatic styles.
 */
#include "output/odt_writer.h"

#include "output/language_tag.h"
#include "output/manuscript_parts.h"
#include "output/xml_writer.h"
#include "output/zip_package.h"

namespace qn {

using namespace manuscript_parts;

namespace {

// Opens an OpenDocument part's root element `name`, with the namespaces the parts use.
void OpenOdfRoot(XmlWriter& xml, std::string_view name)
{
    // Every part but the manifest opens its root here, declaring the same prefixes whether or not
    // that part uses each one, with office:version 1.3.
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
    // Italic, bold and underline are bits 1, 2 and 4, so each combination has its own style: a
    // bold, underlined run is 2 | 4 = 6 and gets "T6". OdtContent writes styles under the same
    // numbers, so the two must change together.
    const int bits = (run.italic ? 1 : 0) | (run.bold ? 2 : 0) | (run.underline ? 4 : 0);
    return bits == 0 ? std::string() : "T" + std::to_string(bits);
}

// Text as OpenDocument keeps it: a run of spaces is one space and text:s elements, a tab
// is text:tab.
void OdtText(XmlWriter& xml, std::string_view text)
{
    // Text between spaces and tabs is written as it is; OpenDocument collapses a run of spaces
    // written as plain text, so each tab and each run of spaces is written as elements below.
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
        // Worked example: "a   b" writes "a", a text space, text:s with text:c 2, then "b"; a run
        // starting with two spaces writes only text:s with text:c 2.
        if (special > 0) {
            xml.Text(" ");
            --spaces;
        }
        if (spaces > 0) xml.Empty("text:s", {{"text:c", std::to_string(spaces)}});
        i = end;
    }
}

// A run is wrapped in text:span only when it has emphasis, so a plain run is bare text inside its
// paragraph.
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
    // Runs and notes are written in the order ForEachCitation reports them. The note counter is
    // shared by the whole document, so the ids ftn1, ftn2 … do not repeat and the shown citation
    // numbers run on across chapters.
    ForEachCitation(
        block, [&](const TextRun& run) { OdtRun(xml, run); },
        [&](std::size_t index) {
            const TextParagraph& note = block.notes[index];
            const bool endnote = note.note == NoteKind::kEndnote;
            const std::string number = std::to_string(++notes);
            xml.Open("text:note", {{"text:id", "ftn" + number}, {"text:note-class", endnote ? "endnote" : "footnote"}});
            xml.Element("text:note-citation", number);
            // A note's kind picks both its note class and the paragraph style of its body; the
            // three Close calls below end text:p, text:note-body and text:note, in that order.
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
    // One automatic style for each nonzero bit combination; Raw builds the text-properties element
    // attribute by attribute, adding only those whose bit is set, so T3 gets italic and bold.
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
    // styleOf gives "First_" plus the style to the first paragraph it is asked for and the plain
    // name afterwards, so only that paragraph carries the First_20_Page master page; paragraphs
    // written without styleOf never take that role.
    const auto styleOf = [&](const std::string& style) {
        if (!firstParagraph) return style;
        firstParagraph = false;
        return "First_" + style;
    };
    // With a full title page the contact line opens the first page and the title and the author's
    // "by" line follow; otherwise a title page, when asked for, is the title with its
    // TitlePageLines as subtitles.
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
        if (chapter.headingShown) {
            // Chapter heading breaks the page before it; when nothing came before it in the
            // document, it takes the First_ variant and so starts the headerless first page.
            xml.Open("text:h", {{"text:style-name", styleOf("Chapter_20_Heading")}, {"text:outline-level", "1"}});
            OdtText(xml, chapter.heading);
            xml.Close();
        }
        // afterBreak marks the start of a chapter, the text after a scene break and the text after
        // a heading: the paragraph there uses First_20_Paragraph, with no first-line indent, and
        // each later one uses Text_20_body.
        bool afterBreak = true;
        for (const ManuscriptBlock& block : chapter.blocks) {
            if (block.sceneBreak) {
                xml.Element("text:p", SceneBreakMark(manuscript), {{"text:style-name", "Scene_20_Break"}});
                afterBreak = true;
            } else if (block.paragraph.headingLevel > 0) {
                // The block's heading level gives both the style and the outline level: level 2
                // becomes "Heading_20_2" with text:outline-level 2.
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

// The paragraphs' default: the font, its size and the work's language.
void OdtDefaultStyle(XmlWriter& xml, const Manuscript& manuscript, const PageLook& look)
{
    xml.Open("style:default-style", {{"style:family", "paragraph"}});
    xml.Empty("style:paragraph-properties", {{"fo:line-height", look.lineHeight}});
    // The work's language for spelling and hyphenation: a book is hyphenated, a standard
    // manuscript is not (its convention is a ragged right edge without broken words). A
    // tag the language and country cannot say whole (a script, a variant) is given as well.
    const LanguageParts language = LanguagePartsOf(manuscript.language);
    const std::string country = language.region.empty() ? "none" : language.region;
    const char* hyphenate = IsBook(manuscript) ? "true" : "false";
    // When the tag names no script and rebuilds exactly from its language and region ("language"
    // or "language-region"), fo:language and fo:country carry it whole; any other tag is also
    // written as style:rfc-language-tag. A tag with no region gives fo:country "none".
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
}

// The named paragraph styles, those a word processor lists.
void OdtParagraphStyles(XmlWriter& xml, const PageLook& look)
{
    // paragraphStyle writes one named paragraph style; a null parent leaves out
    // style:parent-style-name, which only the root style Standard uses, and an empty attribute
    // list leaves out its properties element.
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
    // Text body sets the indent and no space between paragraphs; First paragraph inherits all of
    // that and only cancels the indent.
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
    // Chapter heading inherits bold and keep-with-next from Heading and adds a page break before
    // it, centring and a drop from the top of the page.
    paragraphStyle("Chapter_20_Heading", "Chapter heading", "Heading",
                   {{"fo:break-before", "page"},
                    {"fo:text-align", "center"},
                    {"fo:margin-top", "1.5in"},
                    {"fo:margin-bottom", "0.5in"}},
                   {{"fo:font-size", look.headingSize}});
    for (int level = 2; level <= 6; ++level) {
        const std::string name = "Heading_20_" + std::to_string(level);
        const std::string display = "Heading " + std::to_string(level);
        // name and display stay alive until the call that reads their c_str pointers returns.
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
    // The right-aligned stop at TextWidth(look) is that right margin; the three Close calls end
    // style:tab-stops, style:paragraph-properties and style:style.
    xml.Open("style:paragraph-properties").Open("style:tab-stops");
    xml.Empty("style:tab-stop", {{"style:position", TextWidth(look)}, {"style:type", "right"}});
    xml.Close().Close().Close();
    paragraphStyle("Header", "Header", "Standard", {{"fo:text-align", "end"}}, {});
    paragraphStyle("Footer", "Footer", "Standard", {{"fo:text-align", "center"}}, {});
}

// The page layouts and the master pages with their header and footer.
void OdtPageStyles(XmlWriter& xml, const Manuscript& manuscript, const PageLook& look)
{
    xml.Open("office:automatic-styles");
    // pm1 for the pages with a header (and a book's page number in the footer), pm2 for the
    // first page, which has neither: its text starts at the margin.
    for (const bool first : {false, true}) {
        xml.Open("style:page-layout", {{"style:name", first ? "pm2" : "pm1"}});
        // A book's page number sits in the bottom margin, about as far below the text as the
        // PDF's.
        const char* bottom = IsBook(manuscript) && !first ? "0.4in" : look.margin;
        // pm1's top margin is only the half inch its header sits in; pm2 has no header, so its
        // text starts at the full page margin.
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
            // A min-height of 0in lets the header be only as tall as its one line.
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
    // Standard is the master page of every page after the first: a manuscript's header holds the
    // running header text and then the current page number, at the end of the line; a book's
    // header is an empty paragraph and its number is centred in the footer.
    xml.Open("style:master-page", {{"style:name", "Standard"}, {"style:page-layout-name", "pm1"}});
    xml.Open("style:header");
    if (!IsBook(manuscript)) {
        xml.Open("text:p", {{"text:style-name", "Header"}});
        xml.Text(RunningHeaderText(manuscript));
        // The "2" is only the field's shown text until the word processor fills in the current
        // page number.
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
    // First_20_Page uses pm2 and names Standard as its next style, so only the page where a First_
    // paragraph starts lacks the header and each page after it returns to Standard.
    xml.Open("style:master-page", {{"style:name", "First_20_Page"},
                                   {"style:display-name", "First Page"},
                                   {"style:page-layout-name", "pm2"},
                                   {"style:next-style-name", "Standard"}});
    xml.Close();
}

// Writes styles.xml in the order the OpenDocument schema wants: font faces, named styles, then the
// automatic page layouts and the master pages from OdtPageStyles.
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
    OdtDefaultStyle(xml, manuscript, look);
    OdtParagraphStyles(xml, look);
    xml.Close();  // office:styles
    OdtPageStyles(xml, manuscript, look);
    return xml.Finish();
}

// meta.xml carries the title, the language and, when one is given, the author as initial creator.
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

// The manifest lists the package root with the OpenDocument text media type and each of the three
// XML parts; the mimetype entry is not listed.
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

}  // namespace

std::string ManuscriptOdt(const Manuscript& manuscript)
{
    // The mimetype entry comes first in the package, as OpenDocument packages require, with the
    // same media type the manifest gives the root.
    return ZipPackage({{"mimetype", "application/vnd.oasis.opendocument.text", true},
                       {"content.xml", OdtContent(manuscript)},
                       {"styles.xml", OdtStyles(manuscript)},
                       {"meta.xml", OdtMeta(manuscript)},
                       {"META-INF/manifest.xml", OdtManifest()}});
}

}  // namespace qn
