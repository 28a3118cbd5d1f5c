#pragma once

#include "output/manuscript.h"

#include <string>

namespace qn {

// The manuscript as a CommonMark file (what every format shares: manuscript_files.h):
// headings with "#", emphasis with "*" and "**", underline as <u>, a scene break as the
// thematic break "* * *"; every character Markdown would read as markup is escaped. Notes
// are pandoc's footnotes: "[^1]" where cited, "[^1]: …" after the paragraph citing them,
// numbered through the manuscript.
std::string ManuscriptMarkdown(const Manuscript& manuscript);

}  // namespace qn
