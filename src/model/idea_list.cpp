#include "model/idea_list.h"

#include "platform/core_text.h"

namespace qn {

// Kept for the program's run: callers hold it as a view. The translator is in place before
// the first one is asked for.
std::string_view cIdea::RefusalText(AddResult result)
{
    static const std::string text = CoreText("qn::Lists", "A work can hold at most 255 ideas.");
    return result == AddResult::kListFull ? std::string_view(text) : std::string_view{};
}

}  // namespace qn
