#pragma once

#include <QDialog>

class QLineEdit;

namespace qn {

// "Edit note": edits the one-line note of a picture for the Graphics manager. There is no
// Cancel: however the window is closed, the text in the box is the result.
class EditNoteWindow : public QDialog {
    Q_OBJECT
public:
    explicit EditNoteWindow(QWidget* parent);

    void SetNoteText(const QString& text);
    QString NoteText() const;

private:
    QLineEdit* noteEdit_;
};

}  // namespace qn
