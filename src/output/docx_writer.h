#pragma once

#include "output/manuscript.h"

#include <string>

namespace qn {

// The manuscript as Office Open XML (a Word document), with the same styles as the ODT
// (odt_writer.h; what every format shares: manuscript_files.h); notes are references to
// word/footnotes.xml and word/endnotes.xml where cited.
std::string ManuscriptDocx(const Manuscript& manuscript);

}  // namespace qn
