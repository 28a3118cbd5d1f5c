#pragma once

#include "model/entry_changes.h"
#include "model/record_chain.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/app_services.h"

#include <string>

namespace qn {

// What "Ok" does in the character, idea and location editors once the fields are
// accepted: `storeFields` copies them over the fields of the entry at `position` of the
// work's list `list`, or of a new entry added at its end when `position` is 0. False,
// after telling the person, when the edited entry is no longer in the list
// (`missingText`) or the list takes no more; the editor then stays open with what was
// typed.
//
// `save` stores the fields through the session; by default qn::SaveEntry.
template <class List, class StoreFields, class Save>
bool SaveEntry(AppServices& services, List _engine::*list, int position, const QString& missingText,
               StoreFields storeFields, Save save)
{
    typename List::Fields fields;
    if (position != 0) {
        if (const auto* entry = (services.session.work().*list).Item(position)) fields = *entry;
    }
    storeFields(fields);
    const AddResult result = save(services.session, position, fields);
    if (result == AddResult::kNoRecord) services.dialogs.ShowError(ToStdString(missingText));
    else if (result != AddResult::kAdded) services.dialogs.ShowMessage(std::string(List::RefusalText(result)));
    return result == AddResult::kAdded;
}

template <class List, class StoreFields>
bool SaveEntry(AppServices& services, List _engine::*list, int position, const QString& missingText,
               StoreFields storeFields)
{
    return SaveEntry(services, list, position, missingText, storeFields,
                     [](WorkSession& session, int at, const typename List::Fields& fields) {
                         return qn::SaveEntry(session, at, fields);
                     });
}

}  // namespace qn
