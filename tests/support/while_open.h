#pragma once

#include <QDialog>
#include <QObject>
#include <QTimer>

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

}  // namespace qn::test
