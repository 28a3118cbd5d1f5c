#include "output/manuscript_parts.h"

#include <cstdio>

namespace qn::manuscript_parts {

bool IsBook(const Manuscript& manuscript)
{
    return manuscript.layout == ManuscriptLayout::kBook;
}

std::string_view SceneBreakMark(const Manuscript& manuscript)
{
    return IsBook(manuscript) ? "* * *" : "#";
}

std::vector<std::string> TitlePageLines(const Manuscript& manuscript)
{
    std::vector<std::string> lines;
    if (!manuscript.author.empty()) lines.push_back("by " + manuscript.author);
    if (!manuscript.genre.empty()) lines.push_back(manuscript.genre);
    lines.push_back(AboutWords(manuscript.words));
    return lines;
}

bool HasManuscriptTitlePage(const Manuscript& manuscript)
{
    return manuscript.titlePage && !IsBook(manuscript);
}

std::string ContactLine(const Manuscript& manuscript)
{
    return manuscript.author + "\t" + AboutWords(manuscript.words);
}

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

std::string TextWidth(const PageLook& look)
{
    char width[32];
    std::snprintf(width, sizeof width, "%.2fin", std::stod(look.pageWidth) - 2 * std::stod(look.margin));
    return width;
}

}  // namespace qn::manuscript_parts
