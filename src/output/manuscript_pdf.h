#pragma once

#include "output/manuscript.h"

#include <string>

namespace qn {

// The manuscript as a PDF file's bytes, laid out as its layout says: an optional title
// page, each chapter from a new page with its heading, and the chapters as the PDF's
// bookmarks. A book is an A5 page in Liberation Serif with first-line indents, title,
// "by <author>", genre and the rounded word count on its title page and the page number
// at the foot of each page from the second; a standard manuscript is US Letter in 12-point
// Liberation Serif (Times' metrics), double-spaced, with one-inch margins, the title page
// of the convention (the author's name top left, the rounded word count top right, title
// and "by <author>" a third down) and the header "Surname / TITLE / page" from the second
// page. The fonts are embedded. A chapter's footnotes and endnotes are numbered from 1
// in it, called by superscript numbers and written at its end under "Notes".
//
// Qt lays out text only inside a GUI application: one must exist (an offscreen one will
// do), else std::runtime_error is thrown. It may run on a worker QThread (a thread not
// started by QThread makes Qt warn about its timers). It can also throw
// std::runtime_error when the file Qt made cannot be given its bookmarks.
std::string ManuscriptPdf(const Manuscript& manuscript);

}  // namespace qn
