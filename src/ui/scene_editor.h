#pragma once

#include "model/chapter_list.h"
#include "ui/app_services.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qn {

struct SceneRecord;

// "Scene editor": a scene's name, description, point-of-view character, importance,
// location and focus. EditScene runs it modally on a scene of the list, AddScene on a
// new last scene of a chapter; sceneSaved() tells when Save stored the scene.
class SceneEditor : public QDialog {
    Q_OBJECT
public:
    SceneEditor(AppServices& services, QWidget* parent);

public Q_SLOTS:
    // Edits the scene at `scenePosition` of the scene list; returns when the window has
    // closed. A position without a scene does nothing.
    void EditScene(int scenePosition);
    // Edits a new scene that Save makes the last scene of `chapter`, a chapter of the list
    // or the draft of a new one; returns when the window has closed.
    void AddScene(qn::ChapterRecord* chapter);

Q_SIGNALS:
    // Save stored the scene.
    void sceneSaved();

private:
    void BuildControls();
    // Empties the fields and fills the character and location lists.
    void PrepareSceneEditor();
    // Shows the fields of the scene at `position`.
    void LoadScene(int position);
    // Stores the fields (adding the scene when not in edit mode) and closes the window.
    void SaveScene();
    void StoreFields(SceneRecord& scene) const;
    void onSaveClicked();

    AppServices& services_;
    // false: Save adds a new scene to `chapter_`; true: it changes the scene at scenePos.
    bool editMode = false;
    // Position in the scene list of the scene being edited.
    std::uint16_t scenePos = 0;
    // The chapter a new scene joins; null in edit mode.
    ChapterRecord* chapter_ = nullptr;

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
