#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>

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

// The Alt+letter shortcuts that more than one shown button or label of `window` claims,
// each with the texts that claim it; empty when every one is unique.
inline QStringList ClashingMnemonics(const QWidget& window)
{
    std::map<int, QStringList> claims;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) continue;
        QString text;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        if (!mnemonic.isEmpty()) claims[mnemonic[0].toCombined()].append(text);
    }
    QStringList clashes;
    for (const auto& [key, texts] : claims)
        if (texts.size() > 1) clashes.append(texts.join(" / "));
    return clashes;
}

// Runs `act` on the modal window that `open` shows, once it is up; `open` returns when
// the window has closed. Returns false when no modal window came up.
[[nodiscard]] inline bool OnModal(const std::function<void(QWidget&)>& act, const std::function<void()>& open)
{
    bool acted = false;
    // Owned here, so that it never fires after the return when `open` showed no modal window.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(*modal);
            acted = true;
        }
    });
    timer.start(0);
    open();
    return acted;
}

}  // namespace qn::test
