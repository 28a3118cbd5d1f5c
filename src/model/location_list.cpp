/*
 * Gives the message shown when a location cannot be added.
 */
#include "model/location_list.h"

namespace qn {

std::string_view cLocation::RefusalText(AddResult result)
{
    return result == AddResult::kListFull ? "A work can hold at most 255 locations." : std::string_view{};
}

}  // namespace qn
