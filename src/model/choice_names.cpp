/*
 * Maps the numbered work form and character type to their display names by bounds-checked table
 * lookups.
 */
#include "model/choice_names.h"

#include <array>

namespace qn {

namespace {

constexpr std::array<std::string_view, 5> kFormNames = {"Novel", "Poem", "Drama", "Short story", "Novella"};

constexpr std::array<std::string_view, 8> kCharacterTypeNames = {
    "Protagonist [main character]", "Antagonist",    "Support character", "Stock [archetypal]",
    "Foil character",               "Deuteragonist", "Tritagonist",       "Narrator"};

}  // namespace

std::string_view FormName(std::uint8_t workForm)
{
    return workForm < kFormNames.size() ? kFormNames[workForm] : "";
}

std::string_view CharacterTypeName(std::uint8_t characterType)
{
    // Unlike FormName, an out-of-range number falls back to entry 0: type 9 gives "Protagonist
    // [main character]", while form 5 gives "".
    return characterType < kCharacterTypeNames.size() ? kCharacterTypeNames[characterType] : kCharacterTypeNames[0];
}

}  // namespace qn
