#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qn {

// "Scene editor": a scene's name, description, point-of-view character, importance,
// location and focus. Its opener sets editMode and scenePos, calls PrepareSceneEditor
// (and LoadScene when editing) and runs the window modally. A new scene becomes the last
// scene of the chapter actualChapterId, whose Chapter editor counts it.
class SceneEditor : public QDialog {
    Q_OBJECT
public:
    SceneEditor(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);

    // false: the next Save adds a new scene; true: it changes the scene at scenePos.
    bool editMode = false;
    // Position in the scene list of the scene being edited.
    std::uint16_t scenePos = 0;

    // Empties the fields and fills the character and location lists.
    void PrepareSceneEditor();
    // Shows the fields of the scene at `position`.
    void LoadScene(int position);
    // Stores the fields (adding the scene when not in edit mode), sets sceneChanged and
    // closes the window.
    void SaveScene();

private:
    void BuildControls();
    void onSaveClicked();

    AppServices& services_;
    AppWindows& windows_;

    QLineEdit* nameEdit_ = nullptr;
    QPlainTextEdit* descriptionMemo_ = nullptr;
    QComboBox* povCharacterList_ = nullptr;
    QComboBox* importanceList_ = nullptr;
    QComboBox* locationList_ = nullptr;
    QListWidget* focusList_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace qn
