#pragma once

#include "output/manuscript.h"

#include <string>
#include <string_view>
#include <vector>

// What more than one of the manuscript's file writers puts on the page: the title page's
// lines, the scene break, and the page and type of each layout.
namespace qn::manuscript_parts {

bool IsBook(const Manuscript& manuscript);

// "* * *" in a book, "#" in a standard manuscript.
std::string_view SceneBreakMark(const Manuscript& manuscript);

// The lines of a book's title page under the title (and of any title page in a format
// without pages).
std::vector<std::string> TitlePageLines(const Manuscript& manuscript);

// A standard manuscript's title page opens with a line of the author's name at the left
// and the word count at the right (at a right tab stop at the text's right edge); the title
// and "by <author>" follow, centred about a third down the page.
bool HasManuscriptTitlePage(const Manuscript& manuscript);

// That first line: the author, a tab, the word count.
std::string ContactLine(const Manuscript& manuscript);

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

PageLook LookOf(const Manuscript& manuscript);

// The width between the margins, "6.50in".
std::string TextWidth(const PageLook& look);

}  // namespace qn::manuscript_parts
