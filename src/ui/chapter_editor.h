#pragma once

#include "model/chapter_list.h"
#include "ui/app_services.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QAction;
class QIcon;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace qn {

// "Chapter editor": a chapter's name, short description and description, and the list of
// its scenes. EditChapter runs it modally on a chapter of the list or on a new chapter.
//
// The text fields reach the chapter only through Save; scene operations change the work
// at once. A new chapter is a draft outside the list until Save adds it, and its scenes
// already carry the ID it will get; Close lets the draft go with those scenes. Once a
// scene has been saved, removed or duplicated, Close is disabled, so the chapter is left
// through Save.
//
// The Scene editor is reached through two signals: sceneEditRequested for a scene of the
// chapter, newSceneRequested for a new one. Whoever runs it tells SceneSaved() when it
// stored a scene.
class ChapterEditor : public QDialog {
    Q_OBJECT
public:
    ChapterEditor(AppServices& services, QWidget* parent);
    ~ChapterEditor() override;

public Q_SLOTS:
    // Edits the chapter at `position`, or a new chapter when it is 0; returns when the
    // window has closed. A position without a chapter does nothing.
    void EditChapter(int position);
    // The Scene editor stored a scene: the grid shows it, and Close is disabled. Nothing
    // happens while no chapter is being edited.
    void SceneSaved();
    // Escape and the window manager's close button act as the Close button, and do
    // nothing while it is disabled.
    void reject() override;

Q_SIGNALS:
    // Edit the scene at this position of the scene list.
    void sceneEditRequested(int scenePosition);
    // Add a new last scene to `chapter`: the list's own record, or the new chapter's draft.
    void newSceneRequested(qn::ChapterRecord* chapter);

private:
    void BuildControls();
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

    std::uint8_t SceneCount() const;
    // The order of the scene in the grid's current row (1-based); 0 when there is none.
    std::uint16_t CurrentOrder() const;
    // Position in the scene list of the scene in the current row; 0 when there is none.
    int CurrentScenePosition() const;
    // False, after telling the person, when this chapter cannot take one more scene.
    bool CanTakeAnotherScene();
    // The chapter's scenes were changed here: it is left through Save.
    void ScenesChanged();

    void onSaveClicked();
    void onCloseClicked();
    void onGridContextMenu(const QPoint& position);

    AppServices& services_;
    // The chapter being edited: the list's own record, or the draft of a new chapter;
    // null while the window is not in use.
    ChapterRecord* editedChapter_ = nullptr;
    std::unique_ptr<ChapterRecord> draft_;  // owns editedChapter_ while adding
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
