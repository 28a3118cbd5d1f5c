#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qn {

struct IdeaRecord;

// "Ideas editor": adds an idea or edits one in place. The main window empties it
// (ClearIdeaEditor), loads the idea when editing, sets the engine's editExisting and
// editIndex, and shows it modally.
class IdeasEditor : public QDialog {
    Q_OBJECT
public:
    IdeasEditor(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);

    void ClearIdeaEditor();
    // Shows the idea at `position`; a position without an idea changes nothing.
    void LoadIdea(int position);
    // Stores the fields into the idea at editIndex (editExisting) or a new one, closes the
    // window and refreshes the main window's grid.
    void SaveIdea();

private:
    void OkClicked();
    void StoreFields(IdeaRecord& idea) const;

    AppServices& services_;
    AppWindows& windows_;

    QLineEdit* nameEdit_;
    QPlainTextEdit* descriptionMemo_;
    QPushButton* okButton_;
    QPushButton* closeButton_;
};

}  // namespace qn
