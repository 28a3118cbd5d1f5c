#include "cli/support/pdf_printing.h"

#include <stdexcept>

namespace qn {

// This quillnest-cli was built where Qt's print support could not be found.
void PrintWorkToPdf(const _engine&, const PrintSections&, const std::string&)
{
    throw std::runtime_error("this quillnest-cli was built without Qt print support and cannot print");
}

std::string ManuscriptToPdf(const Manuscript&)
{
    throw std::runtime_error("this quillnest-cli was built without Qt print support and cannot make a PDF");
}

}  // namespace qn
