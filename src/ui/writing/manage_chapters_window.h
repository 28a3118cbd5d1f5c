#pragma once

#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace qn {

class WordCounts;
class _engine;

// "Manage chapters": the chapters of the open work and the snapshots of the actual
// chapter, the actual snapshot's dates and description, and the snapshot and chapter
// commands (create, clone, delete; back up and restore the chapter's folder).
//
// Modeless beside the main window, and a view of the work session: choosing a chapter or
// a snapshot changes the work's actual chapter and actual snapshot through the session,
// and the window shows the work again whenever the session says it changed. A new
// snapshot's description is asked for in the Snapshot window (newSnapshotRequested).
class ManageChaptersWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit ManageChaptersWindow(AppServices& services, QWidget* parent = nullptr);

    // Fills the window from the open work: the two lists with their counts, the actual
    // chapter, and the actual snapshot's dates and description.
    void RefreshManageChapters();
    // Where the snapshots' word counts come from; without it none are shown.
    void SetWordCounts(WordCounts* counts);

public Q_SLOTS:
    // Opens the window on the actual chapter with its latest snapshot as the actual one.
    void ManageChapters();
    // The open work changed: shown again while the window is open.
    void WorkChanged();
    // Another work, or none, is open: the window closes, it never acts on another work.
    void WorkReplaced();
    // New word counts: the snapshots' list shows them.
    void ShowWordCounts();

Q_SIGNALS:
    // Create: the Snapshot window asks for the description and adds the snapshot; the
    // window is refreshed when the connected slot returns.
    void newSnapshotRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The layout and the empty client area, made with the window.
    void BuildClientArea();
    // The lists, buttons, boxes and the menu: made when the window is first shown or
    // filled, as most runs never open it and list views and menu bars are dear to make.
    void BuildControls() override;
    // The lists, buttons and boxes of the client area.
    void BuildLists();
    // The shown chapter's snapshot documents, snapshot 1 first.
    std::vector<std::string> SnapshotPaths() const;
    QString SnapshotItemText(int number, const std::string& path) const;
    void BuildMenu();
    QToolButton* MakeToolButton(const char* objectName, const QString& hint, const QIcon& icon, int top,
                                void (ManageChaptersWindow::*handler)());
    void ShowActualSnapshot();
    void UpdateCommands();

    void ChapterChosen(int row);
    void SnapshotChosen(int row);
    void CreateSnapshotCommand();
    void CloneSnapshotCommand();
    void DeleteSnapshotCommand();
    void CompareWithPreviousCommand();
    void BackupChapterCommand();
    void RestoreChapterCommand();
    // False, with the person told why, when the work has no file to keep its snapshot
    // counts in.
    bool HasWorkFile();

    AppServices& services_;
    WordCounts* wordCounts_ = nullptr;

    QWidget* client_ = nullptr;
    QListWidget* chapterList_ = nullptr;
    QLabel* chapterCount_;
    QListWidget* snapshotList_;
    QLabel* snapshotCount_;
    QToolButton* createButton_;
    QToolButton* cloneButton_;
    QToolButton* deleteButton_;
    QLineEdit* actualChapterEdit_;
    QGroupBox* actualSnapshotBox_;
    QLabel* creationDate_;
    QLabel* lastModifiedDate_;
    QPlainTextEdit* descriptionMemo_;
    QAction* createItem_ = nullptr;
    QAction* cloneItem_ = nullptr;
    QAction* deleteItem_ = nullptr;
    QAction* compareItem_ = nullptr;
    QAction* backupItem_ = nullptr;
    QAction* restoreItem_ = nullptr;
};

}  // namespace qn
