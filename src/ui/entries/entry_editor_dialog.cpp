/*
 * Handles closing for the entry editors. A subclass calls RememberFields once an entry is loaded.
 * reject then compares a fresh snapshot of every field widget, plus HiddenFields, with that
 * remembered list. If nothing changed it closes at once; otherwise it asks whether to save,
 * discard or stay. Discard skips that check.
 */
#include "ui/entries/entry_editor_dialog.h"

#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qn {

EntryEditorDialog::EntryEditorDialog(UserDialogs& dialogs, const QString& question, QWidget* parent)
    : BuiltOnFirstUse(parent), dialogs_(dialogs), question_(ToStdString(question))
{
}

void EntryEditorDialog::RememberFields()
{
    remembered_ = FieldValues();
}

void EntryEditorDialog::Discard()
{
    // Calls the base class directly, because calling this class's reject would ask the question
    // again.
    QDialog::reject();
}

void EntryEditorDialog::reject()
{
    RunGuarded(dialogs_, [&] {
        // A window never shown has no fields to lose.
        if (!built() || FieldValues() == remembered_) {
            Discard();
            return;
        }
        switch (dialogs_.AskSaveDiscardCancel(question_)) {
        // Yes runs the subclass's Ok, which can still keep the window open after refusing a field;
        // Cancel leaves the window and its fields as they are.
        case UserDialogs::Answer::kYes: OkClicked(); break;
        case UserDialogs::Answer::kNo: Discard(); break;
        case UserDialogs::Answer::kCancel: break;
        }
    });
}

QStringList EntryEditorDialog::FieldValues() const
{
    QStringList values;
    // Values are collected in child order, so the list matches remembered_ entry by entry only
    // while the set of widgets stays the same between RememberFields and reject.
    for (const QWidget* field : findChildren<QWidget*>()) {
        if (const auto* line = qobject_cast<const QLineEdit*>(field))
            values << line->text();
        else if (const auto* text = qobject_cast<const QPlainTextEdit*>(field))
            values << text->toPlainText();
        else if (const auto* choice = qobject_cast<const QComboBox*>(field))
            values << QString::number(choice->currentIndex());
        else if (const auto* check = qobject_cast<const QCheckBox*>(field))
            values << QString::number(check->checkState());
    }
    // Added last so that choosing or clearing a picture counts as a change even though no widget
    // shows its name.
    values << ToQString(HiddenFields());
    return values;
}

}  // namespace qn
