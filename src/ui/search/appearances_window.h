#pragma once

#include "words/background_word_counter.h"
#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"
#include "model/alias_file.h"
#include "words/appearances.h"

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qn {

class AppearanceTable;
class DocumentTextCache;
class DocumentWatcher;
class ProgressRunner;

// "Appearances": where each character and location of the open work is named, as a table
// for each kind: a row for each entry, with its first and last appearance and its longest
// absence, and a column for each chapter (or each scene, where a chapter's text is told
// apart into its scenes), each cell the number of mentions, shaded by it. Below, the hints
// where the text and the plan disagree. Enter or a double-click on a cell asks the Search
// window for that name's hits in that chapter. The writer can confirm a cell (the entry is
// there, named or not) or dismiss it (its mentions are no appearance), and confirm or
// dismiss a hint (a dismissed one is hidden); that is the only change the window makes to
// the work, through the session (ChooseMention), kept with the aliases.
//
// Shown modeless, one at a time; its controls are made when it is first shown. The
// documents' texts are kept between countings, which read only those that changed, on a
// worker thread behind a progress window whose Cancel stops the reading. Like the Search
// window's results, the table follows the work: once something it was counted from
// changes, it is marked out of date until Count again (F5); another work clears it.
class AppearancesWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    // `cache` keeps the documents' texts, shared with the other windows that read them;
    // none: a cache of the window's own.
    AppearancesWindow(AppServices& services, QWidget* parent, std::shared_ptr<DocumentTextCache> cache = nullptr);
    ~AppearancesWindow() override;

    // The table of characters or of locations.
    QTableWidget* table(EntryKind kind) const;
    QListWidget* hints() const { return hints_; }
    // Confirms, dismisses or (none) takes back what was said of the current cell of the
    // table with the focus, or of the current hint.
    void Choose(std::optional<MentionVerdict> verdict);
    // The first columns of each table, before the chapters'.
    enum FixedColumn { kFirstColumn, kLastColumn, kAbsenceColumn, kFixedColumns };

public Q_SLOTS:
    // Shows the window, raised; counts the open work when the table is not of it yet.
    void ShowAppearances();
    // Counts the open work again on a worker thread; counted() tells when it is shown.
    void Count();
    // Another work, or none, is open now: the table is cleared.
    void WorkReplaced();
    // The open work changed: a table it no longer matches is marked out of date.
    void WorkChanged();

Q_SIGNALS:
    // The Search window, for `name` in the chapter with ID `chapterId`.
    void searchRequested(const QString& name, std::uint16_t chapterId);
    // A counting has ended: its table, or that it was cancelled, is shown.
    void counted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void BuildControls() override;

private:
    void CountEnded(bool ran);
    void Fill();
    void FillTable(QTableWidget& table, EntryKind kind);
    void FillHints();
    void Clear();
    void CellChosen(const QTableWidget& table, int row, int column);
    // What the Search window is to find for `entry` in the chapter with ID `chapterId`:
    // of its name and aliases, the one named most often there.
    std::string SearchedName(const NameEntry& entry, std::uint16_t chapterId);
    // The entry (an index into entries_) at `row` of the table of `kind`.
    std::optional<std::size_t> EntryAtRow(EntryKind kind, int row) const;
    // What a cell of `table` stands for, as the writer's verdicts are kept; none for a
    // cell of the first columns. With `columns`, the table's columns as already made.
    std::optional<MentionChoiceKey> CellKey(const QTableWidget& table, int row, int column) const;
    std::optional<MentionChoiceKey> CellKey(const AppearanceTable& columns, const QTableWidget& table, int row,
                                            int column) const;
    std::optional<MentionChoiceKey> HintKey(std::size_t hint) const;
    std::optional<MentionVerdict> VerdictOf(const MentionChoiceKey& key) const;
    bool CountedDocumentsAsRead() const;
    void Watch(const std::vector<std::string>& documents);

    AppServices& services_;
    QLabel* summaryLabel_ = nullptr;
    QLabel* outOfDateLabel_ = nullptr;
    QCheckBox* byScenesCheck_ = nullptr;
    QPushButton* countButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* characters_ = nullptr;
    QTableWidget* locations_ = nullptr;
    QListWidget* hints_ = nullptr;
    QCheckBox* showDismissedCheck_ = nullptr;

    std::shared_ptr<DocumentTextCache> cache_;
    ProgressRunner* runner_ = nullptr;
    std::vector<NameEntry> pendingEntries_;
    std::vector<std::string> pendingDocuments_;
    std::uint64_t pendingChangeCount_ = 0;
    std::unique_ptr<Appearances> found_;  // the job's result, for the GUI thread
    std::atomic<bool> cancelled_ = false;

    // What is shown, and what it was counted from: the session's change count when the
    // counting began (none: nothing shown), the documents and the version of each read.
    std::unique_ptr<Appearances> shown_;
    std::vector<NameEntry> entries_;
    std::optional<std::uint64_t> countedChangeCount_;
    std::vector<std::string> countedDocuments_;
    std::vector<std::optional<FileStamp>> countedStamps_;
    DocumentWatcher* watcher_ = nullptr;
    bool choosing_ = false;  // the window's own change to the work is under way
};

}  // namespace qn
