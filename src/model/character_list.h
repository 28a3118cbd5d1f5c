#pragma once

#include "model/description.h"
#include "model/fixed_string.h"
#include "model/record_chain.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace qn {

// What a character is, without its place in the list: copies freely.
struct CharacterFields {
    FixedString<64> name;
    FixedString<64> shortDescription;
    FixedString<64> nickname;
    FixedString<64> profession;
    bool female = false;
    std::uint8_t characterType = 0;  // 0 "Protagonist [main character]" … 7 "Narrator"
    FixedString<32> picture;         // bare file name of the picture; empty = none
    Description description;

    bool operator==(const CharacterFields&) const = default;
};

struct CharacterRecord : CharacterFields {
    using Fields = CharacterFields;

    std::unique_ptr<CharacterRecord> next;
    CharacterRecord* prev = nullptr;
};

// The characters of a work.
class cCharacter : public RecordChain<CharacterRecord, std::uint8_t> {
public:
    // The message for the person when Add or Duplicate refused; empty for kAdded.
    static std::string_view RefusalText(AddResult result);
};

}  // namespace qn
