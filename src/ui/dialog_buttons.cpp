/*
 * Builds a horizontal row of push buttons in a QDialogButtonBox, one per DialogButton spec, in the
 * order given. Each click runs the spec's onClicked through RunGuarded with the shared dialogs.
 */
#include "ui/dialog_buttons.h"

#include "platform/guard.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace qn {

DialogButtonRow MakeDialogButtons(QWidget& window, UserDialogs& dialogs, std::initializer_list<DialogButton> buttons)
{
    // The returned row holds the box and the buttons in the order of `buttons`, so callers can
    // pick a button by index, as buttons[0] for the first spec.
    DialogButtonRow row;
    row.box = new QDialogButtonBox(Qt::Horizontal, &window);
    for (const DialogButton& spec : buttons) {
        // The window is the parent, so the window owns each button and its connection.
        auto* button = new QPushButton(spec.caption, &window);
        button->setObjectName(spec.objectName);
        // Enter presses the default button, or the button that has the focus.
        button->setDefault(spec.isDefault);
        // Every button takes ActionRole, so the box gives none of them a built-in accept or reject
        // meaning; only onClicked decides what a click does.
        row.box->addButton(button, QDialogButtonBox::ActionRole);
        QObject::connect(button, &QPushButton::clicked, &window,
                         [&dialogs, onClicked = spec.onClicked] { RunGuarded(dialogs, onClicked); });
        row.buttons.push_back(button);
    }
    return row;
}

}  // namespace qn
