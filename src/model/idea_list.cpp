#include "model/idea_list.h"

namespace qn {

AddResult cIdea::Add(std::unique_ptr<IdeaRecord> record)
{
    if (IsFull()) return AddResult::kListFull;
    Append(std::move(record));
    return AddResult::kAdded;
}

AddResult cIdea::Duplicate(int position)
{
    const IdeaRecord* source = Item(position);
    if (source == nullptr) return AddResult::kNoRecord;
    return Add(CopyOf(*source));
}

std::string_view cIdea::RefusalText(AddResult result)
{
    return result == AddResult::kListFull ? "A work can hold at most 255 ideas." : std::string_view{};
}

}  // namespace qn
