/*
 * Maps raw Qt key and mouse events on the main window's lists to the few gestures the program
 * handles itself. It also adds menu entries that carry an objectName. The functions keep no state,
 * so callers can use them from any list's event handler in any order.
 */
#include "ui/common/list_gestures.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace qn {

ListKey ListKeyOf(const QKeyEvent& key)
{
    // The Shift+F10 test compares the modifiers for equality, so Ctrl+Shift+F10 gives kOther.
    if (key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier))
        return ListKey::kPopup;
    // testFlag only asks whether Ctrl is held, so Ctrl+Shift+Up also gives kMoveUp.
    if (key.modifiers().testFlag(Qt::ControlModifier)) {
        if (key.key() == Qt::Key_Up) return ListKey::kMoveUp;
        if (key.key() == Qt::Key_Down) return ListKey::kMoveDown;
    }
    return ListKey::kOther;
}

RightButton RightButtonOf(const QEvent& event)
{
    const auto type = event.type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return {};
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    if (mouse.button() != Qt::RightButton) return {};
    // A press or double click is consumed but opens nothing, so the popup opens once, on the
    // release.
    if (type != QEvent::MouseButtonRelease) return {true, std::nullopt};
    return {true, mouse.globalPosition().toPoint()};
}

QAction* AddNamedEntry(QMenu& menu, const char* objectName, const QString& caption)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(objectName);
    return action;
}

}  // namespace qn
