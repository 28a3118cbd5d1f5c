// Feeds arbitrary bytes to the configuration file reader, then checks that the settings
// it read survive a write and a second read unchanged.
#include "model/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qn::_qnSettings read;
    read.ApplyConfigText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string text = read.ConfigText();

    qn::_qnSettings again;
    again.ApplyConfigText(text);
    if (again.ConfigText() != text) std::abort();
    return 0;
}
