/*
 * Builds a window's bottom row of push buttons, each parented to the window and given the same
 * role in one QDialogButtonBox so the order given holds. Each click runs its handler inside
 * RunGuarded.
 */
#include "ui/common/dialog_buttons.h"

#include "platform/guard.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace qn {

DialogButtonRow MakeDialogButtons(QWidget& window, UserDialogs& dialogs, std::initializer_list<DialogButton> buttons)
{
    DialogButtonRow row;
    row.box = new QDialogButtonBox(Qt::Horizontal, &window);
    for (const DialogButton& wanted : buttons) {
        auto* button = new QPushButton(wanted.caption, &window);
        button->setObjectName(wanted.objectName);
        // Enter presses the default button, or the button that has the focus.
        button->setDefault(wanted.isDefault);
        row.box->addButton(button, QDialogButtonBox::ActionRole);
        // dialogs is captured by reference, so it must outlive the window's buttons.
        QObject::connect(button, &QPushButton::clicked, &window,
                         [&dialogs, onClicked = wanted.onClicked] { RunGuarded(dialogs, onClicked); });
        row.buttons.push_back(button);
    }
    return row;
}

}  // namespace qn
