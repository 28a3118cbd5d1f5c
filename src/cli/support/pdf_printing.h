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

// Drawing with Qt loads some fifty libraries, which would slow the start of every command.
// So the two functions above live in a module of their own, loaded only by the commands
// that make a PDF: "quillnest-cli-pdf.so", beside quillnest-cli in the build and in the
// installed library folder ("<libdir>/quillnest") otherwise. The module hands over its
// functions through this table.
struct PdfPrinting {
    void (*printWork)(const _engine& work, const PrintSections& sections, const std::string& pdfPath);
    std::string (*manuscript)(const Manuscript& manuscript);
};

}  // namespace qn

// The module's one entry point, looked up by name.
extern "C" const qn::PdfPrinting* QuillnestPdfPrinting();

namespace qn {

}  // namespace qn
