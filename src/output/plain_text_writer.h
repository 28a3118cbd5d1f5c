#pragma once

#include "output/manuscript.h"

#include <string>

namespace qn {

// The manuscript as UTF-8 text: a paragraph a line, a blank line after each; a heading
// is a line of its own as well; a scene break is "* * *" in a book and "#" in a standard
// manuscript. Emphasis has no mark. A note follows the paragraph citing it as a line of
// its own starting with "[*]" ("[**]" for the paragraph's second note, and so on), the
// same mark where it is cited: marks of no letter or number, so that the text holds the
// words it held. The title page, when asked for, is the title and the lines under it.
std::string ManuscriptPlainText(const Manuscript& manuscript);

}  // namespace qn
