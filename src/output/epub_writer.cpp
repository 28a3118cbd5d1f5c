/*
 * Builds an EPUB 3 book as one zip held in memory: container.xml points to EPUB/package.opf, whose
 * manifest and spine list the nav page, the stylesheet, the title page and one XHTML file per
 * chapter. Each page starts from XhtmlPage and fills the body that it leaves open. Chapters are
 * written in order with a note counter that is shared across the whole book. Inside a chapter,
 * each citation adds a link where it stands and queues its note, and the queued notes are written
 * after the chapter's last block.
 */
#include "output/epub_writer.h"

#include "output/manuscript_parts.h"
#include "output/xml_writer.h"
#include "output/zip_package.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>

namespace qn {

using namespace manuscript_parts;

namespace {

// A chapter's heading as a reader's table of contents shows it: never empty.
std::string ContentsTitle(const ManuscriptChapter& chapter, std::size_t number)
{
    // For example, a chapter with an empty heading and number 3 is listed as "Chapter 3".
    return chapter.heading.empty() ? "Chapter " + std::to_string(number) : chapter.heading;
}

void XhtmlRun(XmlWriter& xml, const TextRun& run)
{
    if (run.bold) xml.Open("strong");
    if (run.italic) xml.Open("em");
    if (run.underline) xml.Open("u");
    xml.Text(run.text);
    // Each flag that is set opened one element, so their sum is the number of elements to close.
    // Bold and underline give 1 + 0 + 1 = 2 closes.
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
    // This is a reference so that numbering carries from one chapter to the next. If chapter 1
    // cites two notes, the first note of chapter 2 is numbered 3.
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
            // The increment comes first, so the first note in the book is 1.
            const int number = ++notes.count;
            (note.note == NoteKind::kEndnote ? notes.endnotes : notes.footnotes).emplace_back(number, &note);
            const std::string id = std::to_string(number);
            // The link's id "noteref-N" is the target of the back link in XhtmlNoteText, and its
            // href points to "note-N", which XhtmlChapterNotes gives to the note.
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
    // The note starts with its number, linked back to its citation.
    xml.Open("p").Element("a", id, {{"href", "#noteref-" + id}, {"class", "note-back"}});
    xml.Text(" ");
    XhtmlRuns(xml, note);
    xml.Close();
}

void XhtmlChapterNotes(XmlWriter& xml, const XhtmlNotes& notes)
{
    // Footnotes become asides in citation order and come before any endnotes.
    for (const auto& [number, note] : notes.footnotes) {
        xml.Open("aside", {{"epub:type", "footnote"}, {"role", "doc-footnote"}, {"id", "note-" + std::to_string(number)}});
        XhtmlNoteText(xml, number, *note);
        xml.Close();
    }
    // When a chapter has no endnotes, no empty endnotes section is written.
    if (notes.endnotes.empty()) return;
    xml.Open("section", {{"epub:type", "endnotes"}, {"role", "doc-endnotes"}}).Open("ol", {{"class", "notes"}});
    for (const auto& [number, note] : notes.endnotes) {
        // The value attribute carries the book-wide number, so the list does not restart at 1 in
        // each chapter. A chapter whose first endnote is note 5 shows it as 5.
        xml.Open("li", {{"epub:type", "endnote"}, {"role", "doc-endnote"}, {"id", "note-" + std::to_string(number)},
                        {"value", std::to_string(number)}});
        XhtmlNoteText(xml, number, *note);
        xml.Close();
    }
    // Closes the ol, then the section.
    xml.Close().Close();
}

// The writer is returned with html and body still open, and callers write their content into body.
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
    // This is true at the start, after a scene break and after a heading, so that paragraph gets
    // class "first", which the stylesheet does not indent. Any plain paragraph clears it.
    bool afterBreak = true;
    for (const ManuscriptBlock& block : chapter.blocks) {
        if (block.sceneBreak) {
            xml.Element("p", SceneBreakMark(manuscript), {{"class", "scene-break"}});
            afterBreak = true;
        } else if (block.paragraph.headingLevel > 0) {
            // Heading level n becomes element hn; for example, level 2 gives h2.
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
    // This runs only after every block has queued its citations, so the notes are written at the
    // end of the chapter that cites them.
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
    // The number is padded to at least three digits: 7 gives "chapter-007.xhtml" and 1234 gives
    // "chapter-1234.xhtml".
    std::snprintf(name, sizeof name, "chapter-%03zu.xhtml", number);
    return name;
}

std::string XhtmlNavigation(const Manuscript& manuscript)
{
    XmlWriter xml = XhtmlPage(manuscript, "Contents");
    xml.Open("nav", {{"epub:type", "toc"}, {"id", "toc"}, {"role", "doc-toc"}});
    xml.Element("h1", "Contents");
    xml.Open("ol");
    // Chapters are numbered from 1, the same numbers used for the file names and the manifest ids.
    for (std::size_t i = 0; i < manuscript.chapters.size(); ++i) {
        xml.Open("li");
        xml.Element("a", ContentsTitle(manuscript.chapters[i], i + 1), {{"href", ChapterFileName(i + 1)}});
        xml.Close();
    }
    // With no chapters, the list would be empty, so it links to the title page instead, labelled
    // "Title" when the manuscript has no title.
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
    // The id "book-id" is the one that unique-identifier names on the package element.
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
    // Without a title page, title.xhtml stays in the spine but is marked outside the reading
    // order.
    xml.Empty("itemref", {{"idref", "title"}, {"linear", manuscript.titlePage ? "yes" : "no"}});
    xml.Empty("itemref", {{"idref", "nav"}});
    for (std::size_t i = 1; i <= manuscript.chapters.size(); ++i)
        xml.Empty("itemref", {{"idref", "chapter-" + std::to_string(i)}});
    return xml.Finish();
}

// The class "first" and the classes "scene-break", "title-page" and "notes" are the ones the page
// writers above put on their elements.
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

std::string ManuscriptEpub(const Manuscript& manuscript, std::string_view identifier, std::string_view modified)
{
    XmlWriter container;
    // Tells the reading system where to find the package document.
    container.Open("container", {{"version", "1.0"}, {"xmlns", "urn:oasis:names:tc:opendocument:xmlns:container"}});
    container.Open("rootfiles")
        .Empty("rootfile", {{"full-path", "EPUB/package.opf"}, {"media-type", "application/oebps-package+xml"}});
    // mimetype is the first entry; the chapter files are appended after these fixed entries.
    std::vector<ZipEntry> entries = {{"mimetype", "application/epub+zip", true},
                                     {"META-INF/container.xml", container.Finish()},
                                     {"EPUB/package.opf", EpubPackage(manuscript, identifier, modified)},
                                     {"EPUB/nav.xhtml", XhtmlNavigation(manuscript)},
                                     {"EPUB/style.css", std::string(kEpubStyle)},
                                     {"EPUB/title.xhtml", XhtmlTitlePage(manuscript)}};
    // The counter starts at 0 and chapters are written in order, so note numbers rise through the
    // book.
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
    // If /dev/urandom cannot be opened or does not yield all 16 bytes, every byte is drawn from
    // std::random_device instead.
    if (!random.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        std::random_device device;
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device());
    }
    // Sets the high nibble of byte 6 to 4; for example, 0xA7 becomes 0x47.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Sets the top two bits of byte 8 to 10; for example, 0xF3 becomes 0xB3.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    std::string text = "urn:uuid:";
    // Holds two hex digits and the terminator.
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 hex digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

}  // namespace qn
