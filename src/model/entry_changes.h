#pragma once

#include "model/character_list.h"
#include "model/idea_list.h"
#include "model/location_list.h"
#include "model/record_chain.h"
#include "model/work_header.h"

#include <cstdint>

namespace qn {

class WorkSession;

// The changes the windows make to the work's main information and to its characters,
// ideas and locations, each one step through the session. One that finds nothing to
// change (no such entry, the same fields, a refusal) leaves the work unmodified.

enum class EntryKind : std::uint8_t { kCharacter, kIdea, kLocation };

// Gives the entry at `position` the fields `fields`, or appends a new entry with them when
// `position` is 0. kAdded when the list holds them now; kNoRecord when no entry is at
// `position` any more; kListFull when a new one does not fit. The list's RefusalText gives
// the message.
AddResult SaveEntry(WorkSession& session, int position, const CharacterFields& fields);
AddResult SaveEntry(WorkSession& session, int position, const IdeaFields& fields);
AddResult SaveEntry(WorkSession& session, int position, const LocationFields& fields);

// Appends a copy of the entry at `position` of its list.
[[nodiscard]] AddResult DuplicateEntry(WorkSession& session, EntryKind kind, int position);
// Removes the entry at `position`; scenes that pointed at a removed character or location
// point at none, and at the later ones as before. False when there is no such entry.
bool RemoveEntry(WorkSession& session, EntryKind kind, int position);

// Gives the work the main information `header`. False when it had it already.
bool SetWorkHeader(WorkSession& session, const WorkHeader& header);

}  // namespace qn
