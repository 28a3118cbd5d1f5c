/*
 * Counts how often each character and location name is mentioned in each chapter or scene of the
 * open work, shows the counts as two shaded tables and a list of hints, and lets the writer record
 * a verdict on a cell or a hint. Count takes the session's change count, the name entries and the
 * document list, then a ProgressRunner job reads the kept texts into the shared cache and builds
 * an Appearances into found_. CountEnded, on the GUI thread, moves that pending state into the
 * shown state, records each document's stamp and starts watching the documents. Fill rebuilds both
 * tables and the hints from shown_ and entries_ after a count, a toggled option or a verdict.
 * WorkChanged compares the change count and the file stamps with what was counted to show the
 * out-of-date label, and choosing_ keeps the window's own verdicts from tripping it.
 */
#include "ui/search/appearances_window.h"

#include "model/entry_changes.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "ui/common/document_watcher.h"
#include "ui/common/object_names.h"
#include "ui/common/progress_runner.h"
#include "ui/common/readable_colours.h"
#include "ui/search/kept_texts.h"
#include "words/appearance_table.h"
#include "words/document_text_cache.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qn {

namespace names = object_names::own::appearances;

namespace {

// `one` and `many` are the texts for one and for another number, with %1 for the number.
QString Counted(std::size_t count, const char* one, const char* many)
{
    // Only a count of exactly 1 takes the `one` form, so 0 takes `many`: Counted(1, "%1 chapter",
    // "%1 chapters") gives "1 chapter" and a count of 0 gives "0 chapters". The number is
    // formatted in the current locale, so 1234 may read "1,234".
    return AppearancesWindow::tr(count == 1 ? one : many).arg(QLocale().toString(static_cast<qulonglong>(count)));
}

// The chapter's position in the work and its name; none when it is no longer there.
QString ChapterName(const ChapterAppearances& chapter, int position)
{
    // `position` is the one-based number the caller passes; the chapter's own index is not used
    // here.
    return AppearancesWindow::tr("Chapter %1: %2").arg(position).arg(ToQString(chapter.name));
}

// A column's short heading ("3", or "3.2" for its second scene) and its title.
QString ColumnHeading(const AppearanceColumn& column)
{
    // column.chapter is a zero-based index shown one-based, and scene 0 stands for the whole
    // chapter: chapter index 2 with scene 0 gives "3", and with scene 2 gives "3.2".
    const QString chapter = QString::number(column.chapter + 1);
    return column.scene == 0 ? chapter : chapter + '.' + QString::number(column.scene);
}

// column.chapter indexes found.chapters, so the column must come from an AppearanceTable built
// over the same Appearances.
QString ColumnTitle(const Appearances& found, const AppearanceColumn& column)
{
    const QString chapter = ChapterName(found.chapters[column.chapter], static_cast<int>(column.chapter) + 1);
    return column.scene == 0 ? chapter : AppearancesWindow::tr("%1, scene %2").arg(chapter).arg(column.scene);
}

// A cell's background: the highlight colour, the stronger the more mentions, over the
// table's base.
QColor Shade(const QPalette& palette, std::int64_t mentions, std::int64_t most)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor strong = palette.color(QPalette::Highlight);
    // The 0.15 floor gives even a single mention a visible tint, and with no mentions anywhere
    // (most 0) the cell keeps the plain base. For example, with 5 mentions and a most of 20 the
    // share is 0.15 + 0.85 * 0.25 = 0.3625, and a cell with the most mentions gets exactly the
    // highlight colour.
    const double share = most > 0 ? 0.15 + 0.85 * static_cast<double>(mentions) / static_cast<double>(most) : 0;
    // Adding 0.5 before truncating rounds to the nearest value, since the mix of two 0..255
    // components is never negative: white 255 toward 0 at share 0.3625 gives 255 - 92.44 + 0.5 =
    // 163.06, which becomes 163.
    const auto mix = [share](int from, int to) { return static_cast<int>(from + (to - from) * share + 0.5); };
    return QColor(mix(base.red(), strong.red()), mix(base.green(), strong.green()), mix(base.blue(), strong.blue()));
}

// Any kind other than a location is taken as a character.
NamedKind NamedKindOf(EntryKind kind)
{
    return kind == EntryKind::kLocation ? NamedKind::kLocation : NamedKind::kCharacter;
}

// The flags leave out ItemIsEditable, so cells can be selected but never edited.
QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

// With no cache given, the window makes its own in DocumentTextCacheFolder(). runner_ is declared
// after cache_, so it is constructed after it. A finished run comes back through RunGuarded, like
// every other handler the window connects.
AppearancesWindow::AppearancesWindow(AppServices& services, QWidget* parent, std::shared_ptr<DocumentTextCache> cache)
    : BuiltOnFirstUse(parent),
      services_(services),
      cache_(cache ? std::move(cache) : std::make_shared<DocumentTextCache>(DocumentTextCacheFolder())),
      runner_(new ProgressRunner(services.dialogs, *this))
{
    setObjectName(names::kWindow);
    setWindowTitle(tr("Appearances"));
    setModal(false);
    resize(820, 560);
    setMinimumSize(520, 360);
    connect(runner_, &ProgressRunner::finished, this,
            [this](bool ran) { RunGuarded(services_.dialogs, [&] { CountEnded(ran); }); });
}

AppearancesWindow::~AppearancesWindow()
{
    // The runner waits for its worker, which reads into the cache: it goes first.
    delete runner_;
}

// Runs when the window is first built. Until then every widget pointer is null, which is why the
// public slots call EnsureBuilt or check built() first.
void AppearancesWindow::BuildControls()
{
    watcher_ = new DocumentWatcher(this);
    // When a watched document changes, the counted paths are handed to the watcher again and the
    // table is checked against the work.
    connect(watcher_, &DocumentWatcher::changed, this, [this] {
        // This passes a copy of countedDocuments_, because Watch assigns countedDocuments_ from
        // its argument.
        Watch(std::vector<std::string>(countedDocuments_));
        WorkChanged();
    });

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(names::kSummaryLabel);
    summaryLabel_->setWordWrap(true);
    top->addWidget(summaryLabel_, 1);
    byScenesCheck_ = new QCheckBox(tr("By &scene"), this);
    byScenesCheck_->setObjectName(names::kByScenesCheck);
    byScenesCheck_->setToolTip(tr("A column for each scene of the chapters whose text has as many parts between "
                                  "scene breaks as the chapter has scenes"));
    top->addWidget(byScenesCheck_);
    countButton_ = new QPushButton(tr("&Count again"), this);
    countButton_->setObjectName(names::kCountButton);
    countButton_->setToolTip(tr("Counts the names in the chapters' latest texts again (F5)"));
    top->addWidget(countButton_);
    layout->addLayout(top);

    outOfDateLabel_ = new QLabel(tr("The work or its documents changed since they were counted: Count again."), this);
    outOfDateLabel_->setObjectName(names::kOutOfDateLabel);
    outOfDateLabel_->setWordWrap(true);
    outOfDateLabel_->hide();
    SetReadableTextColour(*outOfDateLabel_, QColor(0x8b, 0x45, 0x13));
    layout->addWidget(outOfDateLabel_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    tabs_ = new QTabWidget(splitter);
    tabs_->setObjectName(names::kTabs);
    tabs_->setAccessibleName(tr("Characters and locations"));
    // Both tables are made alike. The event filter lets eventFilter take Enter, and a double-click
    // asks for a search just as Enter does.
    const auto makeTable = [this](const char* name, const QString& accessibleName) {
        auto* table = new QTableWidget(tabs_);
        table->setObjectName(name);
        table->setAccessibleName(accessibleName);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectItems);
        table->setTabKeyNavigation(false);
        // Chapter and scene columns start 44 pixels wide and can shrink to 28.
        table->horizontalHeader()->setDefaultSectionSize(44);
        table->horizontalHeader()->setMinimumSectionSize(28);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->installEventFilter(this);
        connect(table, &QTableWidget::cellDoubleClicked, this, [this, table](int row, int column) {
            RunGuarded(services_.dialogs, [&] { CellChosen(*table, row, column); });
        });
        return table;
    };
    characters_ = makeTable(names::kCharactersTable, tr("Characters by chapter"));
    locations_ = makeTable(names::kLocationsTable, tr("Locations by chapter"));
    tabs_->addTab(characters_, tr("C&haracters"));
    tabs_->addTab(locations_, tr("&Locations"));

    auto* hintsBox = new QWidget(splitter);
    auto* hintsLayout = new QVBoxLayout(hintsBox);
    hintsLayout->setContentsMargins(0, 0, 0, 0);
    auto* hintsLabel = new QLabel(tr("H&ints: where the text and the plan disagree"), hintsBox);
    hints_ = new QListWidget(hintsBox);
    hints_->setObjectName(names::kHintsList);
    hints_->setAccessibleName(tr("Hints"));
    hints_->setWordWrap(true);
    hintsLabel->setBuddy(hints_);
    showDismissedCheck_ = new QCheckBox(tr("Show &dismissed hints"), hintsBox);
    showDismissedCheck_->setObjectName(names::kShowDismissedCheck);
    auto* hintsTop = new QHBoxLayout;
    hintsTop->addWidget(hintsLabel, 1);
    hintsTop->addWidget(showDismissedCheck_);
    hintsLayout->addLayout(hintsTop);
    hintsLayout->addWidget(hints_);
    splitter->addWidget(tabs_);
    splitter->addWidget(hintsBox);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(names::kCloseButton);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);

    QWidget* const order[] = {byScenesCheck_, countButton_,       tabs_,  characters_,
                              locations_,     showDismissedCheck_, hints_, closeButton};
    // Each widget is chained to the one before it, so the eight widgets take seven setTabOrder
    // calls.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(countButton_, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [&] { Count(); }); });
    connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this,
            [this] { RunGuarded(services_.dialogs, [&] { Count(); }); });
    // Both options only redraw from shown_ and never count again.
    connect(byScenesCheck_, &QCheckBox::toggled, this, [this] { Fill(); });
    connect(showDismissedCheck_, &QCheckBox::toggled, this, [this] { Fill(); });

    // Confirm, dismiss and take back, from the keyboard and the context menu of a cell or
    // a hint.
    struct ChoiceAction {
        const char* text;
        QKeySequence keys;
        std::optional<MentionVerdict> verdict;
    };
    // The texts are only marked here for translation and are translated through tr when each
    // action is made. A verdict of nullopt means the earlier verdict is taken back.
    const ChoiceAction choices[] = {
        {QT_TR_NOOP("Confirm: it appears here"), QKeySequence(Qt::CTRL | Qt::Key_Return), MentionVerdict::kConfirmed},
        {QT_TR_NOOP("Dismiss: no appearance"), QKeySequence(Qt::Key_Delete), MentionVerdict::kDismissed},
        {QT_TR_NOOP("Take back what was said"), QKeySequence(Qt::Key_Backspace), std::nullopt},
    };
    // Each of the three widgets gets its own three actions, nine in all. Qt::WidgetShortcut lets
    // the same keys fire only in the widget that has focus, and Choose finds its target from that
    // focus, not from the action.
    for (QWidget* target : {static_cast<QWidget*>(characters_), static_cast<QWidget*>(locations_),
                            static_cast<QWidget*>(hints_)}) {
        target->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const ChoiceAction& choice : choices) {
            auto* action = new QAction(tr(choice.text), target);
            action->setShortcut(choice.keys);
            action->setShortcutContext(Qt::WidgetShortcut);
            target->addAction(action);
            connect(action, &QAction::triggered, this, [this, verdict = choice.verdict] {
                RunGuarded(services_.dialogs, [&] { Choose(verdict); });
            });
        }
    }
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Any kind other than a character returns the locations table.
QTableWidget* AppearancesWindow::table(EntryKind kind) const
{
    return kind == EntryKind::kCharacter ? characters_ : locations_;
}

void AppearancesWindow::ShowAppearances()
{
    // The widgets must exist before the count button and the tables are touched.
    EnsureBuilt();
    countButton_->setEnabled(services_.session.HasWork());
    show();
    raise();
    activateWindow();
    characters_->setFocus(Qt::ShortcutFocusReason);
    // A count starts on its own only while nothing is counted: on first showing, or after Clear or
    // a cancelled first run.
    if (!countedChangeCount_ && services_.session.HasWork()) Count();
}

void AppearancesWindow::Count()
{
    EnsureBuilt();
    // A second Count (F5) while a job runs is ignored rather than queued.
    if (!services_.session.HasWork() || runner_->IsRunning()) return;
    const _engine& work = services_.session.work();
    // Taken first: a change while the documents are read makes the table out of date.
    pendingChangeCount_ = services_.session.changeCount();
    pendingEntries_ = NameEntriesOf(work, work.aliases);
    pendingDocuments_ = AppearanceDocuments(work, services_.settings);
    summaryLabel_->setText(tr("Counting\u2026"));
    // cancelled_ is atomic because ReadKeptTexts gets it on the worker thread. It is cleared here
    // so an earlier Cancel does not carry over into this run.
    cancelled_ = false;
    // Emptied so that CountEnded can tell a run that produced no result.
    found_.reset();
    // The windows take no input while the job runs, so the work it reads stays as it is.
    runner_->Start(tr("Counting the names"), true,
                   [this, &work, paths = pendingDocuments_](UserDialogs&, ProgressRunner::Progress& progress) {
                       // A failed or cancelled read returns false and leaves found_ empty.
                       if (!ReadKeptTexts(*cache_, paths, progress, cancelled_)) return false;
                       // After reading, the progress moves to the counting step, which cannot be
                       // cancelled. FindAppearances then reads the texts through cache_.
                       progress.Step(tr("Counting the names"), 0, 0);
                       progress.NoLongerCancellable();
                       found_ = std::make_unique<Appearances>(
                           FindAppearances(work, services_.settings, pendingEntries_, cache_.get()));
                       return true;
                   });
}

// Runs on the GUI thread when the runner finishes. On failure shown_ and the tables are left as
// they were, only the summary changes, and counted() is still emitted so anyone waiting learns the
// run ended.
void AppearancesWindow::CountEnded(bool ran)
{
    if (!ran || !found_) {
        summaryLabel_->setText(cancelled_ ? tr("The counting was cancelled.") : tr("The counting did not run."));
        Q_EMIT counted();
        return;
    }
    shown_ = std::move(found_);
    // entries_ must be replaced before Fill, which sizes its rows and labels from it.
    entries_ = std::move(pendingEntries_);
    countedChangeCount_ = pendingChangeCount_;
    countedDocuments_ = pendingDocuments_;
    countedStamps_.clear();
    // Each document's stamp is taken from the cache's kept copy, one per document in the same
    // order. CountedDocumentsAsRead later compares these with the files' current stamps.
    for (const std::string& document : countedDocuments_) countedStamps_.push_back(cache_->KeptStamp(document));
    outOfDateLabel_->hide();
    Fill();
    Watch(countedDocuments_);
    // A document saved while the counting ran, before the watch began.
    WorkChanged();
    Q_EMIT counted();
}

void AppearancesWindow::Fill()
{
    // Nothing is drawn before the first successful count.
    if (!shown_) return;
    FillTable(*characters_, EntryKind::kCharacter);
    FillTable(*locations_, EntryKind::kLocation);
    FillHints();
    std::size_t characters = 0;
    // Every entry that is not a character is counted as a location. With 7 entries, 4 of them
    // characters, and 12 chapters, the summary reads "4 characters and 3 locations in 12
    // chapters".
    for (const NameEntry& entry : entries_) characters += entry.kind == EntryKind::kCharacter ? 1 : 0;
    // The plural forms use QT_TRANSLATE_NOOP with the class's context because Counted translates
    // them through AppearancesWindow::tr.
    QString summary =
        tr("%1 and %2 in %3")
            .arg(Counted(characters, QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 character"),
                       QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 characters")),
                 Counted(entries_.size() - characters, QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 location"),
                       QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 locations")),
                 Counted(shown_->chapters.size(), QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 chapter"),
                       QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 chapters")));
    if (!shown_->troubles.empty()) {
        summary += tr("; %1 could not be read")
                       .arg(Counted(shown_->troubles.size(), QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 document"),
                                  QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 documents")));
    }
    // Counted without aliases while their file cannot be read: the writer is told.
    if (!services_.session.aliasesProblem().empty())
        summary += '\n' + tr("Counted without aliases: %1").arg(ToQString(services_.session.aliasesProblem()));
    summaryLabel_->setText(summary);
}

// rows holds, in entries_ order, the index of each entry of `kind`. EntryAtRow depends on that
// same order to map a table row back to its entry.
void AppearancesWindow::FillTable(QTableWidget& table, EntryKind kind)
{
    const bool byScene = byScenesCheck_->isChecked();
    const AppearanceTable columns(*shown_, byScene);
    std::vector<std::size_t> rows;
    for (std::size_t e = 0; e < entries_.size(); ++e)
        if (entries_[e].kind == kind) rows.push_back(e);
    // The largest count is taken over this kind only, so each tab is shaded against its own
    // busiest entry.
    const std::int64_t most = columns.MostMentions(entries_.size(), [&](std::size_t e) { return entries_[e].kind == kind; });

    table.clear();
    table.setRowCount(static_cast<int>(rows.size()));
    // The table gets three fixed columns plus one for each chapter or scene, so 10 chapter columns
    // make 13.
    table.setColumnCount(kFixedColumns + static_cast<int>(columns.columns().size()));
    QStringList headings = {tr("First"), tr("Last"), tr("Longest absence")};
    for (const AppearanceColumn& column : columns.columns()) headings << ColumnHeading(column);
    table.setHorizontalHeaderLabels(headings);
    for (std::size_t c = 0; c < columns.columns().size(); ++c) {
        const AppearanceColumn& column = columns.columns()[c];
        // setHorizontalHeaderLabels has just made these header items, so none of them is null.
        QTableWidgetItem* header = table.horizontalHeaderItem(kFixedColumns + static_cast<int>(c));
        QString title = ColumnTitle(*shown_, column);
        if (!column.hasText) title += tr(" (no text)");
        header->setToolTip(title);
    }

    const QPalette palette = table.palette();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const NameEntry& entry = entries_[rows[r]];
        const int row = static_cast<int>(r);
        auto* name = new QTableWidgetItem(ToQString(entry.name));
        table.setVerticalHeaderItem(row, name);
        // The row's own entry: what was said of its cells.
        const AppearanceSpan span = columns.SpanOf(rows[r], [&](std::size_t, std::size_t column) {
            const std::optional<MentionChoiceKey> key =
                CellKey(columns, table, row, kFixedColumns + static_cast<int>(column));
            return key ? VerdictOf(*key) : std::nullopt;
        });
        const auto where = [&](const std::optional<std::size_t>& column) {
            // A missing first or last column shows "none" with no tooltip.
            auto* item = ReadOnlyItem(column ? ColumnHeading(columns.columns()[*column]) : tr("none"));
            if (column) item->setToolTip(ColumnTitle(*shown_, columns.columns()[*column]));
            return item;
        };
        table.setItem(row, kFirstColumn, where(span.first));
        table.setItem(row, kLastColumn, where(span.last));
        // An absence of 0 leaves the cell empty. Otherwise the unit follows the by-scene option.
        QTableWidgetItem* absence = ReadOnlyItem(
            span.longestAbsence == 0
                ? QString()
                : (byScene ? Counted(span.longestAbsence, QT_TRANSLATE_NOOP("qn::AppearancesWindow", "absent for %1 scene"),
                                   QT_TRANSLATE_NOOP("qn::AppearancesWindow", "absent for %1 scenes"))
                           : Counted(span.longestAbsence,
                                   QT_TRANSLATE_NOOP("qn::AppearancesWindow", "absent for %1 chapter"),
                                   QT_TRANSLATE_NOOP("qn::AppearancesWindow", "absent for %1 chapters"))));
        table.setItem(row, kAbsenceColumn, absence);
        for (std::size_t c = 0; c < columns.columns().size(); ++c) {
            const std::int64_t mentions = columns.Mentions(rows[r], c);
            const AppearanceColumn& column = columns.columns()[c];
            const std::optional<MentionChoiceKey> key = CellKey(columns, table, row, kFixedColumns + static_cast<int>(c));
            const std::optional<MentionVerdict> verdict = key ? VerdictOf(*key) : std::nullopt;
            // Zero mentions show nothing. A confirmed cell gets a check mark, and trimming leaves
            // just the mark when it has no mentions.
            QString text = mentions > 0 ? QLocale().toString(static_cast<qlonglong>(mentions)) : QString();
            if (verdict == MentionVerdict::kConfirmed) text = QString::fromUtf8("\u2713 ") + text;
            auto* cell = ReadOnlyItem(text.trimmed());
            cell->setTextAlignment(Qt::AlignCenter);
            // A dismissed cell is struck through in the placeholder colour and never shaded,
            // whatever its count.
            if (verdict == MentionVerdict::kDismissed) {
                QFont struck = table.font();
                struck.setStrikeOut(true);
                cell->setFont(struck);
                cell->setForeground(palette.color(QPalette::PlaceholderText));
            } else if (mentions > 0) {
                const QColor shade = Shade(palette, mentions, most);
                cell->setBackground(shade);
                cell->setForeground(TextColourOn(shade));
            }
            // The same description is the tooltip and the accessible text, so a screen reader
            // hears the entry, the column, the count and the verdict.
            QString told = tr("%1 in %2: %3")
                               .arg(ToQString(entry.name), ColumnTitle(*shown_, column),
                                    column.hasText ? Counted(static_cast<std::size_t>(mentions),
                                                           QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 mention"),
                                                           QT_TRANSLATE_NOOP("qn::AppearancesWindow", "%1 mentions"))
                                                   : tr("no text"));
            if (verdict == MentionVerdict::kConfirmed) told += tr(", confirmed as an appearance");
            if (verdict == MentionVerdict::kDismissed) told += tr(", dismissed as no appearance");
            cell->setToolTip(told);
            cell->setData(Qt::AccessibleTextRole, told);
            table.setItem(row, kFixedColumns + static_cast<int>(c), cell);
        }
    }
    table.resizeColumnToContents(kFirstColumn);
    table.resizeColumnToContents(kLastColumn);
    table.resizeColumnToContents(kAbsenceColumn);
}

void AppearancesWindow::FillHints()
{
    hints_->clear();
    // Dismissed hints are counted even when hidden, so the checkbox can say how many there are.
    std::size_t dismissed = 0;
    for (std::size_t h = 0; h < shown_->hints.size(); ++h) {
        const AppearanceHint& hint = shown_->hints[h];
        const std::optional<MentionChoiceKey> key = HintKey(h);
        const std::optional<MentionVerdict> verdict = key ? VerdictOf(*key) : std::nullopt;
        if (verdict == MentionVerdict::kDismissed) {
            ++dismissed;
            if (!showDismissedCheck_->isChecked()) continue;
        }
        int position = 0;
        const ChapterAppearances* chapter = nullptr;
        // Hints name their chapter by ID, so the chapter's position is found by search. If no
        // chapter matches, `where` stays empty.
        for (std::size_t c = 0; c < shown_->chapters.size(); ++c) {
            if (shown_->chapters[c].chapterId == hint.chapterId) {
                chapter = &shown_->chapters[c];
                position = static_cast<int>(c) + 1;
            }
        }
        const QString where = chapter != nullptr ? ChapterName(*chapter, position) : QString();
        QString text = tr("%1 \u2014 %2").arg(where, ToQString(hint.text));
        if (verdict == MentionVerdict::kConfirmed) text = tr("Confirmed: %1").arg(text);
        if (verdict == MentionVerdict::kDismissed) text = tr("Dismissed: %1").arg(text);
        auto* item = new QListWidgetItem(text, hints_);
        // The hint's index into shown_->hints is stored for HintKey. The trouble and placeholder
        // items carry no such data, so Choose ignores them.
        item->setData(Qt::UserRole, static_cast<qulonglong>(h));
        if (verdict == MentionVerdict::kDismissed) item->setForeground(hints_->palette().color(QPalette::PlaceholderText));
    }
    showDismissedCheck_->setText(dismissed == 0 ? tr("Show &dismissed hints")
                                                : tr("Show &dismissed hints (%1)").arg(dismissed));
    for (const SearchTrouble& trouble : shown_->troubles) {
        auto* item = new QListWidgetItem(tr("Not counted: %1").arg(ToQString(trouble.reason)), hints_);
        item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
    // The placeholder appears only when there are no hints and no troubles to list.
    if (hints_->count() == 0) {
        auto* none = new QListWidgetItem(
            shown_->hints.empty() ? tr("No hints: every scene's point-of-view character and location is named.")
                                  : tr("No hints but those dismissed."),
            hints_);
        // Without ItemIsSelectable the placeholder can't become the current choice.
        none->setFlags(Qt::ItemIsEnabled);
    }
}

// Row n is the n-th entry of `kind`. For entries character, location, character, location,
// location row 1 is entry 3. A row of -1 (no current row) never matches, because `seen` reaches 0
// on its first increment.
std::optional<std::size_t> AppearancesWindow::EntryAtRow(EntryKind kind, int row) const
{
    int seen = -1;
    for (std::size_t e = 0; e < entries_.size(); ++e)
        if (entries_[e].kind == kind && ++seen == row) return e;
    return std::nullopt;
}

std::optional<MentionChoiceKey> AppearancesWindow::CellKey(const QTableWidget& table, int row, int column) const
{
    if (!shown_) return std::nullopt;
    // For callers that have no table at hand, this builds one from shown_ with the current
    // by-scene option.
    return CellKey(AppearanceTable(*shown_, byScenesCheck_->isChecked()), table, row, column);
}

std::optional<MentionChoiceKey> AppearancesWindow::CellKey(const AppearanceTable& columns, const QTableWidget& table,
                                                          int row, int column) const
{
    if (!shown_ || column < kFixedColumns) return std::nullopt;
    // Any table other than characters_ is taken to be the locations table.
    const EntryKind kind = &table == characters_ ? EntryKind::kCharacter : EntryKind::kLocation;
    const std::optional<std::size_t> entry = EntryAtRow(kind, row);
    const auto index = static_cast<std::size_t>(column - kFixedColumns);
    if (!entry || index >= columns.columns().size()) return std::nullopt;
    const AppearanceColumn& at = columns.columns()[index];
    // A cell's key is its chapter ID, its scene (0 for a whole chapter), the kind, the entry's
    // place and kNone, which tells it apart from a hint's key. The scene and the place are
    // narrowed to 16 bits.
    return MentionChoiceKey {shown_->chapters[at.chapter].chapterId, static_cast<std::uint16_t>(at.scene),
                             NamedKindOf(kind), static_cast<std::uint16_t>(entries_[*entry].place), MentionHint::kNone};
}

std::optional<MentionChoiceKey> AppearancesWindow::HintKey(std::size_t hint) const
{
    // An index beyond the hints, or a hint whose entry is beyond entries_, has no key.
    if (!shown_ || hint >= shown_->hints.size()) return std::nullopt;
    const AppearanceHint& found = shown_->hints[hint];
    if (found.entry >= entries_.size()) return std::nullopt;
    const NameEntry& entry = entries_[found.entry];
    // A viewpoint hint maps to kPovNotNamed, and every other hint kind maps to kLocationNotNamed.
    return MentionChoiceKey {found.chapterId, static_cast<std::uint16_t>(found.scene), NamedKindOf(entry.kind),
                             static_cast<std::uint16_t>(entry.place),
                             found.kind == AppearanceHintKind::kViewpointNotNamed ? MentionHint::kPovNotNamed
                                                                                 : MentionHint::kLocationNotNamed};
}

std::optional<MentionVerdict> AppearancesWindow::VerdictOf(const MentionChoiceKey& key) const
{
    if (!services_.session.HasWork()) return std::nullopt;
    // Verdicts are read from the open work's alias choices, so with no work open every cell has
    // none.
    const auto& choices = services_.session.work().aliases.choices;
    const auto found = choices.find(key);
    return found != choices.end() ? std::optional(found->second) : std::nullopt;
}

void AppearancesWindow::Choose(std::optional<MentionVerdict> verdict)
{
    if (!shown_ || !services_.session.HasWork()) return;
    std::optional<MentionChoiceKey> key;
    // The target follows the focus: the hints list if it has focus, otherwise the locations table
    // if it has focus, otherwise the characters table.
    if (hints_->hasFocus()) {
        if (const QListWidgetItem* item = hints_->currentItem(); item != nullptr && item->data(Qt::UserRole).isValid())
            key = HintKey(static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong()));
    } else {
        QTableWidget* table = locations_->hasFocus() ? locations_ : characters_;
        key = CellKey(*table, table->currentRow(), table->currentColumn());
    }
    if (!key) return;
    // Verdicts are kept with the aliases, so while their file has a problem the choice is refused
    // and the problem is shown.
    if (!services_.session.aliasesProblem().empty()) {
        services_.dialogs.ShowError(ToStdString(ToQString(services_.session.aliasesProblem())));
        return;
    }
    // The table still shows what the work holds: only the choice changes, and it is shown.
    const bool current = countedChangeCount_ == services_.session.changeCount();
    // The current cell or hint is noted before Fill clears and rebuilds everything.
    QTableWidget* table = characters_->hasFocus() ? characters_ : locations_->hasFocus() ? locations_ : nullptr;
    const int row = table != nullptr ? table->currentRow() : -1;
    const int column = table != nullptr ? table->currentColumn() : -1;
    const int hint = hints_->currentRow();
    // choosing_ is set around ChooseMention so that WorkChanged, should it run in between, ignores
    // the window's own change.
    choosing_ = true;
    const bool changed = ChooseMention(services_.session, *key, verdict);
    choosing_ = false;
    if (!changed) return;
    if (current) countedChangeCount_ = services_.session.changeCount();
    Fill();
    // In the hints list the old row is clamped to the last one, since a dismissed hint may vanish:
    // with the fifth of five hints dismissed and hidden, the current row becomes 3.
    if (table != nullptr) table->setCurrentCell(row, column);
    else hints_->setCurrentRow(std::min(hint, hints_->count() - 1));
}

void AppearancesWindow::CellChosen(const QTableWidget& table, int row, int column)
{
    // Clicks in the fixed columns do nothing. A scene column still searches its whole chapter,
    // since only the chapter ID is sent.
    if (!shown_ || column < kFixedColumns) return;
    const AppearanceTable columns(*shown_, byScenesCheck_->isChecked());
    const auto index = static_cast<std::size_t>(column - kFixedColumns);
    const std::optional<std::size_t> entry =
        EntryAtRow(&table == characters_ ? EntryKind::kCharacter : EntryKind::kLocation, row);
    if (!entry || index >= columns.columns().size()) return;
    const std::uint16_t chapterId = shown_->chapters[columns.columns()[index].chapter].chapterId;
    Q_EMIT searchRequested(ToQString(SearchedName(entries_[*entry], chapterId)), chapterId);
}

std::string AppearancesWindow::SearchedName(const NameEntry& entry, std::uint16_t chapterId)
{
    // With no aliases, while a count runs, or with no work open, the entry's own name is used
    // without counting.
    if (entry.aliases.empty() || runner_->IsRunning() || !services_.session.HasWork()) return entry.name;
    // The Search window finds one text: the name or alias the chapter uses most, each
    // counted on its own in the texts kept (read again only where they changed).
    std::vector<NameEntry> forms = {{entry.kind, entry.place, entry.name, {}, entry.exactCase}};
    for (const std::string& alias : entry.aliases) forms.push_back({entry.kind, entry.place, alias, {}, entry.exactCase});
    const Appearances found = FindAppearances(services_.session.work(), services_.settings, forms, cache_.get());
    for (const ChapterAppearances& chapter : found.chapters) {
        if (chapter.chapterId != chapterId) continue;
        const auto most = std::max_element(chapter.mentions.begin(), chapter.mentions.end());
        // When no form is mentioned in that chapter, the function falls through to the name.
        if (most != chapter.mentions.end() && *most > 0)
            return forms[static_cast<std::size_t>(most - chapter.mentions.begin())].name;
    }
    return entry.name;
}

void AppearancesWindow::Clear()
{
    // With countedChangeCount_ empty, the next ShowAppearances counts again and WorkChanged stops
    // checking.
    shown_.reset();
    entries_.clear();
    countedChangeCount_.reset();
    countedStamps_.clear();
    characters_->clear();
    characters_->setRowCount(0);
    characters_->setColumnCount(0);
    locations_->clear();
    locations_->setRowCount(0);
    locations_->setColumnCount(0);
    hints_->clear();
    summaryLabel_->clear();
    outOfDateLabel_->hide();
}

void AppearancesWindow::Watch(const std::vector<std::string>& documents)
{
    // The given list becomes the counted documents, and its paths go to the watcher.
    countedDocuments_ = documents;
    std::vector<QString> paths;
    for (const std::string& document : documents) paths.push_back(ToQString(document));
    watcher_->Watch(paths);
}

void AppearancesWindow::WorkReplaced()
{
    // A window never shown has nothing to clear. A hidden one counts on its next ShowAppearances
    // instead of now.
    if (!built()) return;  // nothing shown yet
    Clear();
    countButton_->setEnabled(services_.session.HasWork());
    if (isVisible() && services_.session.HasWork()) Count();
}

void AppearancesWindow::WorkChanged()
{
    if (!built() || choosing_) return;  // nothing shown yet, or the window's own choice
    countButton_->setEnabled(services_.session.HasWork());
    // Nothing is checked while nothing is counted, or once the label is already showing. The label
    // is hidden again only by a finished count or by Clear.
    if (!countedChangeCount_ || outOfDateLabel_->isVisibleTo(this)) return;
    // The table is out of date once the session's change count moves on, or once the documents
    // differ from those counted.
    if (services_.session.changeCount() != *countedChangeCount_ || !CountedDocumentsAsRead()) outOfDateLabel_->show();
}

bool AppearancesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a cell goes to its hits, never to the window's default button.
    if ((watched == characters_ || watched == locations_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* table = static_cast<QTableWidget*>(watched);
            if (table->currentItem() != nullptr) {
                const int row = table->currentRow();
                const int column = table->currentColumn();
                RunGuarded(services_.dialogs, [&] { CellChosen(*table, row, column); });
            }
            // Enter on a table is consumed even when no cell is current, so it never reaches the
            // dialog.
            return true;
        }
    }
    return BuiltOnFirstUse::eventFilter(watched, event);
}

bool AppearancesWindow::CountedDocumentsAsRead() const
{
    // The document list worked out now must equal the counted one, in the same order. Then every
    // file's stamp must equal the stamp kept when it was read, and a document without a kept stamp
    // counts as changed.
    if (AppearanceDocuments(services_.session.work(), services_.settings) != countedDocuments_) return false;
    for (std::size_t i = 0; i < countedDocuments_.size(); ++i)
        if (i >= countedStamps_.size() || FileStampOf(countedDocuments_[i]) != countedStamps_[i]) return false;
    return true;
}

}  // namespace qn
