#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qn::test {

// The widget of that type and objectName inside `window`; the test program stops with a
// message naming both when there is none, so a renamed widget cannot pass unnoticed.
template <class Widget = QWidget>
Widget& Find(const QObject& window, const char* name)
{
    auto* widget = window.findChild<Widget*>(name);
    if (widget == nullptr) qFatal("no %s in %s", name, qPrintable(window.objectName()));
    return *widget;
}

// Clicks a push or tool button.
inline void Click(const QObject& window, const char* name)
{
    Find<QAbstractButton>(window, name).click();
}

// Types into a line edit or a text box.
inline void SetText(const QObject& window, const char* name, const QString& text)
{
    if (auto* line = window.findChild<QLineEdit*>(name))
        line->setText(text);
    else
        Find<QPlainTextEdit>(window, name).setPlainText(text);
}

// Runs `act` on the modal window that `open` shows, once it is up; `open` returns when
// the window has closed. Returns false when no modal window came up.
[[nodiscard]] inline bool OnModal(const std::function<void(QWidget&)>& act, const std::function<void()>& open)
{
    bool acted = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(*modal);
            acted = true;
        }
    });
    open();
    return acted;
}

}  // namespace qn::test
