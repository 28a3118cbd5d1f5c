#pragma once

#include "output/docx_writer.h"
#include "output/epub_writer.h"
#include "output/manuscript.h"
#include "output/markdown_writer.h"
#include "output/odt_writer.h"

#include <functional>
#include <string>

namespace qn {

// A manuscript as the bytes of a file of each format, one writer to a format:
// markdown_writer.h, odt_writer.h, docx_writer.h, epub_writer.h, and the PDF, which Qt
// draws outside the core (manuscript_pdf.h). Each chapter starts on a new page with its
// heading, a level-one heading; the document's own headings follow below it; italic, bold
// and underline are kept; a scene break is a centered "* * *" in a book and "#" in a
// standard manuscript. The title page, when asked for, holds the title, "by <author>", the
// genre and the word count as AboutWords gives it; a standard manuscript's in ODT and DOCX
// is the convention's, as the PDF's. A book's pages from the second have the page number
// in their footer, a standard manuscript's the running header. Liberation Serif and Times
// New Roman are named together, the one the other's fallback.

// What a file needs besides the manuscript.
struct ManuscriptFileNeeds {
    // The EPUB's unique identifier (a URN); a new one when empty.
    std::string epubIdentifier;
    // The EPUB's modification time, "CCYY-MM-DDThh:mm:ssZ"; the time now when empty.
    std::string epubModified;
    // Draws the PDF (ManuscriptPdf, or the command line's module that runs it).
    std::function<std::string(const Manuscript&)> pdf;
};

// The file of `format` for `manuscript`, the one way the Compile window and quillnest-cli
// make it. Throws std::logic_error for a PDF when `needs` has no one to draw it.
std::string ManuscriptBytes(const Manuscript& manuscript, ManuscriptFormat format, const ManuscriptFileNeeds& needs);

// The time now as an EPUB's modification time, "2026-12-13T17:00:00Z".
std::string EpubTimeNow();

}  // namespace qn
