// Feeds arbitrary bytes to the reader of the Compile window's choices file, then checks
// that the choices it read survive a write and a second read unchanged.
#include "output/compile_choices.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<qn::CompileChoices> read =
        qn::ParseCompileChoices(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    const std::optional<qn::CompileChoices> again = qn::ParseCompileChoices(qn::CompileChoicesText(*read));
    if (!again || *again != *read) std::abort();
    return 0;
}
