#pragma once

#include "model/description.h"
#include "model/fixed_string.h"
#include "model/record_chain.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace qn {

// What an idea is, without its place in the list: copies freely.
struct IdeaFields {
    FixedString<64> name;
    Description description;

    bool operator==(const IdeaFields&) const = default;
};

struct IdeaRecord : IdeaFields {
    using Fields = IdeaFields;

    std::unique_ptr<IdeaRecord> next;
    IdeaRecord* prev = nullptr;
};

// The ideas of a work.
class cIdea : public RecordChain<IdeaRecord, std::uint8_t> {
public:
    // The message for the person when Add or Duplicate refused; empty for kAdded.
    static std::string_view RefusalText(AddResult result);
};

}  // namespace qn
