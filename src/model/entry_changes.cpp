/*
 * Carries out each change the windows make to characters, ideas, locations, mention choices and
 * the work header, each as one step through WorkSession. Each function first reads session.work()
 * to find the entry or to see whether anything would change. Only then does it call Edit or
 * EditIfChanged, so a refused or unchanged request never reaches the session. Characters and
 * locations also have data held outside their lists: birth days in storyTimes and aliases in
 * aliases. Inside the same edit, that data is passed the entry's place and name whenever the entry
 * is added, renamed or copied.
 */
#include "model/entry_changes.h"

#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"

namespace qn {

namespace {

// Used for the kinds with nothing kept outside their list. A full list is caught before Edit, so
// the work stays unmodified. For an existing entry, only the Fields part of the record is
// compared, so the chain links never count as a difference. kAdded is returned whether or not
// anything was replaced.
template <class List>
AddResult Save(WorkSession& session, List _engine::*list, int position, const typename List::Fields& fields)
{
    const List& entries = session.work().*list;
    if (position == 0) {
        if (entries.IsFull()) return AddResult::kListFull;
        return session.Edit([&](_engine& work) { return (work.*list).Add(List::CopyOf(fields)); });
    }
    const auto* entry = entries.Item(position);
    if (entry == nullptr) return AddResult::kNoRecord;
    if (static_cast<const typename List::Fields&>(*entry) != fields)
        session.Edit([&](_engine& work) { (work.*list).Replace(position, fields); });
    return AddResult::kAdded;
}

// EditIfChanged gets true only when the list accepted the copy; `result` keeps the list's own
// answer, such as kListFull, to hand back.
template <class List>
AddResult Duplicate(WorkSession& session, List _engine::*list, int position)
{
    AddResult result = AddResult::kNoRecord;
    session.EditIfChanged([&](_engine& work) {
        result = (work.*list).Duplicate(position);
        return result == AddResult::kAdded;
    });
    return result;
}

// The copy at `to` of the entry at `from` gets the aliases the entry has, or none when
// those kept at its place are another's.
void CopyAliases(_engine& work, NamedKind kind, int from, std::uint16_t to)
{
    if (AliasesOf(work.aliases, work, kind, static_cast<std::uint16_t>(from)) != nullptr)
        AliasesOfEntryCopied(work.aliases, kind, static_cast<std::uint16_t>(from), to);
    else
        AliasesOfEntryCopied(work.aliases, kind, 0, to);
}

}  // namespace

// Passes back the birth day the character has now, so SaveCharacter finds it unchanged and keeps
// it. A new character (position 0) is not looked up and gets none.
AddResult SaveEntry(WorkSession& session, int position, const CharacterFields& fields)
{
    const _engine& work = session.work();
    const CharacterBirth* birth = position != 0 ? BirthOf(work.storyTimes, work, static_cast<std::uint16_t>(position))
                                                : nullptr;
    return SaveCharacter(session, position, fields,
                         birth != nullptr ? std::optional<std::int64_t>(birth->day) : std::nullopt);
}

AddResult SaveCharacter(WorkSession& session, int position, const CharacterFields& fields,
                        const std::optional<std::int64_t>& birthDay, const std::optional<AlsoKnownAs>& aliases)
{
    const _engine& work = session.work();
    // A part is compared and written only while its file can be changed. Aliases must also be
    // given, since nullopt keeps them as they are.
    const bool keepsBirth = session.storyTimesProblem().empty();
    const bool setsAliases = aliases && session.aliasesProblem().empty();
    if (position == 0) {
        if (work.characters.IsFull()) return AddResult::kListFull;
        return session.Edit([&](_engine& changed) {
            const AddResult result = changed.characters.Add(cCharacter::CopyOf(fields));
            // The count after Add is the appended character's place: with three characters listed
            // it becomes 4, and the birth day and aliases are set for place 4.
            const auto place = static_cast<std::uint16_t>(changed.characters.count());
            if (result == AddResult::kAdded && keepsBirth) SetBirth(changed.storyTimes, place, fields.name.view(), birthDay);
            if (result == AddResult::kAdded && setsAliases)
                SetAliases(changed.aliases, NamedKind::kCharacter, place, fields.name.view(), *aliases);
            return result;
        });
    }
    const CharacterRecord* character = work.characters.Item(position);
    if (character == nullptr) return AddResult::kNoRecord;
    const auto place = static_cast<std::uint16_t>(position);
    const CharacterBirth* birth = BirthOf(work.storyTimes, work, place);
    const std::optional<std::int64_t> birthNow = birth != nullptr ? std::optional(birth->day) : std::nullopt;
    // Returns without an edit only when the fields and each part that would be written already
    // match; a part that cannot be written is never a difference.
    if (static_cast<const CharacterFields&>(*character) == fields && (!keepsBirth || birthNow == birthDay) &&
        (!setsAliases || AlsoKnownAsOf(work.aliases, work, NamedKind::kCharacter, place) == *aliases))
        return AddResult::kAdded;
    // Copied before Edit, because Replace overwrites the record's name and the rename helpers are
    // given both names.
    const std::string oldName = character->name.str();
    session.Edit([&](_engine& changed) {
        changed.characters.Replace(position, fields);
        // The renames run whether or not the parts are set. The Set calls come after them, so the
        // values given here are the ones left in place.
        BirthOfCharacterRenamed(changed.storyTimes, place, oldName, fields.name.view());
        AliasesOfEntryRenamed(changed.aliases, NamedKind::kCharacter, place, oldName, fields.name.view());
        if (keepsBirth) SetBirth(changed.storyTimes, place, fields.name.view(), birthDay);
        if (setsAliases) SetAliases(changed.aliases, NamedKind::kCharacter, place, fields.name.view(), *aliases);
    });
    return AddResult::kAdded;
}

bool ChooseMention(WorkSession& session, const MentionChoiceKey& key, std::optional<MentionVerdict> verdict)
{
    if (!session.aliasesProblem().empty()) return false;
    const auto& choices = session.work().aliases.choices;
    const auto found = choices.find(key);
    // A key absent from the map counts as no verdict, so taking back a verdict never given returns
    // false without an edit.
    const std::optional<MentionVerdict> now = found != choices.end() ? std::optional(found->second) : std::nullopt;
    if (now == verdict) return false;
    session.Edit([&](_engine& changed) {
        // No verdict erases the key rather than storing anything, so an absent key keeps meaning
        // no verdict.
        if (verdict) changed.aliases.choices[key] = *verdict;
        else changed.aliases.choices.erase(key);
    });
    return true;
}

AddResult SaveEntry(WorkSession& session, int position, const IdeaFields& fields)
{
    return Save(session, &_engine::ideas, position, fields);
}

AddResult SaveEntry(WorkSession& session, int position, const LocationFields& fields)
{
    // No aliases are passed, so SaveLocation leaves them as they are.
    return SaveLocation(session, position, fields, std::nullopt);
}

AddResult SaveLocation(WorkSession& session, int position, const LocationFields& fields,
                       const std::optional<AlsoKnownAs>& aliases)
{
    const _engine& work = session.work();
    const bool setsAliases = aliases && session.aliasesProblem().empty();
    if (position == 0) {
        if (work.locations.IsFull()) return AddResult::kListFull;
        return session.Edit([&](_engine& changed) {
            const AddResult result = changed.locations.Add(cLocation::CopyOf(fields));
            if (result == AddResult::kAdded && setsAliases)
                SetAliases(changed.aliases, NamedKind::kLocation, static_cast<std::uint16_t>(changed.locations.count()),
                           fields.name.view(), *aliases);
            return result;
        });
    }
    const LocationRecord* location = work.locations.Item(position);
    if (location == nullptr) return AddResult::kNoRecord;
    const auto place = static_cast<std::uint16_t>(position);
    if (static_cast<const LocationFields&>(*location) == fields &&
        (!setsAliases || AlsoKnownAsOf(work.aliases, work, NamedKind::kLocation, place) == *aliases))
        return AddResult::kAdded;
    const std::string oldName = location->name.str();
    session.Edit([&](_engine& changed) {
        changed.locations.Replace(position, fields);
        AliasesOfEntryRenamed(changed.aliases, NamedKind::kLocation, place, oldName, fields.name.view());
        if (setsAliases) SetAliases(changed.aliases, NamedKind::kLocation, place, fields.name.view(), *aliases);
    });
    return AddResult::kAdded;
}

AddResult DuplicateEntry(WorkSession& session, EntryKind kind, int position)
{
    switch (kind) {
    case EntryKind::kCharacter: {
        const _engine& work = session.work();
        // The birth day is read from the original before the edit. The copy, appended last, gets
        // the same day under its own name and place.
        const CharacterBirth* birth = BirthOf(work.storyTimes, work, static_cast<std::uint16_t>(position));
        const std::optional<std::int64_t> day = birth != nullptr ? std::optional(birth->day) : std::nullopt;
        AddResult result = AddResult::kNoRecord;
        session.EditIfChanged([&](_engine& changed) {
            result = changed.characters.Duplicate(position);
            if (result != AddResult::kAdded) return false;
            const CharacterRecord* copy = changed.characters.last();
            // As with Add, the count after Duplicate is the copy's place.
            const auto place = static_cast<std::uint16_t>(changed.characters.count());
            SetBirth(changed.storyTimes, place, copy->name.view(), day);
            CopyAliases(changed, NamedKind::kCharacter, position, place);
            return true;
        });
        return result;
    }
    case EntryKind::kIdea: return Duplicate(session, &_engine::ideas, position);
    case EntryKind::kLocation: {
        AddResult result = AddResult::kNoRecord;
        session.EditIfChanged([&](_engine& changed) {
            result = changed.locations.Duplicate(position);
            if (result != AddResult::kAdded) return false;
            CopyAliases(changed, NamedKind::kLocation, position, static_cast<std::uint16_t>(changed.locations.count()));
            return true;
        });
        return result;
    }
    }
    // Reached only for a value outside the enum's three kinds.
    return AddResult::kNoRecord;
}

bool RemoveEntry(WorkSession& session, EntryKind kind, int position)
{
    const _engine& work = session.work();
    // Any kind but character or idea is looked up among the locations, as in the switch below; a
    // missing entry returns false before Edit.
    const bool present = kind == EntryKind::kCharacter ? work.characters.Item(position) != nullptr
                         : kind == EntryKind::kIdea    ? work.ideas.Item(position) != nullptr
                                                       : work.locations.Item(position) != nullptr;
    if (!present) return false;
    session.Edit([&](_engine& changed) {
        switch (kind) {
        case EntryKind::kCharacter: RemoveCharacter(changed, position); break;
        case EntryKind::kIdea: RemoveIdea(changed, position); break;
        case EntryKind::kLocation: RemoveLocation(changed, position); break;
        }
    });
    return true;
}

bool SetWorkHeader(WorkSession& session, const WorkHeader& header)
{
    // Only the WorkHeader part of the work is compared and assigned; its lists are left alone.
    if (static_cast<const WorkHeader&>(session.work()) == header) return false;
    session.Edit([&](_engine& work) { static_cast<WorkHeader&>(work) = header; });
    return true;
}

}  // namespace qn
