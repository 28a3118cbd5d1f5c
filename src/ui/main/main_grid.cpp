#include "ui/main/main_grid.h"

#include "model/work_operations.h"
#include "model/work_session.h"
#include "model/work_view.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "ui/common/app_services.h"
#include "ui/common/list_gestures.h"
#include "ui/common/list_grid.h"
#include "ui/main/main_window_layout.h"
#include "ui/common/object_names.h"
#include "ui/common/word_counts.h"
#include "words/chapter_documents.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>

namespace qn {

namespace {

// Room for "Words" and every count in `cells` whole, and at least for a six-digit count.
int WordsColumnWidth(const QTableWidget& grid, const QStringList& cells)
{
    const QFontMetrics metrics = grid.fontMetrics();
    int widest =
        std::max(metrics.horizontalAdvance(WordsNumber(999999)), metrics.horizontalAdvance(MainGrid::tr("Words")));
    for (const QString& cell : cells) widest = std::max(widest, metrics.horizontalAdvance(cell));
    return widest + metrics.horizontalAdvance(QStringLiteral("  ")) + 16;
}

// The lists' column titles, in the desktop's language.
const char* const kColumnTitles[] = {
    QT_TRANSLATE_NOOP("qn::MainGrid", "Number"),   QT_TRANSLATE_NOOP("qn::MainGrid", "Name"),
    QT_TRANSLATE_NOOP("qn::MainGrid", "Scenes"),   QT_TRANSLATE_NOOP("qn::MainGrid", "Description"),
    QT_TRANSLATE_NOOP("qn::MainGrid", "Sex"),      QT_TRANSLATE_NOOP("qn::MainGrid", "Idea"),
    QT_TRANSLATE_NOOP("qn::MainGrid", "Location"),
};

QString ColumnTitle(const std::string& title)
{
    for (const char* known : kColumnTitles)
        if (title == known) return MainGrid::tr(known);
    return ToQString(title);
}

std::uint16_t ListCount(const _engine& work, int tab)
{
    switch (tab) {
    case MainGrid::kChaptersTab: return work.chapters.count();
    case MainGrid::kCharactersTab: return work.characters.count();
    case MainGrid::kIdeasTab: return work.ideas.count();
    case MainGrid::kLocationsTab: return work.locations.count();
    default: return 0;
    }
}

}  // namespace

MainGrid::MainGrid(AppServices& services, QWidget* parent) : QWidget(parent), services_(services)
{
    setObjectName(object_names::main_window::kGridTabControl);
    tabBar_ = new QTabBar(this);
    tabBar_->setObjectName(object_names::own::main_window::kGridTabs);
    for (const QString& caption : {tr("Chapters"), tr("Characters"), tr("Ideas"), tr("Locations")})
        tabBar_->addTab(caption);
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    auto* page = new QFrame(this);
    page->setFrameShape(QFrame::StyledPanel);
    page_ = page;
    connect(tabBar_, &QTabBar::currentChanged, this, &MainGrid::tabChanged);

    table_ = new QTableWidget(this);
    table_->setObjectName(object_names::main_window::kGrid);
    // The grid is named after the list its tab shows.
    table_->setAccessibleName(tabBar_->tabText(tabBar_->currentIndex()));
    connect(tabBar_, &QTabBar::currentChanged, table_,
            [this](int tab) { table_->setAccessibleName(tabBar_->tabText(tab)); });
    table_->setAccessibleDescription(
        tr("The work's entries of the chosen tab; Enter edits, Insert adds, Delete removes, "
           "Ctrl+Up and Ctrl+Down move a chapter, the menu key opens the commands"));
    SetUpListGrid(*table_);
    table_->setContextMenuPolicy(Qt::NoContextMenu);
    table_->viewport()->installEventFilter(this);
    table_->installEventFilter(this);
    // A row chosen by mouse or keyboard, and a click on the row that is current already.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0) Q_EMIT rowChosen();
    });
    connect(table_, &QTableWidget::cellClicked, this, &MainGrid::rowChosen);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &MainGrid::editRequested);

    BuildPopup();
}

void MainGrid::BuildPopup()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(object_names::main_window::kGridPopup);
    const auto add = [this](const char* objectName, const QString& caption) {
        return AddNamedEntry(*popup_, objectName, caption);
    };
    addAction_ = add(object_names::main_window::kGridAddItem, tr("Add new"));
    popup_->addSeparator();
    editAction_ = add(object_names::main_window::kGridEditItem, tr("Edit"));
    duplicateAction_ = add(object_names::main_window::kGridDuplicateItem, tr("Duplicate"));
    removeAction_ = add(object_names::main_window::kGridRemoveItem, tr("Remove"));
    popup_->addSeparator();
    moveUpAction_ = add(object_names::main_window::kGridMoveUpItem, tr("Move Up"));
    moveDownAction_ = add(object_names::main_window::kGridMoveDownItem, tr("Move Down"));
    popup_->addSeparator();
    writeAction_ = add(object_names::main_window::kGridWriteItem, tr("Write"));

    connect(addAction_, &QAction::triggered, this, &MainGrid::addRequested);
    connect(editAction_, &QAction::triggered, this, &MainGrid::editRequested);
    connect(duplicateAction_, &QAction::triggered, this, &MainGrid::duplicateRequested);
    connect(removeAction_, &QAction::triggered, this, &MainGrid::removeRequested);
    connect(moveUpAction_, &QAction::triggered, this, [this] { Q_EMIT moveRequested(true); });
    connect(moveDownAction_, &QAction::triggered, this, [this] { Q_EMIT moveRequested(false); });
    connect(writeAction_, &QAction::triggered, this, &MainGrid::writeRequested);
}

void MainGrid::Arrange(const ControlRect& self, const ControlRect& grid)
{
    setGeometry(self.left, self.top, self.width, self.height);
    const int tabsHeight = tabBar_->sizeHint().height();
    tabBar_->setGeometry(0, 0, self.width, tabsHeight);
    page_->setGeometry(0, tabsHeight - 1, self.width, self.height - tabsHeight + 1);
    table_->setGeometry(grid.left, grid.top, grid.width, grid.height);
    // The column widths follow the grid's width.
    Fill();
}

int MainGrid::ShownTab() const
{
    return tabBar_->currentIndex();
}

int MainGrid::Row() const
{
    if (table_->rowCount() == 0) return 0;
    return std::max(table_->currentRow(), 0) + 1;
}

bool MainGrid::Filled() const
{
    return hasWork_ && ListCount(services_.session.work(), ShownTab()) != 0;
}

void MainGrid::ShowChaptersFromTop()
{
    table_->setCurrentCell(-1, -1);
    if (ShownTab() != kChaptersTab) {
        const QSignalBlocker blocker(tabBar_);
        tabBar_->setCurrentIndex(kChaptersTab);
    }
}

void MainGrid::SetCommandStates(bool canAdd, bool canDuplicate)
{
    canAdd_ = canAdd;
    canDuplicate_ = canDuplicate;
}

void MainGrid::Fill()
{
    hasWork_ = services_.session.HasWork();
    const _engine& work = services_.session.work();
    const int tab = ShownTab();
    // The chapters' Words column comes after the others, which make room for it.
    const bool wordsColumn = tab == kChaptersTab;
    const std::vector<ChapterWords> words = wordsColumn ? WordsOfChapters() : std::vector<ChapterWords>();
    const int wordsWidth = wordsColumn ? WordsColumnWidth(*table_, WordsCells(words)) : 0;
    const auto content = WorkGridContent(work, tab, table_->width() - wordsWidth);
    if (!content) return;
    const int columns = static_cast<int>(content->titles.size()) + (wordsColumn ? 1 : 0);

    // On the Chapters tab the highlighted row is the actual chapter; elsewhere the
    // current row stays where it was, as far as the list still reaches.
    int row = table_->currentRow();
    if (tab == kChaptersTab && work.actualChapter != 0) row = work.actualChapter - 1;

    const QSignalBlocker blocker(table_);
    table_->setUpdatesEnabled(false);
    // The cells already there are kept and only given a text that changed: a resize, or
    // a refresh after a change of one entry, then costs a comparison per cell instead of
    // a new grid of cells (every cell made is announced to the view).
    // Another tab's cells are made anew: the Words column's carry an alignment and a tip.
    if (table_->columnCount() != columns || filledTab_ != tab) {
        table_->clearContents();
        table_->setColumnCount(columns);
        filledTab_ = tab;
    }
    QStringList titles;
    for (const auto& title : content->titles) titles << ColumnTitle(title);
    if (wordsColumn) titles << tr("Words");
    for (int column = 0; column < columns; ++column) {
        const QTableWidgetItem* header = table_->horizontalHeaderItem(column);
        if (header == nullptr || header->text() != titles[column]) {
            table_->setHorizontalHeaderLabels(titles);
            break;
        }
    }
    for (int column = 0; column < static_cast<int>(content->columnWidths.size()); ++column)
        table_->setColumnWidth(column, std::max(0, content->columnWidths[static_cast<std::size_t>(column)]));
    if (wordsColumn) table_->setColumnWidth(columns - 1, wordsWidth);
    // Rows added here have no cells yet: only the rows there before are looked up.
    const int keptRows = table_->rowCount();
    table_->setRowCount(static_cast<int>(content->rows.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        const auto& cells = content->rows[static_cast<std::size_t>(r)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            const QString text = ToQString(cells[static_cast<std::size_t>(column)]);
            if (QTableWidgetItem* cell = r < keptRows ? table_->item(r, column) : nullptr) {
                if (cell->text() != text) cell->setText(text);
            } else {
                table_->setItem(r, column, new QTableWidgetItem(text));
            }
        }
    }
    if (wordsColumn) FillWordsColumn(words);
    if (table_->rowCount() > 0) table_->setCurrentCell(std::clamp(row, 0, table_->rowCount() - 1), 0);
    table_->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------------------
// Word counts

void MainGrid::SetWordCounts(const WordCounts* counts)
{
    wordCounts_ = counts;
}

void MainGrid::ShowWordCounts()
{
    if (ShownTab() != kChaptersTab) return;
    // A count wider than the Words column has room for lays the columns out anew.
    const int column = table_->columnCount() - 1;
    const std::vector<ChapterWords> words = WordsOfChapters();
    if (column >= 0 && WordsColumnWidth(*table_, WordsCells(words)) > table_->columnWidth(column)) Fill();
    else FillWordsColumn(words);
}

std::vector<MainGrid::ChapterWords> MainGrid::WordsOfChapters() const
{
    std::vector<ChapterWords> words;
    if (wordCounts_ == nullptr) return words;
    const _engine& work = services_.session.work();
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        const std::string path = LatestDocumentPath(work, services_.settings, *chapter);
        words.push_back({!path.empty(), path.empty() ? std::nullopt : wordCounts_->Find(path)});
    }
    return words;
}

QStringList MainGrid::WordsCells(const std::vector<ChapterWords>& words)
{
    QStringList cells;
    for (const ChapterWords& chapter : words) cells << (chapter.hasDocument ? WordCountCell(chapter.count) : QString());
    return cells;
}

void MainGrid::FillWordsColumn(const std::vector<ChapterWords>& words)
{
    const int column = table_->columnCount() - 1;
    if (wordCounts_ == nullptr || column < 0 || table_->rowCount() != static_cast<int>(words.size())) return;
    const QString noDocument = tr("This chapter has no document to count.");
    for (int row = 0; row < static_cast<int>(words.size()); ++row) {
        const ChapterWords& chapter = words[static_cast<std::size_t>(row)];
        const QString text = chapter.hasDocument ? WordCountCell(chapter.count) : QString();
        const QString reason = chapter.hasDocument ? WordCountReason(chapter.count) : noDocument;
        if (QTableWidgetItem* cell = table_->item(row, column)) {
            // A change of a cell is announced to the view: only what changed is set.
            if (cell->text() != text) cell->setText(text);
            if (cell->toolTip() != reason) cell->setToolTip(reason);
            continue;
        }
        // A new cell gets its text before it goes into the grid: every change of a cell
        // in the grid is announced to the view, which a fill of many rows pays for.
        auto* cell = new QTableWidgetItem(text);
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->setToolTip(reason);
        table_->setItem(row, column, cell);
    }
}

// ---------------------------------------------------------------------------------------
// The popup, the mouse and the keyboard

void MainGrid::ShowPopup(const QPoint& position)
{
    if (!hasWork_) return;
    const int tab = ShownTab();
    const bool filled = Filled();
    addAction_->setEnabled(canAdd_);
    writeAction_->setEnabled(tab == kChaptersTab && filled && services_.session.work().editingManagement);
    for (QAction* action : {editAction_, duplicateAction_, removeAction_, moveUpAction_, moveDownAction_})
        action->setEnabled(filled);
    duplicateAction_->setEnabled(canDuplicate_);
    if (tab != kChaptersTab) {
        moveUpAction_->setEnabled(false);
        moveDownAction_->setEnabled(false);
    }
    popup_->popup(position);
}

// The popup opened from the keyboard stands at the current row.
void MainGrid::ShowPopupAtChoice()
{
    const int row = std::max(table_->currentRow(), 0);
    const QRect cell = table_->visualRect(table_->model()->index(row, 0));
    ShowPopup(table_->viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(0, 0)));
}

bool MainGrid::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    if (watched == table_->viewport()) handled = MouseOnGrid(*event);
    else if (watched == table_ && event->type() == QEvent::KeyPress)
        handled = KeyOnGrid(static_cast<const QKeyEvent&>(*event));
    return handled || QWidget::eventFilter(watched, event);
}

bool MainGrid::MouseOnGrid(const QEvent& event)
{
    // The right button opens the popup for the current row; it never chooses one.
    const RightButton right = RightButtonOf(event);
    if (right.popupAt) RunGuarded(services_.dialogs, [&] { ShowPopup(*right.popupAt); });
    return right.handled;
}

bool MainGrid::KeyOnGrid(const QKeyEvent& key)
{
    switch (ListKeyOf(key)) {
    case ListKey::kPopup: RunGuarded(services_.dialogs, [&] { ShowPopupAtChoice(); }); return true;
    case ListKey::kMoveUp: Q_EMIT moveRequested(true); return true;
    case ListKey::kMoveDown: Q_EMIT moveRequested(false); return true;
    case ListKey::kOther: break;
    }
    switch (key.key()) {
    case Qt::Key_Delete:
        if (Filled()) Q_EMIT removeAskedRequested();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (Filled()) Q_EMIT editRequested();
        return true;
    case Qt::Key_Insert:
        if (canAdd_) Q_EMIT addRequested();
        return true;
    default: return false;
    }
}

}  // namespace qn
