#pragma once

#include "output/automatic_backups.h"
#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace qn {

class DetectedEditorsWindow;

// "Application preferences": the preferences of the settings object, and those of the
// automatic backups (their own file, see automatic_backups.h). "Save" copies the controls
// into the settings and writes the configuration file, and the automatic backups' file
// when they changed; "Close" stores nothing.
// The "Detect" buttons look for installed editors of one document format and offer them in
// the window's own Detected editors window. Shown modally.
class PreferencesWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    PreferencesWindow(AppServices& services, QWidget* parent = nullptr);

    // The controls from the settings.
    void FillPreferences();
    // The detection dialogue for one document format (1 txt, 2 rtf, 3 docx, 4 odt): the
    // editor the person picks in the Detected editors window goes into that format's
    // editor field. Nothing is stored until "Save".
    void DetectEditor(int format);

    // The Browse dialog's filter: executable files first, "All files" second.
    static std::string EditorFileFilter();

    // The only folder detection searches, ending with "/"; unless set (tests use a
    // temporary folder), detection searches the system's program folder and PATH.
    void SetEditorFolder(std::string folder) { editorFolders_ = {std::move(folder)}; }

public Q_SLOTS:
    // FillPreferences, then the window modally.
    void ShowPreferences();

Q_SIGNALS:
    // The preferences were stored and written to the configuration file.
    void preferencesSaved();

private:
    // The three pages and the buttons: made when the window is first filled or shown, as
    // most runs never open it.
    void BuildControls() override;
    void BuildGeneralPage(QTabWidget* pages);
    void BuildEditorsPage(QTabWidget* pages);
    void BuildBackupsPage(QTabWidget* pages);
    void onBrowseClicked(int format);
    void onSaveClicked();

    AppServices& services_;
    std::vector<std::string> editorFolders_;  // empty: the system's folders
    DetectedEditorsWindow* detectedEditors_;

    QCheckBox* managementCheck_ = nullptr;
    QComboBox* formatList_ = nullptr;
    QLineEdit* prefixEdit_ = nullptr;
    QCheckBox* askCheck_ = nullptr;
    QCheckBox* labelsCheck_ = nullptr;
    std::array<QLineEdit*, 4> editorEdits_ {};  // by format - 1
    QCheckBox* backupsCheck_ = nullptr;
    QSpinBox* backupsKeptSpin_ = nullptr;
    QSpinBox* backupsBudgetSpin_ = nullptr;
    QLabel* backupsNote_ = nullptr;
    // As last read, none when the file is damaged: Save writes the file only when the
    // controls differ from it.
    std::optional<AutomaticBackupSettings> backupsRead_;
};

}  // namespace qn
