#pragma once

#include "words/documents/document_words.h"

#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QTabBar;
class QTableWidget;

namespace qn {

struct AppServices;
struct ControlRect;
class WordCounts;

// The main window's tabbed grid: the open work's four lists, one per tab, with the
// chapters' word counts, and the grid's popup menu.
//
// It is a view: Fill shows what the session holds, and the person's choices go out as
// signals, which the main window turns into commands. Keys and the popup offer only what
// can be done now (SetCommandStates says whether an entry can be added or duplicated).
class MainGrid : public QWidget {
    Q_OBJECT
public:
    // The tabs, in their order.
    enum Tab : int { kChaptersTab = 0, kCharactersTab = 1, kIdeasTab = 2, kLocationsTab = 3 };

    MainGrid(AppServices& services, QWidget* parent);

    // Places the tab control at `self` and the grid at `grid` inside it, and lays the
    // columns out anew for the grid's width.
    void Arrange(const ControlRect& self, const ControlRect& grid);
    // Shows the shown tab's list as the session holds it.
    void Fill();
    // Another work, or none, is open: the Chapters tab from its first row, without a signal.
    void ShowChaptersFromTop();

    int ShownTab() const;
    // The current row, 1-based; 0 when the grid is empty.
    int Row() const;

    // Where the chapters' word counts come from; without it the Words column is empty.
    void SetWordCounts(const WordCounts* counts);
    // New word counts for the Words column.
    void ShowWordCounts();
    // Whether an entry can be added to, and duplicated in, the shown list now.
    void SetCommandStates(bool canAdd, bool canDuplicate);

Q_SIGNALS:
    void tabChanged(int tab);
    // A row chosen by mouse or keyboard, or the current row clicked again.
    void rowChosen();
    void addRequested();
    void editRequested();
    void duplicateRequested();
    void removeRequested();
    // The Delete key: a removal that asks first.
    void removeAskedRequested();
    void moveRequested(bool up);
    void writeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPopup();
    void ShowPopup(const QPoint& position);
    // The Menu key and Shift+F10: the popup stands at the current row.
    void ShowPopupAtChoice();
    bool MouseOnGrid(const QEvent& event);
    bool KeyOnGrid(const QKeyEvent& key);
    // Whether the shown list has an entry.
    bool Filled() const;
    // One chapter's Words cell: whether it has a document to count, and its count as the
    // counter has it now (none while counting).
    struct ChapterWords {
        bool hasDocument = false;
        std::optional<WordCount> count;
    };
    // Each chapter's, top to bottom, looked up once for both the column's width and its
    // cells; empty without a counter.
    std::vector<ChapterWords> WordsOfChapters() const;
    // The word counts as the counter has them now.
    void FillWordsColumn(const std::vector<ChapterWords>& words);
    // The Words column's text for each chapter, top to bottom.
    static QStringList WordsCells(const std::vector<ChapterWords>& words);

    AppServices& services_;
    const WordCounts* wordCounts_ = nullptr;
    bool hasWork_ = false;  // as the last Fill found it
    int filledTab_ = -1;    // the tab whose list the grid's cells were made for
    bool canAdd_ = false;
    bool canDuplicate_ = false;

    QTabBar* tabBar_ = nullptr;
    QWidget* page_ = nullptr;
    QTableWidget* table_ = nullptr;

    QMenu* popup_ = nullptr;
    QAction* addAction_ = nullptr;
    QAction* editAction_ = nullptr;
    QAction* duplicateAction_ = nullptr;
    QAction* removeAction_ = nullptr;
    QAction* moveUpAction_ = nullptr;
    QAction* moveDownAction_ = nullptr;
    QAction* writeAction_ = nullptr;
};

}  // namespace qn
