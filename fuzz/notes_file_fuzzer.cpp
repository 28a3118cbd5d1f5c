// Feeds arbitrary bytes to the picture notes file reader, then checks that the list it
// read survives a write and a second read unchanged, and that lookups stay in step.
#include "model/picture_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qn::cGLData read;
    read.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.fileNames().size() != read.notes().size()) std::abort();

    qn::cGLData again;
    again.LoadFromText(read.ToText());
    if (again.fileNames() != read.fileNames() || again.notes() != read.notes()) std::abort();

    if (!read.fileNames().empty()) {
        const std::string first = read.fileNames().front();
        if (read.GetNote(first) != read.notes().front()) std::abort();
        if (!read.Remove(first) || read.fileNames().size() != read.notes().size()) std::abort();
    }
    return 0;
}
