/*
 * Builds the fixed-size note dialog with hand-placed geometry; the caller sets the text, runs exec
 * and then reads NoteText, whichever way the dialog was closed.
 */
#include "ui/graphics/edit_note_window.h"

#include "ui/common/object_names.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qn {

EditNoteWindow::EditNoteWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(object_names::edit_note::kWindow);
    setWindowTitle(tr("Edit note"));
    // Fixed size with absolute geometry, so no layout is used.
    setFixedSize(320, 115);

    auto* label = new QLabel(tr("&Note for picture"), this);
    label->setObjectName(object_names::edit_note::kNoteLabel);
    label->setGeometry(8, 10, 304, 20);

    noteEdit_ = new QLineEdit(this);
    noteEdit_->setObjectName(object_names::edit_note::kNoteEdit);
    noteEdit_->setGeometry(8, 34, 304, 28);
    // The buddy lets the label's Alt+N shortcut move focus to the box.
    label->setBuddy(noteEdit_);

    auto* ok = new QPushButton(tr("&Ok"), this);
    ok->setObjectName(object_names::edit_note::kOkButton);
    ok->setGeometry(222, 76, 90, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The whole text is selected and focused, so typing replaces the old note.
void EditNoteWindow::SetNoteText(const QString& text)
{
    noteEdit_->setText(text);
    noteEdit_->selectAll();
    noteEdit_->setFocus();
}

QString EditNoteWindow::NoteText() const
{
    return noteEdit_->text();
}

}  // namespace qn
