#include "model/location_list.h"

namespace qn {

AddResult cLocation::Add(std::unique_ptr<LocationRecord> record)
{
    if (IsFull()) return AddResult::kListFull;
    Append(std::move(record));
    return AddResult::kAdded;
}

AddResult cLocation::Duplicate(int position)
{
    const LocationRecord* source = Item(position);
    if (source == nullptr) return AddResult::kNoRecord;
    return Add(CopyOf(*source));
}

std::string_view cLocation::RefusalText(AddResult result)
{
    return result == AddResult::kListFull ? "A work can hold at most 255 locations." : std::string_view{};
}

}  // namespace qn
