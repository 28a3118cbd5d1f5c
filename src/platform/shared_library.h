#pragma once

namespace qn {

// The address of `symbol` in the shared library `soname`, which is loaded the first time
// one of its symbols is asked for: so that a library only some commands use costs the
// others nothing at start. Ends the program with the loader's message when the library
// or the symbol cannot be found, as the loader does at start for a library the program
// is linked with.
void* SharedLibrarySymbol(const char* soname, const char* symbol);

}  // namespace qn
