#include "model/character_list.h"

namespace qn {

AddResult cCharacter::Add(std::unique_ptr<CharacterRecord> record)
{
    if (IsFull()) return AddResult::kListFull;
    Append(std::move(record));
    return AddResult::kAdded;
}

AddResult cCharacter::Duplicate(int position)
{
    const CharacterRecord* source = Item(position);
    if (source == nullptr) return AddResult::kNoRecord;
    return Add(CopyOf(*source));
}

std::string_view cCharacter::RefusalText(AddResult result)
{
    return result == AddResult::kListFull ? "A work can hold at most 255 characters." : std::string_view{};
}

}  // namespace qn
