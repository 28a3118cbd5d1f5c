#include "output/library_print.h"

#include "platform/file_error.h"

namespace qn {

_qn_print::_qn_print(const _engine& work, PrinterCanvas& canvas) : work_(work), canvas_(canvas) {}

void _qn_print::PrintMainInformation()
{
    throw FileError("Printing is not built yet.");
}

void _qn_print::PrintChapters(std::uint16_t, bool)
{
    throw FileError("Printing is not built yet.");
}

void _qn_print::PrintCharacters(std::uint16_t, bool)
{
    throw FileError("Printing is not built yet.");
}

void _qn_print::PrintIdeas(std::uint16_t, bool)
{
    throw FileError("Printing is not built yet.");
}

void _qn_print::PrintLocations(std::uint16_t, bool)
{
    throw FileError("Printing is not built yet.");
}

void PrintWork(const _engine&, PrinterCanvas&, const PrintSections&)
{
    throw FileError("Printing is not built yet.");
}

}  // namespace qn
