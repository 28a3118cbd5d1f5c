#pragma once

#include "model/chapter_draft.h"
#include "model/story_time.h"
#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace qn {

// A scene the Scene editor edits for someone who keeps it apart from the work: a scene of
// the Chapter editor's draft, or a new one.
struct SceneEdit {
    SceneFields scene;  // what the window shows; ignored for a new scene
    std::optional<StoryTiming> timing;  // its story time; none: not set
    bool isNew = false;
    // Keeps what Save accepted. Returns why it could not, as the message for the person
    // (the window then stays open with what was typed), or empty.
    std::function<std::string(const SceneFields&, const std::optional<StoryTiming>&)> store;
};

// "Scene editor": a scene's name, description, point-of-view character, importance,
// location and focus, and when it happens in the story: its start and duration, with the
// point-of-view character's age then. EditScene runs it modally on a scene of the work, EditDraftScene on
// a scene someone else stores; sceneSaved() tells when Save stored the scene.
class SceneEditor : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    SceneEditor(AppServices& services, QWidget* parent);

public Q_SLOTS:
    // Edits the scene at `scenePosition` of the scene list, which Save changes through
    // the session (ChangeScene); returns when the window has closed. A position without a
    // scene does nothing.
    void EditScene(int scenePosition);
    // Edits `edit`'s scene, or a new one, which Save hands to edit.store; returns when the
    // window has closed.
    void EditDraftScene(const qn::SceneEdit& edit);

Q_SIGNALS:
    // Save stored the scene.
    void sceneSaved();

private:
    // The fields, lists and buttons: made when the window is first prepared or shown, as
    // most runs never open it.
    void BuildControls() override;
    QVBoxLayout* BuildTextFields();
    QGroupBox* BuildInformation();
    QGroupBox* BuildStoryTime();
    void OrderTabs();
    // Empties the fields and fills the character and location lists.
    void PrepareSceneEditor();
    // Shows the fields of `scene` and its story time.
    void LoadScene(const SceneFields& scene, const std::optional<StoryTiming>& timing);
    // Stores the fields (through store_ when it is set) and closes the window.
    void SaveScene();
    SceneFields FieldsShown() const;
    // The story time typed; false, after telling the person, when it cannot be read.
    bool ReadTiming(std::optional<StoryTiming>& timing) const;
    // Shows the point-of-view character's age at the story start typed.
    void ShowAge();
    void onSaveClicked();

    AppServices& services_;
    // false: Save adds a new scene; true: it changes the scene being edited.
    bool editMode = false;
    // Position in the scene list of the scene of the work being edited; 0 while store_
    // keeps the scene.
    std::uint16_t scenePos = 0;
    // Whoever keeps the scene edited apart from the work; empty for a scene of the work.
    std::function<std::string(const SceneFields&, const std::optional<StoryTiming>&)> store_;

    QLineEdit* nameEdit_ = nullptr;
    QPlainTextEdit* descriptionMemo_ = nullptr;
    QComboBox* povCharacterList_ = nullptr;
    QComboBox* importanceList_ = nullptr;
    QComboBox* locationList_ = nullptr;
    QListWidget* focusList_ = nullptr;
    QLineEdit* startEdit_ = nullptr;
    QLineEdit* durationEdit_ = nullptr;
    QLabel* ageLabel_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace qn
