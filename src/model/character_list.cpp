/*
 * Gives the message for a refused character add; only kListFull has one.
 */
#include "model/character_list.h"

namespace qn {

std::string_view cCharacter::RefusalText(AddResult result)
{
    return result == AddResult::kListFull ? "A work can hold at most 255 characters." : std::string_view{};
}

}  // namespace qn
