#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace qn::test {

// Runs `act` while `open` shows `window` modally, once it is up; `open` returns when the
// window has closed. A window that `act` leaves open is then closed without its buttons
// (done), so a test that fails inside never hangs. Returns whether the window came up:
// when `open` shows nothing, `act` never runs, now or later.
[[nodiscard]] inline bool WhileOpen(QDialog& window, const std::function<void()>& open, const std::function<void()>& act)
{
    bool shown = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        shown = window.isVisible();
        if (shown) act();
        if (window.isVisible()) window.done(QDialog::Rejected);
    });
    timer.start(0);
    open();
    return shown;
}

// "objectName caption" of the buttons of the window's one button box, left to right as
// the window shows them; a window without exactly one box says how many it has. The
// window is shown first, as a window may make its controls when first shown.
inline QStringList ButtonRow(QDialog& window)
{
    window.show();
    const auto boxes = window.findChildren<QDialogButtonBox*>();
    if (boxes.size() != 1) {
        window.hide();
        return {QString("%1 button boxes").arg(boxes.size())};
    }
    QList<QPushButton*> buttons = boxes.front()->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList row;
    for (QPushButton* button : buttons) row << button->objectName() + " " + button->text();
    window.hide();
    return row;
}

}  // namespace qn::test
