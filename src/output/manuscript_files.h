#pragma once

#include "output/manuscript.h"

#include <string>
#include <string_view>

namespace qn {

// A manuscript as the bytes of a file of each format but PDF (which Qt draws: see
// manuscript_pdf.h). Each chapter starts on a new page with its heading, a level-one
// heading; the document's own headings follow below it; italic, bold and underline are
// kept; a scene break is a centered "* * *" in a book and "#" in a standard manuscript.
// The title page, when asked for, holds the title, "by <author>", the genre and the
// word count as AboutWords gives it; a standard manuscript's in ODT and DOCX is the
// convention's, as the PDF's (manuscript_pdf.h). A book's pages from the second have the
// page number in their footer, a standard manuscript's the running header. Liberation
// Serif and Times New Roman are named together, the one the other's fallback.

// CommonMark: headings with "#", emphasis with "*" and "**", underline as <u>, a scene
// break as the thematic break "* * *"; every character Markdown would read as markup is
// escaped. Notes are pandoc's footnotes: "[^1]" where cited, "[^1]: …" after the
// paragraph citing them, numbered through the manuscript.
std::string ManuscriptMarkdown(const Manuscript& manuscript);

// OpenDocument text (ODF 1.3), as a word processor opens it; styles named "Text body",
// "First paragraph", "Chapter heading", "Heading 2" … "Heading 6", "Scene break",
// "Footnote", "Endnote". Notes are text:note elements of their class where cited.
std::string ManuscriptOdt(const Manuscript& manuscript);

// Office Open XML (a Word document), with the same styles as the ODT; notes are
// references to word/footnotes.xml and word/endnotes.xml where cited.
std::string ManuscriptDocx(const Manuscript& manuscript);

// EPUB 3: a title page, a table of contents of the chapters, a file for each chapter.
// Notes are called by numbered links (epub:type "noteref") and written at their
// chapter's end: footnotes as asides ("footnote"), endnotes as a list ("endnotes").
// `identifier` is the book's unique identifier (a URN) and `modified` the time it was
// made, "CCYY-MM-DDThh:mm:ssZ".
std::string ManuscriptEpub(const Manuscript& manuscript, std::string_view identifier, std::string_view modified);

// A fresh identifier for an EPUB: "urn:uuid:" and a random (version 4) UUID.
std::string NewEpubIdentifier();

}  // namespace qn
