#pragma once

#include "output/manuscript.h"

#include <string>

namespace qn {

// The manuscript as OpenDocument text (ODF 1.3), as a word processor opens it (what every
// format shares: manuscript_files.h); styles named "Text body", "First paragraph",
// "Chapter heading", "Heading 2" … "Heading 6", "Scene break", "Footnote", "Endnote".
// Notes are text:note elements of their class where cited.
std::string ManuscriptOdt(const Manuscript& manuscript);

}  // namespace qn
