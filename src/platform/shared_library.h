#pragma once

namespace qn {

// The address of `symbol` in the shared library `soname`, which is loaded the first time
// one of its symbols is asked for: so that a library only some commands use costs the
// others nothing at start. Throws FileError with the loader's message when the library
// or the symbol cannot be found (a broken installation): the reading or writing of the
// one file that needed it fails, and the program goes on.
void* SharedLibrarySymbol(const char* soname, const char* symbol);

}  // namespace qn

// Defines the library function `name` to pass its call on to the same function of the
// library whose soname QN_PASS_ON_LIBRARY gives, looked up on the function's first call.
#define QN_PASS_ON(Result, name, parameters, arguments)                                          \
    Result name parameters                                                                       \
    {                                                                                            \
        static const auto real =                                                                 \
            reinterpret_cast<decltype(&name)>(::qn::SharedLibrarySymbol(QN_PASS_ON_LIBRARY, #name)); \
        return real arguments;                                                                   \
    }
