#pragma once

#include "model/chapter_draft.h"
#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"
#include "ui/entries/scene_editor.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QAction;
class QGroupBox;
class QIcon;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace qn {

// "Chapter editor": a chapter's name, short description and description, and the list of
// its scenes. EditChapter runs it modally on a chapter of the list or on a new chapter.
//
// The window edits a draft of the chapter (ChapterDraft): its fields and its scenes, held
// apart from the work. Save commits the draft in one change (CommitChapterDraft), adding
// a new chapter with its scenes; Close drops it, and the work is as it was. Once a scene
// has been saved, removed or duplicated, Close is disabled, so the chapter is left
// through Save.
//
// The Scene editor is reached through sceneEditRequested, for a scene of the draft or a
// new one; it hands what Save accepted back to the draft.
class ChapterEditor : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    ChapterEditor(AppServices& services, QWidget* parent);
    ~ChapterEditor() override;

public Q_SLOTS:
    // Edits the chapter at `position`, or a new chapter when it is 0; returns when the
    // window has closed. A position without a chapter does nothing.
    void EditChapter(int position);
    // Escape and the window manager's close button act as the Close button, and do
    // nothing while it is disabled.
    void reject() override;

Q_SIGNALS:
    // Edit a scene of the draft, or a new last one (edit.isNew), in the Scene editor;
    // edit.store keeps it in the draft.
    void sceneEditRequested(const qn::SceneEdit& edit);

private:
    // The fields, the scenes' grid and its popup, and the buttons: made when the window is
    // first prepared or shown, as most runs never open it.
    void BuildControls() override;
    QVBoxLayout* BuildFields();
    QGroupBox* BuildScenesGroup();
    void MakeSceneButtons();
    void BuildScenePopup();
    void OrderTabs();
    QToolButton* MakeSceneButton(const char* objectName, const QString& hint, const QIcon& icon);
    QAction* AddPopupItem(const char* objectName, const QString& caption, void (ChapterEditor::*operation)());

    // Sets the editor up for the chapter at `position`, or for a new chapter when it is 0.
    void PrepareChapterEditor(int position);
    void LoadChapter(int position);
    void SaveChapter();
    void ReleaseChapter();
    void FillScenes();
    void UpdateSceneButtons();

    // The scene operations, at the grid's current row.
    void AddScene();
    void EditScene();
    void DeleteScene();
    void DeleteAllScenes();
    void DuplicateScene();
    void MoveSceneUp();
    void MoveSceneDown();
    void MoveScene(bool up);

    int SceneCount() const;
    // The order of the scene in the grid's current row (1-based); 0 when there is none.
    int CurrentOrder() const;
    // The draft's scene in the current row; null when there is none.
    const SceneFields* CurrentScene() const;
    // False, after telling the person, when this chapter cannot take one more scene.
    bool CanTakeAnotherScene();
    // The chapter's scenes were changed here: it is left through Save.
    void ScenesChanged();

    void onSaveClicked();
    void onCloseClicked();
    void onGridContextMenu(const QPoint& position);

    AppServices& services_;
    // The chapter being edited, a chapter of the list or a new one; none while the
    // window is not in use.
    std::optional<ChapterDraft> draft_;
    // Whether the chapter edited is one of the list.
    bool editExisting = false;
    // A scene of this chapter was saved, removed or duplicated since it was opened.
    bool sceneChanged = false;

    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* shortDescriptionEdit_ = nullptr;
    QPlainTextEdit* descriptionMemo_ = nullptr;
    QLabel* sceneCountLabel_ = nullptr;
    QToolButton* newSceneButton_ = nullptr;
    QToolButton* editSceneButton_ = nullptr;
    QToolButton* deleteSceneButton_ = nullptr;
    QToolButton* duplicateSceneButton_ = nullptr;
    QToolButton* moveUpButton_ = nullptr;
    QToolButton* moveDownButton_ = nullptr;
    QToolButton* deleteAllButton_ = nullptr;
    QTableWidget* sceneGrid_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;

    QMenu* scenePopup_ = nullptr;
    QAction* popupAdd_ = nullptr;
    QAction* popupEdit_ = nullptr;
    QAction* popupRemove_ = nullptr;
    QAction* popupRemoveAll_ = nullptr;
    QAction* popupMoveUp_ = nullptr;
    QAction* popupMoveDown_ = nullptr;
};

}  // namespace qn
