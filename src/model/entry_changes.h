#pragma once

#include "model/alias_file.h"
#include "model/character_list.h"
#include "model/entry_kind.h"
#include "model/idea_list.h"
#include "model/location_list.h"
#include "model/record_chain.h"
#include "model/work_header.h"

#include <cstdint>
#include <optional>

namespace qn {

class WorkSession;

// The changes the windows make to the work's main information and to its characters,
// ideas and locations, each one step through the session. One that finds nothing to
// change (no such entry, the same fields, a refusal) leaves the work unmodified.

// Gives the entry at `position` the fields `fields`, or appends a new entry with them when
// `position` is 0. kAdded when the list holds them now; kNoRecord when no entry is at
// `position` any more; kListFull when a new one does not fit. The list's RefusalText gives
// the message.
AddResult SaveEntry(WorkSession& session, int position, const CharacterFields& fields);
// The same for a character with its birth date (days since 1970-01-01; none: not known),
// kept with the story times, and with its aliases (none: kept as they are), kept in the
// aliases file. SaveEntry keeps the character's birth date and aliases as they are; both
// keep them with the character when the character is renamed. The birth date and the
// aliases are kept as they are while their file cannot be changed (storyTimesProblem,
// aliasesProblem).
AddResult SaveCharacter(WorkSession& session, int position, const CharacterFields& fields,
                        const std::optional<std::int64_t>& birthDay,
                        const std::optional<AlsoKnownAs>& aliases = std::nullopt);
AddResult SaveEntry(WorkSession& session, int position, const IdeaFields& fields);
AddResult SaveEntry(WorkSession& session, int position, const LocationFields& fields);
// The same for a location with its aliases, on the same terms.
AddResult SaveLocation(WorkSession& session, int position, const LocationFields& fields,
                       const std::optional<AlsoKnownAs>& aliases);

// What the writer says of a cell or a hint of the appearances: `verdict`, or none to take
// back what was said. Kept with the aliases, written by Save. False when it was so
// already, or while the aliases file cannot be changed (aliasesProblem).
bool ChooseMention(WorkSession& session, const MentionChoiceKey& key, std::optional<MentionVerdict> verdict);

// Appends a copy of the entry at `position` of its list (a character with its birth date;
// a character or location with its aliases).
[[nodiscard]] AddResult DuplicateEntry(WorkSession& session, EntryKind kind, int position);
// Removes the entry at `position`; scenes that pointed at a removed character or location
// point at none, and at the later ones as before. False when there is no such entry.
bool RemoveEntry(WorkSession& session, EntryKind kind, int position);

// Gives the work the main information `header`. False when it had it already.
bool SetWorkHeader(WorkSession& session, const WorkHeader& header);

}  // namespace qn
