#pragma once

#include "import/imported_work.h"
#include "import/manuscript_plan.h"
#include "words/documents/document_words.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace qn {

// Told as a manuscript is cut: `done` of the plan's `total` chapters are cut (0 before the
// first). May throw to stop the cut; what was cut so far stays in the folder, for its
// owner to remove.
using CutProgress = std::function<void(std::size_t done, std::size_t total)>;

// Cuts the chapters of `plan` out of their sources into documents in `folder` (one a
// chapter, "<n>.<ext>"), each in the sources' own format with their formatting (see
// DocumentCutter), and returns them as the chapters of a new work named `workName`.
//
// A chapter is cut at the top-level parts of its source (a docx or odt body's paragraphs
// and tables, an rtf's paragraphs, a txt's lines) where its first paragraph begins; a
// chapter whose first paragraph lies inside a part (a table holding two chapters'
// headings) begins with that part, and one left with no part of its own is taken into the
// chapter before. Its heading is left out of its document (compile writes it from the
// chapter's name) when the heading is parts of its own; else it stays in the text.
//
// Markdown and text become txt documents. With `documentFormat` given, every document is
// of that format: a source of another (Markdown and text being txt) is converted, each
// chapter cut from it read by the document readers into paragraphs and written by the
// manuscript writers (ManuscriptBlocks; the DOCX, ODT, RTF and text writers) without its
// heading; its words, notes, headings, emphasis and scene breaks are kept, the source's
// styles, pictures and layout are not. Markdown converted so keeps its headings (as
// heading paragraphs) and its emphasis, the marks taken out (MarkdownDocumentText); as txt
// it stays as written. Text that is not UTF-8 is not converted.
// Every document is counted again once written:
// a chapter whose document does not hold exactly the words the plan gives it stops the
// whole import, so that no word of the manuscript is ever lost or doubled.
//
// A work has room for `mostChapters` chapters (fewer than kMostImportedChapters when they
// are added to a work's own): the chapters from the last one it has room for on are cut as
// that one's document, every word kept, their scenes after its own, their names in its
// `joined` (ImportLimitNotes tells). Chapters in later files are added to it as text, so
// that only txt documents can take them, or, converted, to a converted document.
//
// Throws FileError: no room (`mostChapters` 0), sources of different formats without
// `documentFormat` (a work has one), a source that cannot
// be read or cut, or is cut at other places than it was planned at (its parts do not hold
// the plan's paragraphs), a word count that differs, a document that cannot be written.
// The sources are never written. `progress` hears of each chapter cut.
// The document format (1 txt … 4 odt) CutManuscript makes the chapters of `plan` in:
// `documentFormat` when given, else the sources' one format (Markdown and text being
// txt). Throws FileError, as CutManuscript does, when the sources are of different
// formats and none is given.
std::uint8_t ImportedDocumentFormat(const ManuscriptPlan& plan, std::optional<DocumentFormat> documentFormat);

ImportedWork CutManuscript(const ManuscriptPlan& plan, const std::string& workName, const std::string& folder,
                           const DocumentLimits& limits = {}, std::size_t mostChapters = kMostImportedChapters,
                           std::optional<DocumentFormat> documentFormat = std::nullopt,
                           const CutProgress& progress = {});

}  // namespace qn
