#include "platform/shared_library.h"

#include "platform/core_text.h"
#include "platform/file_error.h"

#include <dlfcn.h>

namespace qn {

namespace {

[[noreturn]] void CannotLoad(const char* soname, const char* what)
{
    const char* reason = ::dlerror();
    throw FileError(FillText(CoreText("qn::SharedLibrary", "Documents in zip packages (docx, odt) cannot be read or "
                                                           "written: the library %1 cannot be loaded (%2)."),
                             {soname, reason != nullptr ? reason : what}));
}

}  // namespace

void* SharedLibrarySymbol(const char* soname, const char* symbol)
{
    // dlopen hands out the one copy of a library however often it is asked, loaded once.
    void* const library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) CannotLoad(soname, soname);
    void* const address = ::dlsym(library, symbol);
    if (address == nullptr) CannotLoad(soname, symbol);
    return address;
}

}  // namespace qn
