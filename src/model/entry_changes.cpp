#include "model/entry_changes.h"

#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"

namespace qn {

namespace {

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

}  // namespace

AddResult SaveEntry(WorkSession& session, int position, const CharacterFields& fields)
{
    return Save(session, &_engine::characters, position, fields);
}

AddResult SaveEntry(WorkSession& session, int position, const IdeaFields& fields)
{
    return Save(session, &_engine::ideas, position, fields);
}

AddResult SaveEntry(WorkSession& session, int position, const LocationFields& fields)
{
    return Save(session, &_engine::locations, position, fields);
}

AddResult DuplicateEntry(WorkSession& session, EntryKind kind, int position)
{
    switch (kind) {
    case EntryKind::kCharacter: return Duplicate(session, &_engine::characters, position);
    case EntryKind::kIdea: return Duplicate(session, &_engine::ideas, position);
    case EntryKind::kLocation: return Duplicate(session, &_engine::locations, position);
    }
    return AddResult::kNoRecord;
}

bool RemoveEntry(WorkSession& session, EntryKind kind, int position)
{
    const _engine& work = session.work();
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
    if (static_cast<const WorkHeader&>(session.work()) == header) return false;
    session.Edit([&](_engine& work) { static_cast<WorkHeader&>(work) = header; });
    return true;
}

}  // namespace qn
