#pragma once

#include "model/work_session.h"
#include "model/record_chain.h"
#include "model/work_engine.h"
#include "platform/user_dialogs.h"
#include "ui/app_services.h"
#include "ui/app_windows.h"
#include "ui/main_window.h"

#include <QDialog>

#include <memory>
#include <string>
#include <type_traits>

namespace qn {

// What "Ok" does in the character, idea and location editors once the fields are
// accepted: `storeFields` copies them into the entry of `list` at the engine's editIndex
// (editExisting) or into a new entry added at the end; then `editor` closes and the main
// window shows tab `tab` of its grid afresh. When the edited entry is no longer in the
// list (`missingText`) or the list refuses the new one, the person is told and the
// editor stays open.
template <class List, class StoreFields>
void SaveEntry(QDialog& editor, AppServices& services, const AppWindows& windows, List& list, int tab,
               const char* missingText, StoreFields storeFields)
{
    using Record = std::remove_pointer_t<decltype(list.Item(1))>;
    const _engine& engine = services.session.MutableWork();
    if (engine.editExisting) {
        Record* entry = list.Item(engine.editIndex);
        if (entry == nullptr) {
            services.dialogs.ShowError(missingText);
            return;
        }
        storeFields(*entry);
    } else {
        auto entry = std::make_unique<Record>();
        storeFields(*entry);
        if (const AddResult result = list.Add(std::move(entry)); result != AddResult::kAdded) {
            services.dialogs.ShowMessage(std::string(List::RefusalText(result)));
            return;
        }
    }
    editor.accept();
    if (windows.main != nullptr) windows.main->FillGrid(tab);
}

}  // namespace qn
