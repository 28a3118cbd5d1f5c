/*
 * Runs a callback, showing any exception that escapes it in an error dialog instead of letting it
 * propagate.
 */
#include "platform/guard.h"

#include "platform/core_text.h"
#include "platform/user_dialogs.h"

#include <exception>

namespace qn {

bool RunGuarded(UserDialogs& dialogs, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        dialogs.ShowError(error.what());
    } catch (...) {
        // A thrown non-exception has no text, so a generic translated message is shown.
        dialogs.ShowError(CoreText("qn::Guard", "An unexpected error occurred."));
    }
    return false;
}

}  // namespace qn
