#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>

class QLineEdit;

namespace qn {

// "Edit note": edits the one-line note of a picture for the Graphics manager. There is no
// Cancel: however the window is closed, the text in the box is the result.
class EditNoteWindow : public QDialog {
    Q_OBJECT
public:
    EditNoteWindow(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);

    void SetNoteText(const QString& text);
    QString NoteText() const;

private:
    QLineEdit* noteEdit_;
};

}  // namespace qn
