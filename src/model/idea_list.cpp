#include "model/idea_list.h"

namespace qn {

std::string_view cIdea::RefusalText(AddResult result)
{
    return result == AddResult::kListFull ? "A work can hold at most 255 ideas." : std::string_view{};
}

}  // namespace qn
