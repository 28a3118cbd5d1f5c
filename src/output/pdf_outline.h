#pragma once

#include <string>
#include <vector>

namespace qn {

// A bookmark of a PDF's outline: its title (UTF-8) and the page it opens, counted from 0.
struct PdfBookmark {
    std::string title;
    int page = 0;
};

// `pdf` with `bookmarks` as its outline, one level deep, and the viewer told to show it.
// The file is not rewritten: an incremental update is appended (a new version of the
// document catalog, the outline's objects, their cross-reference section and a trailer
// that points at the previous one), so every byte of `pdf` stays where it was.
// `pageHeight` is the height of the pages in points: a bookmark opens its page at the top.
// `pdf` must be a whole file with a classic cross-reference table (as Qt writes one) and
// a flat page tree; anything else, and a bookmark's page that is not in the file, throws
// std::runtime_error. No bookmarks: `pdf` unchanged.
std::string AddPdfOutline(std::string pdf, const std::vector<PdfBookmark>& bookmarks, double pageHeight);

}  // namespace qn
