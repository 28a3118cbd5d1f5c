// Feeds arbitrary bytes to the snapshot description reader, then checks that what it
// read survives a write and a second read unchanged.
#include "model/snapshot_description.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qn::_snap_data read;
    read.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));

    qn::_snap_data again;
    again.LoadFromText(read.ToText());
    if (again.creationDate != read.creationDate || again.lastModifiedDate != read.lastModifiedDate ||
        again.description != read.description)
        std::abort();
    for (int i = 0; i < read.DescriptionCount(); ++i)
        if (read.DescriptionLine(i) != read.description[static_cast<std::size_t>(i)]) std::abort();
    return 0;
}
