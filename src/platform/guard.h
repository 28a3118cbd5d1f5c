#pragma once

#include <functional>

namespace qn {

class UserDialogs;

// Runs one event handler's body. An error that escapes it ends the handler where it
// happened and its text is shown in an error box; the application goes on. Every slot
// runs its body through this, because an exception must not cross Qt's event loop.
// Returns false when the body failed.
bool RunGuarded(UserDialogs& dialogs, const std::function<void()>& body);

}  // namespace qn
