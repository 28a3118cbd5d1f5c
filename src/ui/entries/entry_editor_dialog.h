#pragma once

#include "ui/common/built_on_first_use.h"

#include <QDialog>
#include <QStringList>

#include <string>

namespace qn {

class UserDialogs;

// The window of an editor of one entry (a character, idea or location). Escape and the
// window's close button never drop typed changes unasked: they ask to save them, discard
// them or stay (the default). "Close" discards, as it always has.
class EntryEditorDialog : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    // `question` asks whether to save the changes, for example "Save the changes to this idea?".
    EntryEditorDialog(UserDialogs& dialogs, const QString& question, QWidget* parent);

    // Escape and the window's close button.
    void reject() override;

protected:
    // What the fields hold now is what they were loaded with: call it once an entry (or an
    // empty one) is shown.
    void RememberFields();
    // Closes the window and keeps nothing.
    void Discard();
    // "Ok": stores the fields and closes the window, or keeps it open after saying why.
    virtual void OkClicked() = 0;
    // The part of the entry no field shows (the picture's name); empty by default.
    virtual std::string HiddenFields() const { return {}; }

private:
    // Every value the person can change, in the order the widgets were made.
    QStringList FieldValues() const;

    UserDialogs& dialogs_;
    std::string question_;
    QStringList remembered_;
};

}  // namespace qn
