#pragma once

#include "model/record_chain.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/user_dialogs.h"
#include "ui/app_services.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace qn {

// What "Ok" does in the character, idea and location editors once the fields are
// accepted: `storeFields` copies them into the entry at `position` of the work's list
// `list`, or into a new entry added at its end when `position` is 0. False, after telling
// the person, when the edited entry is no longer in the list (`missingText`) or the list
// takes no more; the editor then stays open with what was typed.
template <class List, class StoreFields>
bool SaveEntry(AppServices& services, List _engine::*list, int position, const char* missingText,
               StoreFields storeFields)
{
    using Record = std::remove_pointer_t<decltype(std::declval<const List&>().Item(1))>;
    const List& entries = services.session.work().*list;
    if (position != 0) {
        if (entries.Item(position) == nullptr) {
            services.dialogs.ShowError(missingText);
            return false;
        }
        services.session.Edit([&](_engine& work) { storeFields(*(work.*list).Item(position)); });
        return true;
    }
    // Refused before the work is touched.
    if (entries.IsFull()) {
        services.dialogs.ShowMessage(std::string(List::RefusalText(AddResult::kListFull)));
        return false;
    }
    auto entry = std::make_unique<Record>();
    storeFields(*entry);
    const AddResult result = services.session.Edit([&](_engine& work) { return (work.*list).Add(std::move(entry)); });
    if (result != AddResult::kAdded) {
        services.dialogs.ShowMessage(std::string(List::RefusalText(result)));
        return false;
    }
    return true;
}

}  // namespace qn
