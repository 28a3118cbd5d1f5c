#pragma once

#include <string_view>

namespace qn {

// Whether a paragraph's text (UTF-8, white space as single spaces) reads as a chapter's
// title in English, German or Spanish, in any case:
//  - a word that numbers its kind ("Chapter", "Part", "Book"; "Kapitel", "Teil", "Buch";
//    "Capítulo", "Parte", "Libro") followed by a number: digits, a Roman numeral, or
//    number words of those languages ("Three", "Twenty-One", "Drei", "Primero",
//    "Treinta y uno"); in German also the number or its ordinal first ("1. Kapitel",
//    "Erstes Kapitel", "Zweiter Teil");
//  - a word that is a chapter of its own: "Prologue", "Epilogue", "Interlude",
//    "Foreword", "Preface", "Afterword"; "Prolog", "Epilog", "Vorwort", "Nachwort",
//    "Zwischenspiel"; "Prólogo", "Epílogo", "Prefacio", "Interludio";
// and then nothing, or a title after a mark that sets it apart (":", ".", "-", "–", "—"):
// "Chapter XII: A Storm at Sea". Without the mark the line is taken for a sentence
// ("Part two of the plan was simple"). At most kMaxChapterLineWords words.
bool IsChapterLine(std::string_view text);

inline constexpr int kMaxChapterLineWords = 15;

}  // namespace qn
