#pragma once

#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace qn {

// "Work properties": the open work's main information. For a work that has no file yet
// it also derives the data folder and work file names from the work name, and its Save
// creates the data folder and writes the work file for the first time; for a work that
// has its file, Save only stores the values in the work. Shown modeless, for the work
// that was open when it was shown, and for no other.
class WorkPropertiesWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    WorkPropertiesWindow(AppServices& services, QWidget* parent = nullptr);

    // The rule for "Work file", "Folder name", "File format" and "Enable editing
    // management": only a work without a file can change them (its files do not carry
    // them yet), and "File format" only with management on.
    void ApplyManagementRule();
public Q_SLOTS:
    // Fills the window for the open work and shows it: new-work mode when the work has no
    // file name yet, else the open work's values.
    void ShowWorkProperties();
    // Another work is open: the window closes, so it never stores into that one.
    void WorkReplaced();
    // The open work changed elsewhere; a work that got its file name meanwhile (Save as)
    // is from now on shown as an existing work, whose names are fixed.
    void WorkChanged();

private:
    // The fields and buttons, made when the window is first shown: most runs never open it.
    void BuildControls() override;
    QGridLayout* BuildFields();
    QGroupBox* BuildManagement();
    void FillNewWorkProperties();
    void FillWorkProperties();
    void DeriveWorkNames();
    void FillGenres();
    void FillSubgenres();
    void ShowNamesOfOpenWork();

    void onNameChanged();
    void onManagementToggled(bool on);
    void onSaveClicked();
    // Stores the controls in the work; writes a new work to disk. False when the window
    // must stay open (the person has been told why).
    bool Save();

    AppServices& services_;
    // Whether the window shows a work that has its file (the names are fixed), or a new
    // work it is to name and write.
    bool editExisting_ = false;
    // The session's generation the window was filled for; any other work is not this
    // window's to change.
    std::uint64_t filledGeneration_ = 0;

    QLineEdit* nameEdit_ = nullptr;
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
