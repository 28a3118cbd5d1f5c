#pragma once

#include "platform/guard.h"

namespace qn {

class UserDialogs;

// A slot for connect() that runs `(object->*handler)()` inside RunGuarded, so that an
// error it raises is shown and goes no further than the event loop.
template <class Object>
auto GuardedSlot(UserDialogs& dialogs, Object* object, void (Object::*handler)())
{
    return [&dialogs, object, handler] { RunGuarded(dialogs, [object, handler] { (object->*handler)(); }); };
}

}  // namespace qn
