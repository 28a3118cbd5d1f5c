#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace qn {

class UserDialogs;

// One button of the row that ends a window: "Ok", "Save", "Close", "Use" …
struct DialogButton {
    const char* objectName;           // "Button1", "Button2"
    QString caption;                  // with its mnemonic: "&Save"
    std::function<void()> onClicked;  // runs inside the error guard
    bool isDefault = false;           // what Enter in a one-line field presses
};

struct DialogButtonRow {
    QDialogButtonBox* box = nullptr;
    std::vector<QPushButton*> buttons;  // in the order they were given
};

// The row of buttons at the bottom of an editor, right-aligned, left to right in the
// order given. A QDialogButtonBox orders buttons by their role the way the desktop
// does (Cancel before OK on one desktop, after it on another); these windows keep one
// order everywhere, so every button has the same role and the box keeps them as given.
// Escape is the window's own reject(), whatever the buttons are.
DialogButtonRow MakeDialogButtons(QWidget& window, UserDialogs& dialogs, std::initializer_list<DialogButton> buttons);

}  // namespace qn
