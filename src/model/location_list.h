#pragma once

#include "model/description.h"
#include "model/fixed_string.h"
#include "model/record_chain.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace qn {

// What a location is, without its place in the list: copies freely.
struct LocationFields {
    FixedString<64> name;
    FixedString<32> picture;  // bare file name of the picture; empty = none
    Description description;

    bool operator==(const LocationFields&) const = default;
};

struct LocationRecord : LocationFields {
    using Fields = LocationFields;

    std::unique_ptr<LocationRecord> next;
    LocationRecord* prev = nullptr;
};

// The locations of a work.
class cLocation : public RecordChain<LocationRecord, std::uint8_t> {
public:
    // The message for the person when Add or Duplicate refused; empty for kAdded.
    static std::string_view RefusalText(AddResult result);
};

}  // namespace qn
