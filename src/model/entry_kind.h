#pragma once

#include <cstdint>

namespace qn {

// The kinds of entry a work lists besides its chapters and scenes.
enum class EntryKind : std::uint8_t { kCharacter, kIdea, kLocation };

}  // namespace qn
