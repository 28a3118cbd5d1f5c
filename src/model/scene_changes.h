#pragma once

#include "model/record_chain.h"

#include <cstdint>

namespace qn {

class WorkSession;

// The changes of one chapter's scenes that the main window makes, each one step through
// the session. A scene is named by its chapter's ID and its order among that chapter's
// scenes; one that is not there any more changes nothing, and the work stays unmodified.

// Appends a copy of the scene as the chapter's last scene. kListFull when the work or the
// chapter holds the most scenes it can.
[[nodiscard]] AddResult DuplicateScene(WorkSession& session, std::uint16_t chapterId, std::uint16_t order);
// Removes the scene; the chapter's later scenes move one place up. False when there is none.
bool DeleteScene(WorkSession& session, std::uint16_t chapterId, std::uint16_t order);
// Moves the scene one place earlier or later among its chapter's scenes; returns its order
// afterwards (the same when it cannot move).
std::uint16_t MoveScene(WorkSession& session, std::uint16_t chapterId, std::uint16_t order, bool up);

}  // namespace qn
