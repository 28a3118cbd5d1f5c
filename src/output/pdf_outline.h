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

// `pdf` with `author` (UTF-8) as the /Author of its document information, which Qt's PDF
// writer has no way to set; an incremental update as AddPdfOutline's, which may come
// before or after it. `pdf` must have an information dictionary without an author (as Qt
// writes it); anything else throws std::runtime_error. No author: `pdf` unchanged.
std::string AddPdfAuthor(std::string pdf, const std::string& author);

// `pdf` with `language` (a language tag, "en-GB") as the /Lang of its document catalog,
// which Qt's PDF writer has no way to set, so that readers and screen readers know the
// text's language; an incremental update as AddPdfOutline's, after it. A catalog that has
// a language already, or a tag that is not one, throws std::runtime_error.
std::string AddPdfLanguage(std::string pdf, const std::string& language);

}  // namespace qn
