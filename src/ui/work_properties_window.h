#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace qn {

class cGenres;

// "Work properties": the open work's main information. For a new work it also derives
// the data folder and work file names from the work name, and its Save creates the data
// folder and writes the work file for the first time; for an existing work Save only
// stores the values in the engine. Shown modeless; what it edits depends on the engine's
// editExisting, which the opener sets.
class WorkPropertiesWindow : public QDialog {
    Q_OBJECT
public:
    WorkPropertiesWindow(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);

    // "Novel", "Poem", "Drama", "Short story", "Novella": the work forms by index.
    static QStringList WorkFormNames();
    // Fills `subgenres` for the genre at `genre` (-1 = none chosen): empty and disabled for
    // a genre without subgenres, else its subgenres with the first selected.
    static void FillSubgenreList(const cGenres& genres, int genre, QComboBox& subgenres);
    // The lines of a text box as a description; an empty box has none.
    static std::vector<std::string> DescriptionLines(const QPlainTextEdit& box);

    // The values a new work starts with.
    void FillNewWorkProperties();
    // The open work's values; also makes the in-memory preference enableManagement follow
    // the work's editingManagement (through the check box's change handler).
    void FillWorkProperties();
    // Folder name and work file from the work name, for a new work.
    void DeriveWorkNames();
    void FillGenres();
    void FillSubgenres();
    // This window's half of the main window's management rule, for the engine's current
    // editingManagement and editExisting: "Work file", "Folder name", "File format" and
    // "Enable editing management" can be changed only for a new work.
    void ApplyManagementRule();

private:
    void onNameChanged();
    void onManagementToggled(bool on);
    void onSaveClicked();
    // Stores the controls in the engine; writes a new work to disk. False when the window
    // must stay open (the person has been told why).
    bool Save();
    // The main window's rule, which covers this window too.
    void UpdateManagementControls();

    AppServices& services_;
    AppWindows& windows_;

    QLineEdit* nameEdit_;
    QLineEdit* authorEdit_;
    QComboBox* formList_;
    QComboBox* genreList_;
    QComboBox* subgenreList_;
    QLineEdit* shortDescriptionEdit_;
    QPlainTextEdit* descriptionEdit_;
    QLineEdit* workFileEdit_;
    QCheckBox* managementCheck_;
    QLineEdit* folderEdit_;
    QComboBox* formatList_;
};

}  // namespace qn
