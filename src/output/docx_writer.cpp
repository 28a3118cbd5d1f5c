/*
 * Builds a docx package in memory from a Manuscript. DocxDocument walks the title page, chapters
 * and blocks into word/document.xml and, as it goes, collects each cited note into a DocxNoteList.
 * The content types, the document relationships and the optional footnotes and endnotes parts are
 * then decided from those lists. Styles, settings, header, footer, font table and core properties
 * are each built by their own function from the manuscript and its PageLook. ManuscriptDocx zips
 * every part, so DocxDocument must run before anything that reads the note lists.
 */
#include "output/docx_writer.h"

#include "output/manuscript_parts.h"
#include "output/xml_writer.h"
#include "output/zip_package.h"

#include <array>

namespace qn {

using namespace manuscript_parts;

namespace {

constexpr std::string_view kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A length in twentieths of a point from "<number>in" or "<number>pt".
std::string Twips(std::string_view length)
{
    // std::stod reads the leading number and stops at the unit. "in" counts 1440 a unit and any
    // other suffix counts as points at 20. Adding 0.5 before the cast rounds the result: "1.25in"
    // gives 1800 and "12pt" gives 240.
    const double number = std::stod(std::string(length));
    const double perUnit = length.ends_with("in") ? 1440.0 : 20.0;
    return std::to_string(static_cast<long>(number * perUnit + 0.5));
}

// Half points from "<number>pt".
std::string HalfPoints(std::string_view size)
{
    // Doubles the leading number and rounds it the same way: "12pt" gives 24 and "10.5pt" gives
    // 21.
    return std::to_string(static_cast<long>(std::stod(std::string(size)) * 2 + 0.5));
}

// Splits the text at tabs, writing each tab as w:tab and the text between tabs as w:t with
// xml:space="preserve" so edge spaces survive. "a\t\tb" gives w:t, w:tab, w:tab, w:t; empty
// segments, including an empty text, write no w:t.
void DocxText(XmlWriter& xml, std::string_view text)
{
    std::size_t start = 0;
    for (std::size_t tab; (tab = text.find('\t', start)) != std::string_view::npos; start = tab + 1) {
        if (tab > start) xml.Element("w:t", text.substr(start, tab - start), {{"xml:space", "preserve"}});
        xml.Empty("w:tab");
    }
    if (start < text.size()) xml.Element("w:t", text.substr(start), {{"xml:space", "preserve"}});
}

// w:rPr is written only when the run has at least one of bold, italic or underline, with its
// children in the order b, i, u.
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
    // Each pointer points into a block's notes, so a list is only usable while the manuscript
    // lives. A note's position in its list plus one is its identifier.
    std::vector<const TextParagraph*> footnotes;
    std::vector<const TextParagraph*> endnotes;
};

// A paragraph of `style` holding the block's runs and a reference where it cites a note.
void DocxBlockParagraph(XmlWriter& xml, std::string_view style, const ManuscriptBlock& block, DocxNoteList& notes)
{
    // ForEachCitation hands each run to the first callback and, at each citation, the note's index
    // within block.notes to the second.
    xml.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", style}}).Close();
    ForEachCitation(
        block, [&](const TextRun& run) { DocxRun(xml, run); },
        [&](std::size_t index) {
            const TextParagraph& note = block.notes[index];
            const bool endnote = note.note == NoteKind::kEndnote;
            // Footnotes and endnotes are counted in separate lists, so a footnote 1 and an endnote
            // 1 can both exist.
            auto& kept = endnote ? notes.endnotes : notes.footnotes;
            kept.push_back(&note);
            // Identifiers 0 and -1 are the separators'.
            xml.Open("w:r").Open("w:rPr").Empty("w:vertAlign", {{"w:val", "superscript"}}).Close();
            // The identifier is the list's size after the push: the first footnote cited gets 1,
            // the next 2, matching the numbering DocxNotesPart gives.
            xml.Empty(endnote ? "w:endnoteReference" : "w:footnoteReference", {{"w:id", std::to_string(kept.size())}});
            xml.Close();
        });
    xml.Close();
}

// word/footnotes.xml or word/endnotes.xml: the separators, then `notes` numbered from 1.
std::string DocxNotesPart(const std::vector<const TextParagraph*>& notes, bool endnotes)
{
    // `kind` forms every element name here: "footnote" gives a w:footnotes root, w:footnote
    // entries and a w:footnoteRef mark.
    const std::string kind = endnotes ? "endnote" : "footnote";
    XmlWriter xml;
    xml.Open("w:" + kind + "s", {{"xmlns:w", kWordNamespace}});
    for (const char* separator : {"separator", "continuationSeparator"}) {
        // The first letter picks the identifier: "separator" gets -1 and "continuationSeparator"
        // gets 0.
        xml.Open("w:" + kind, {{"w:type", separator}, {"w:id", separator[0] == 's' ? "-1" : "0"}});
        xml.Open("w:p").Open("w:r").Empty(std::string("w:") + separator).Close().Close();
        xml.Close();
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // i + 1 matches the identifier DocxBlockParagraph wrote for the same note, since both
        // follow the list's order.
        xml.Open("w:" + kind, {{"w:id", std::to_string(i + 1)}});
        xml.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", "FootnoteText"}}).Close();
        xml.Open("w:r").Open("w:rPr").Empty("w:vertAlign", {{"w:val", "superscript"}}).Close();
        // The note opens with its superscript number mark, then a preserved space, then the note's
        // own runs.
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

// Fills `notes` with every note cited, in order of citation, as a side effect that ManuscriptDocx
// relies on.
std::string DocxDocument(const Manuscript& manuscript, DocxNoteList& notes)
{
    const PageLook look = LookOf(manuscript);
    XmlWriter xml;
    xml.Open("w:document", {{"xmlns:w", kWordNamespace},
                            {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}});
    xml.Open("w:body");
    // A manuscript title page gives a contact line, the title and "by" the author when there is
    // one. Otherwise, a title page alone gives the title and its extra lines as subtitles.
    if (HasManuscriptTitlePage(manuscript)) {
        DocxParagraph(xml, "Contact", {{ContactLine(manuscript)}});
        DocxParagraph(xml, "Title", {{manuscript.title}});
        if (!manuscript.author.empty()) DocxParagraph(xml, "Subtitle", {{"by " + manuscript.author}});
    } else if (manuscript.titlePage) {
        DocxParagraph(xml, "Title", {{manuscript.title}});
        for (const std::string& line : TitlePageLines(manuscript)) DocxParagraph(xml, "Subtitle", {{line}});
    }
    for (const ManuscriptChapter& chapter : manuscript.chapters) {
        if (chapter.headingShown) DocxParagraph(xml, "Heading1", {{chapter.heading}});
        // Resets for each chapter so that its first text paragraph is unindented. Heading, text,
        // text, scene break, text gives FirstParagraph, BodyText, SceneBreak, FirstParagraph.
        bool afterBreak = true;
        for (const ManuscriptBlock& block : chapter.blocks) {
            if (block.sceneBreak) {
                DocxParagraph(xml, "SceneBreak", {{std::string(SceneBreakMark(manuscript))}});
                afterBreak = true;
            } else if (block.paragraph.headingLevel > 0) {
                // A heading level n takes style "Heading" + n. DocxStyles defines levels 1 to 6.
                DocxBlockParagraph(xml, "Heading" + std::to_string(block.paragraph.headingLevel), block, notes);
                afterBreak = true;
            } else {
                DocxBlockParagraph(xml, afterBreak ? "FirstParagraph" : "BodyText", block, notes);
                afterBreak = false;
            }
        }
    }
    // The section properties close the body. A book references only the footer and any other
    // manuscript only the header, though both parts are always packaged.
    xml.Open("w:sectPr");
    if (!IsBook(manuscript)) xml.Empty("w:headerReference", {{"w:type", "default"}, {"r:id", "rIdHeader"}});
    else xml.Empty("w:footerReference", {{"w:type", "default"}, {"r:id", "rIdFooter"}});
    xml.Empty("w:pgSz", {{"w:w", Twips(look.pageWidth)}, {"w:h", Twips(look.pageHeight)}});
    const std::string margin = Twips(look.margin);
    // All four margins share one value. The 720 twips for header and footer distance are half an
    // inch.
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
    // lineHeight is read as a percentage and turned into 240ths of a line, rounding down: "200"
    // gives 480, which is double spacing. std::stoi also accepts a trailing "%", so "150%" gives
    // 360.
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
    // Writes one paragraph style. A null basedOn leaves out w:basedOn, and an empty std::function
    // leaves out its pPr or rPr.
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
    // Normal is the default style with no properties of its own. Font, size, language and spacing
    // come from docDefaults above.
    xml.Open("w:style", {{"w:type", "paragraph"}, {"w:default", "1"}, {"w:styleId", "Normal"}});
    xml.Empty("w:name", {{"w:val", "Normal"}});
    xml.Close();
    style("BodyText", "Body Text", "Normal", [&] { xml.Empty("w:ind", {{"w:firstLine", Twips(look.indent)}}); }, {});
    // First Paragraph inherits from Body Text and only sets the first-line indent back to zero.
    style("FirstParagraph", "First Paragraph", "BodyText", [&] { xml.Empty("w:ind", {{"w:firstLine", "0"}}); }, {});
    style(
        "Heading1", "heading 1", "Normal",
        [&] {
            xml.Empty("w:keepNext");
            // Every chapter heading starts a new page. The 2160 twips before it drop it an inch
            // and a half.
            xml.Empty("w:pageBreakBefore");
            xml.Empty("w:spacing", {{"w:before", "2160"}, {"w:after", "720"}});
            centered();
            xml.Empty("w:outlineLvl", {{"w:val", "0"}});
        },
        [&] {
            xml.Empty("w:b");
            xml.Empty("w:sz", {{"w:val", HalfPoints(look.headingSize)}});
        });
    // w:outlineLvl is zero-based, so Heading2 gets 1 and Heading6 gets 5, following Heading1's 0.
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
            // The title's drop from the top of the page comes from the look and is converted to
            // twips like the page sizes.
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
              // One right tab at the text width pushes whatever follows the tab in a Contact
              // paragraph to the right margin.
              xml.Empty("w:tab", {{"w:val", "right"}, {"w:pos", Twips(TextWidth(look))}});
              xml.Close();
          },
          {});
    // Header paragraphs are set right-aligned. Footer paragraphs are centred, like the book's page
    // number.
    style("Header", "header", "Normal", [&] { xml.Empty("w:jc", {{"w:val", "right"}}); }, {});
    style("Footer", "footer", "Normal", centered, {});
    return xml.Finish();
}

// Word hyphenates a book as LibreOffice does the ODT; a standard manuscript is not.
std::string DocxSettings(const Manuscript& manuscript)
{
    XmlWriter xml;
    xml.Open("w:settings", {{"xmlns:w", kWordNamespace}});
    // w:autoHyphenation is "true" only when IsBook holds.
    xml.Empty("w:autoHyphenation", {{"w:val", IsBook(manuscript) ? "true" : "false"}});
    return xml.Finish();
}

// The running header text is followed by a PAGE field. Its cached text "2" is what shows until the
// field is updated.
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
    // The same PAGE field as the header's, alone in a Footer-styled paragraph.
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
    // The table names one font, the look's, with the look's fallback as its alternate name.
    xml.Open("w:font", {{"w:name", look.fontName}});
    xml.Empty("w:altName", {{"w:val", look.fallbackFont}});
    xml.Empty("w:panose1", {{"w:val", "02020603050405020304"}});  // Times New Roman's, and Liberation Serif's
    xml.Empty("w:charset", {{"w:val", "00"}});
    xml.Empty("w:family", {{"w:val", "roman"}});
    xml.Empty("w:pitch", {{"w:val", "variable"}});
    return xml.Finish();
}

// Core properties carry the title and language always and the creator only when an author is set.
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

// Each triple is written in order as one Relationship's Id, Type and Target.
std::string Relationships(std::initializer_list<std::array<std::string_view, 3>> relationships)
{
    XmlWriter xml;
    xml.Open("Relationships", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/relationships"}});
    for (const auto& [id, type, target] : relationships)
        xml.Empty("Relationship", {{"Id", id}, {"Type", type}, {"Target", target}});
    return xml.Finish();
}

// Overrides name each part the package holds. Footnotes and endnotes appear only when their list
// is non-empty, matching the entries ManuscriptDocx adds, so DocxDocument must have filled `notes`
// first.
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

}  // namespace

std::string ManuscriptDocx(const Manuscript& manuscript)
{
    constexpr std::string_view relationship = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string styles = std::string(relationship) + "styles";
    const std::string header = std::string(relationship) + "header";
    const std::string footer = std::string(relationship) + "footer";
    const std::string fonts = std::string(relationship) + "fontTable";
    DocxNoteList notes;
    // The document is built before anything else because building it fills `notes`, which the
    // content types, relationships and note parts read.
    std::string document = DocxDocument(manuscript, notes);
    XmlWriter relationships;
    relationships.Open("Relationships", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/relationships"}});
    relationships.Empty("Relationship", {{"Id", "rIdStyles"}, {"Type", styles}, {"Target", "styles.xml"}});
    // rIdHeader and rIdFooter must match the r:id values DocxDocument writes in w:sectPr. Both
    // relationships are always present.
    relationships.Empty("Relationship", {{"Id", "rIdHeader"}, {"Type", header}, {"Target", "header1.xml"}});
    relationships.Empty("Relationship", {{"Id", "rIdFooter"}, {"Type", footer}, {"Target", "footer1.xml"}});
    relationships.Empty("Relationship", {{"Id", "rIdFonts"}, {"Type", fonts}, {"Target", "fontTable.xml"}});
    relationships.Empty("Relationship", {{"Id", "rIdSettings"},
                                         {"Type", std::string(relationship) + "settings"},
                                         {"Target", "settings.xml"}});
    // A notes relationship is written only when at least one note of that kind is cited, like its
    // part and content-type override.
    if (!notes.footnotes.empty())
        relationships.Empty("Relationship", {{"Id", "rIdFootnotes"},
                                             {"Type", std::string(relationship) + "footnotes"},
                                             {"Target", "footnotes.xml"}});
    if (!notes.endnotes.empty())
        relationships.Empty("Relationship", {{"Id", "rIdEndnotes"},
                                             {"Type", std::string(relationship) + "endnotes"},
                                             {"Target", "endnotes.xml"}});
    // Every part except the note parts is always packaged. Package relationships point to the main
    // document and the core properties.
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
    // The note parts are appended after the fixed entries and numbered from 1 in citation order.
    if (!notes.footnotes.empty()) entries.push_back({"word/footnotes.xml", DocxNotesPart(notes.footnotes, false)});
    if (!notes.endnotes.empty()) entries.push_back({"word/endnotes.xml", DocxNotesPart(notes.endnotes, true)});
    return ZipPackage(entries);
}

}  // namespace qn
