// Feeds arbitrary bytes to the reader of the aliases file, then checks that the aliases it
// read survive a write and a second read unchanged.
#include "model/alias_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qn::WorkAliases read;
    try {
        read = qn::ParseAliasesFile(std::string_view(reinterpret_cast<const char*>(data), size), "aliases.txt");
    } catch (const qn::DamagedAliasesFile&) {
        return 0;
    }
    if (qn::ParseAliasesFile(qn::AliasesFileText(read), "aliases.txt") != read) std::abort();
    return 0;
}
