#pragma once

#include <QPoint>
#include <QString>
#include <optional>

class QEvent;
class QKeyEvent;
class QMenu;
class QAction;

namespace qn {

// What a key on the main window's grid or tree asks for, beside the list's own keys.
enum class ListKey { kOther, kPopup, kMoveUp, kMoveDown };

// The Menu key and Shift+F10 open the popup; Ctrl+Up and Ctrl+Down move the entry.
ListKey ListKeyOf(const QKeyEvent& key);

// A mouse event on a list's viewport. The right button opens the popup for the chosen
// entry and never chooses one: `handled` for every press, double click and release of
// it, `popupAt` (global) on its release.
struct RightButton {
    bool handled = false;
    std::optional<QPoint> popupAt;
};
RightButton RightButtonOf(const QEvent& event);

// Adds an entry named `objectName` to `menu`.
QAction* AddNamedEntry(QMenu& menu, const char* objectName, const QString& caption);

}  // namespace qn
