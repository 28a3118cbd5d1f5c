#pragma once

#include "output/manuscript.h"

#include <string>
#include <string_view>

namespace qn {

// The manuscript as EPUB 3 (what every format shares: manuscript_files.h): a title page, a
// table of contents of the chapters, a file for each chapter. Notes are called by numbered
// links (epub:type "noteref") and written at their chapter's end: footnotes as asides
// ("footnote"), endnotes as a list ("endnotes"). `identifier` is the book's unique
// identifier (a URN) and `modified` the time it was made, "CCYY-MM-DDThh:mm:ssZ".
std::string ManuscriptEpub(const Manuscript& manuscript, std::string_view identifier, std::string_view modified);

// A fresh identifier for an EPUB: "urn:uuid:" and a random (version 4) UUID.
std::string NewEpubIdentifier();

}  // namespace qn
