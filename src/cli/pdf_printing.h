#pragma once

#include <string>

namespace qn {

class _engine;
struct Manuscript;
struct PrintSections;

// Prints the chosen sections of `work` as the program prints them, into one PDF file:
// every section a job of its own, each starting on a new page, in the fixed order. Needs
// no display. The file at `pdfPath` is replaced whole once the PDF is complete; "-" is
// standard output. Throws FileError when the file cannot be written.
void PrintWorkToPdf(const _engine& work, const PrintSections& sections, const std::string& pdfPath);

// The bytes of a compiled manuscript as a PDF. Needs no display.
std::string ManuscriptToPdf(const Manuscript& manuscript);

}  // namespace qn
