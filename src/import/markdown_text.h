#pragma once

#include "words/documents/document_text.h"

#include <string_view>
#include <vector>

namespace qn {

// The runs of a paragraph of Markdown text with its emphasis, the marks that make it taken
// out: "*x*" and "_x_" are italic, "**x**" and "__x__" bold, "***x***" both. Nothing else
// of Markdown is read; every other character stays.
//
// The rules are CommonMark's delimiter runs, simplified:
//  - A run of "*" or "_" opens emphasis when it is left-flanking (no white space after
//    it, and after it no punctuation unless white space or punctuation is before it) and
//    closes it when right-flanking (the same the other way). An "_" run that is both opens
//    only after punctuation and closes only before it. A line's ends are white space.
//  - A run with a letter or number on both sides (inside a word) neither opens nor closes,
//    for "*" as for "_": "snake_case" and "2*3*4" stay as written.
//  - Openers and closers pair as CommonMark pairs them (the nearest opener of the same
//    character, two marks taken where both have two, the "multiple of 3" rule); marks
//    left without a partner stay as text.
//  - A backslash before "*", "_", "`" or "\" makes that character text: the backslash is
//    taken out. Before any other character it stays.
//  - A code span (text between two runs of as many backticks) is text, its backticks
//    kept: no emphasis starts or ends inside it.
//
// Only "*", "_" and "\" are ever taken out. None is a letter, a number or white space, so
// taking it out never joins, splits or removes a word: the text holds the same words by
// the program's rule (a run of them alone held no letter, so it was no word).
// `text` is UTF-8.
std::vector<TextRun> MarkdownRuns(std::string_view text);

// The text of `piece`, a stretch of whole lines of a Markdown manuscript (UTF-8), as
// documents of another format hold it: its headings ("#" to "######" lines, and lines
// underlined by "===" or "---") heading paragraphs of their level, their marks and
// underlines taken out; every other paragraph's emphasis read by MarkdownRuns. Lines of
// code (fenced, or the metadata block when `sourceStart` says the piece begins the
// file), scene separators and lines without a letter or number stay as written, each a
// paragraph. Headings are found as the manuscript's plan finds them (MarkMarkdownLines).
//
// The other lines are paragraphs as `plain`, the readers' text of the same piece, has
// them: each line one, or, where the readers took blank lines to separate paragraphs of
// wrapped lines, the lines between blank lines one, joined by a space. A form feed or
// vertical tab is a space. The words are those of the piece, by the program's rule.
DocumentText MarkdownDocumentText(std::string_view piece, const DocumentText& plain, bool sourceStart);

}  // namespace qn
