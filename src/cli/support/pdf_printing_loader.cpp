#include "cli/support/pdf_printing.h"

#include <dlfcn.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace qn {

namespace {

// The folder of the running quillnest-cli, from the kernel, not from argv[0].
std::string ProgramFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/'));
}

// Loads the module once: beside the program (the build), else in the installed library
// folder. Only those two places are tried, never the library search path, so no other
// file can stand in for it.
const PdfPrinting& Printing()
{
    static const PdfPrinting* const printing = [] {
        const std::string folder = ProgramFolder();
        std::string failures;
        for (const std::string& path : {folder + "/quillnest-cli-pdf.so", folder + "/" QN_PDF_MODULE_FROM_BIN}) {
            if (::access(path.c_str(), F_OK) != 0) continue;
            void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            const auto entry = module == nullptr ? nullptr
                               : reinterpret_cast<const PdfPrinting* (*)()>(::dlsym(module, "QuillnestPdfPrinting"));
            if (entry != nullptr) return entry();
            const char* error = ::dlerror();
            failures += std::string("; ") + (error != nullptr ? error : path);
        }
        throw std::runtime_error("cannot load the PDF printing of quillnest-cli (quillnest-cli-pdf.so, looked for in " +
                                 folder + " and " + folder + "/" QN_PDF_MODULE_FROM_BIN ")" + failures);
        return static_cast<const PdfPrinting*>(nullptr);
    }();
    return *printing;
}

}  // namespace

void PrintWorkToPdf(const _engine& work, const PrintSections& sections, const std::string& pdfPath)
{
    Printing().printWork(work, sections, pdfPath);
}

std::string ManuscriptToPdf(const Manuscript& manuscript)
{
    return Printing().manuscript(manuscript);
}

}  // namespace qn
