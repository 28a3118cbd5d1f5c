#include "platform/shared_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace qn {

namespace {

[[noreturn]] void CannotLoad(const char* what)
{
    const char* reason = ::dlerror();
    std::fprintf(stderr, "%s: %s\n", what, reason != nullptr ? reason : "cannot be loaded");
    std::_Exit(127);
}

}  // namespace

void* SharedLibrarySymbol(const char* soname, const char* symbol)
{
    // dlopen hands out the one copy of a library however often it is asked, loaded once.
    void* const library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) CannotLoad(soname);
    void* const address = ::dlsym(library, symbol);
    if (address == nullptr) CannotLoad(symbol);
    return address;
}

}  // namespace qn
