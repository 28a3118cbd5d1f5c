#pragma once

#include <cstdint>
#include <string_view>

namespace qn {

// The names of the numbered choices of a work, as export and printing show them.

// "Novel", "Poem", "Drama", "Short story", "Novella"; only these five can be chosen, so
// any other number comes from a damaged file and has no name ("").
std::string_view FormName(std::uint8_t workForm);

// "Protagonist [main character]" … "Narrator" for 0 … 7; a larger number is shown as the
// protagonist, the type a new character starts with.
std::string_view CharacterTypeName(std::uint8_t characterType);

}  // namespace qn
