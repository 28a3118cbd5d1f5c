#pragma once

namespace qn {

// The address of `symbol` in the shared library `soname`, which is loaded the first time
// one of its symbols is asked for: so that a library only some commands use costs the
// others nothing at start. Throws FileError with the loader's message when the library
// or the symbol cannot be found (a broken installation): the reading or writing of the
// one file that needed it fails, and the program goes on.
void* SharedLibrarySymbol(const char* soname, const char* symbol);

}  // namespace qn
