#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace qn {

struct ChapterRecord;

// "Chapter editor": a chapter's name, short description and description, and the list of
// its scenes. The main window sets editExisting, editIndex and actualChapterId, calls
// PrepareChapterEditor (and LoadChapter when editing) and runs the window modally.
//
// The text fields reach the chapter only through Save; scene operations change the scene
// list and the chapter's sceneCount at once. Once a scene has been saved, removed or
// duplicated, Close is disabled, so the chapter is left through Save.
class ChapterEditor : public QDialog {
    Q_OBJECT
public:
    ChapterEditor(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);
    ~ChapterEditor() override;

    // Sets the editor up for the chapter at editIndex (editExisting) or for a new chapter.
    void PrepareChapterEditor();
    // Shows the fields and scenes of the chapter at `position` and edits that chapter.
    void LoadChapter(int position);
    // Stores the fields (adding a new chapter to the list), refreshes the main window and
    // closes the window.
    void SaveChapter();
    // Lets go of the chapter without storing its fields.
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

    // The Scene editor added a scene to this chapter: its sceneCount goes up by one.
    void CountScene();

    // The chapter being edited: the list's own record, or the new record not yet in the
    // list; null while the window is not in use.
    ChapterRecord* EditedChapter() const { return editedChapter_; }

public Q_SLOTS:
    // Escape and the window manager's close button act as the Close button, and do
    // nothing while it is disabled.
    void reject() override;

private:
    void BuildControls();
    QToolButton* MakeSceneButton(const char* objectName, const QString& hint, const QIcon& icon);
    QAction* AddPopupItem(const char* objectName, const QString& caption, void (ChapterEditor::*operation)());
    // Runs a handler's body inside the error guard.
    template <typename Body>
    void Guarded(Body body);

    std::uint8_t SceneCount() const;
    // The order of the scene in the grid's current row (1-based); 0 when there is none.
    std::uint16_t CurrentOrder() const;
    // Position in the scene list of the scene in the current row; 0 when there is none.
    int CurrentScenePosition() const;
    // False, after telling the person, when this chapter cannot take one more scene.
    bool CanTakeAnotherScene();
    void OpenSceneEditor(bool editMode, int scenePosition);
    void MoveScene(bool up);

    void onSaveClicked();
    void onCloseClicked();
    void onGridContextMenu(const QPoint& position);

    AppServices& services_;
    AppWindows& windows_;
    ChapterRecord* editedChapter_ = nullptr;
    std::unique_ptr<ChapterRecord> newChapter_;  // owns editedChapter_ while adding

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
