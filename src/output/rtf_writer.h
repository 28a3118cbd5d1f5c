#pragma once

#include "output/manuscript.h"

#include <string>
#include <string_view>

namespace qn {

// The manuscript as RTF, small and plain: a header with a font table (Liberation Serif,
// Times New Roman its stand-in) and the program's own reader in mind. A paragraph is a
// \pard … \par, its runs in groups of \i, \b and \ul; a heading has the \outlinelevel of
// its level; a scene break is a centred "* * *" in a book and "#" in a standard
// manuscript; a note is a \footnote group where it is cited (\ftnalt for an endnote),
// marked by \chftn. Every character outside ASCII is a \uN escape with "?" for readers
// that know no Unicode. No title page unless the manuscript asks for one (its title and
// the lines under it); each chapter after the first starts a new page.
std::string ManuscriptRtf(const Manuscript& manuscript);

// `text` (UTF-8) as RTF text: "\", "{" and "}" escaped, a tab \tab, a line end, form
// feed or vertical tab a space, characters outside ASCII \uN? (those past U+FFFF as their
// two UTF-16 halves), other control characters left out and bytes that are not UTF-8
// written as U+FFFD.
std::string RtfText(std::string_view text);

}  // namespace qn
