/*
 * A non-modal search window: it searches a work's chapter documents and its entries, and lists the
 * hits under the chapter or entry holding them. Its controls are made on first use through
 * EnsureBuilt. Search saves the query and options in pending members, then a ProgressRunner job
 * reads the documents into the shared text cache and runs SearchWork on the worker. SearchEnded,
 * called on the runner's finished signal, shows the result and records the change count, the
 * searched documents and each one's file stamp, then watches those files. WorkChanged compares
 * those records with the session and the disk to show the out-of-date note. Choosing a hit looks
 * up its kept copy in targets_ and emits a signal for the editor that holds it, or, for a
 * chapter's text, offers Write chapter.
 */
#include "ui/search/search_window.h"

#include "model/chapter_changes.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/document_watcher.h"
#include "ui/common/object_names.h"
#include "ui/common/progress_runner.h"
#include "ui/common/readable_colours.h"
#include "ui/search/kept_texts.h"
#include "words/chapter_documents.h"
#include "words/document_text_cache.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace qn {

namespace {

namespace names = object_names::own::search;

constexpr int kWhereColumn = 0;
constexpr int kContextColumn = 1;
// An item's place in targets_; none on a group's item.
constexpr int kTargetRole = Qt::UserRole;
// Where the hit lies in the context column's text, in UTF-16 units.
constexpr int kMatchBeginRole = Qt::UserRole + 1;
// End of the hit, one past its last unit: the delegate takes the match as mid(begin, end - begin).
constexpr int kMatchEndRole = Qt::UserRole + 2;

// The hits listed at most: a list of many thousands helps nobody and takes long to fill;
// the counts still tell every hit.
constexpr std::size_t kMostListed = 2000;

// Only marked for translation here; tr() finds it under the same context both in the out-of-date
// label and in GoTo's message.
const char* const kOutOfDateText =
    QT_TRANSLATE_NOOP("qn::SearchWindow", "The work changed since this search. Search again to refresh.");

// Draws a hit's context with the hit in bold. A context wider than the column loses words
// at both ends rather than the hit: the hit stays in sight, with as much before it as after.
class HitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only hit rows carry the begin role, so rows without it, such as a trouble's reason, are
        // painted as usual.
        const QVariant begin = index.data(kMatchBeginRole);
        if (!begin.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The style draws the background, selection and focus with the text cleared; the three
        // pieces are then drawn over it by hand.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget* widget = item.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        // Both sides of the text area are inset by the focus frame's horizontal margin plus one
        // pixel.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area =
            style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
        // Clamping keeps 0 <= from <= to <= size, so left and mid stay in the text even when a
        // role holds a value past its end.
        const int from = std::clamp(begin.toInt(), 0, static_cast<int>(text.size()));
        const int to = std::clamp(index.data(kMatchEndRole).toInt(), from, static_cast<int>(text.size()));
        QFont bold = item.font;
        bold.setBold(true);
        const QFontMetrics normalMetrics(item.font);
        const QFontMetrics boldMetrics(bold);

        QString before = text.left(from);
        QString match = text.mid(from, to - from);
        QString after = text.mid(to);
        const int matchWidth = boldMetrics.horizontalAdvance(match);
        const int beforeWidth = normalMetrics.horizontalAdvance(before);
        const int afterWidth = normalMetrics.horizontalAdvance(after);
        // For example, with a 300-pixel column, a 60-pixel match, 200 pixels before and 150 after:
        // room is 240, room - after is 90, room / 2 is 120, so before gets 120 and after gets what
        // before really takes of the remaining 240. With only 40 pixels after, before gets
        // min(200, 200) = 200 and nothing is cut.
        if (beforeWidth + matchWidth + afterWidth > area.width()) {
            // The match alone fills the column: the context around it is dropped and the match is
            // cut at its right end.
            if (matchWidth >= area.width()) {
                before.clear();
                after.clear();
                match = boldMetrics.elidedText(match, Qt::ElideRight, area.width());
            } else {
                const int room = area.width() - matchWidth;
                const int beforeRoom = std::min(beforeWidth, std::max(room - afterWidth, room / 2));
                before = normalMetrics.elidedText(before, Qt::ElideLeft, beforeRoom);
                after = normalMetrics.elidedText(after, Qt::ElideRight, room - normalMetrics.horizontalAdvance(before));
            }
        }

        // Disabled when the item is disabled, Normal in an active window, otherwise Inactive, so
        // the pen matches the background the style drew.
        const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                                  : QPalette::Inactive;
        painter->save();
        // The clip keeps any piece from spilling past the column into the next one.
        painter->setClipRect(area);
        painter->setPen(item.palette.color(
            group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        int x = area.left();
        // Pieces are drawn left to right, each in its own font, and x moves on by that piece's
        // width in that font.
        for (const auto& [piece, font] : {std::pair<const QString&, const QFont&>(before, item.font),
                                          std::pair<const QString&, const QFont&>(match, bold),
                                          std::pair<const QString&, const QFont&>(after, item.font)}) {
            if (piece.isEmpty()) continue;
            painter->setFont(font);
            // Each piece may use all the width left from x to the area's right edge.
            const QRect place(x, area.top(), area.right() - x + 1, area.height());
            painter->drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece);
            x += QFontMetrics(font).horizontalAdvance(piece);
        }
        painter->restore();
    }
};

const char* const kHit = QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 hit");
const char* const kHits = QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 hits");

// `one` and `many` are the texts for one and for another number, with %1 for the number.
QString Count(std::size_t count, const char* one, const char* many)
{
    // The singular text is chosen only for exactly 1, and the number is written in the locale's
    // digits and grouping, so 2000 may read as "2,000 hits".
    return SearchWindow::tr(count == 1 ? one : many).arg(QLocale().toString(static_cast<qulonglong>(count)));
}

QString FieldCaption(const std::string& field)
{
    // Built once, on the first call; a field not in the map is shown under its own name.
    static const std::map<std::string, QString> captions = {
        {"title", SearchWindow::tr("Title")},
        {"author", SearchWindow::tr("Author")},
        {"shortDescription", SearchWindow::tr("Short description")},
        {"description", SearchWindow::tr("Description")},
        {"name", SearchWindow::tr("Name")},
        {"nickname", SearchWindow::tr("Nickname")},
        {"profession", SearchWindow::tr("Profession")},
        {"note", SearchWindow::tr("Note")},
    };
    const auto found = captions.find(field);
    return found != captions.end() ? found->second : ToQString(field);
}

// A scene's field after "Scene 3, ": written small in English, as each language has it.
QString SceneFieldText(const WorkSearchHit& hit, const QString& where)
{
    if (hit.field == "name") return SearchWindow::tr("name", "a scene's field");
    // A description's paragraph 0 gets no line number, as in WhereText.
    if (hit.field == "description" && hit.paragraph > 0)
        return SearchWindow::tr("description, line %1", "a scene's field").arg(hit.paragraph);
    if (hit.field == "description") return SearchWindow::tr("description", "a scene's field");
    return where.toLower();
}

// The first column of a hit: where in its chapter or entry it is.
QString WhereText(const WorkSearchHit& hit)
{
    // Only a chapter's document text has no field; a chapter's named field takes its caption like
    // an entry's.
    if (hit.place == SearchPlace::kChapter && hit.field.empty())
        return SearchWindow::tr("Snapshot %1, paragraph %2").arg(hit.snapshot).arg(hit.paragraph);
    QString where = FieldCaption(hit.field);
    if (hit.field == "description" && hit.paragraph > 0) where += SearchWindow::tr(", line %1").arg(hit.paragraph);
    if (hit.place == SearchPlace::kScene)
        where = SearchWindow::tr("Scene %1, %2").arg(QString::number(hit.index), SceneFieldText(hit, where));
    return where;
}

// What groups the hits: chapters (with their scenes) first, in the work's order, then the
// work's main information, the characters, ideas, locations and pictures.
using GroupKey = std::tuple<int, int, std::string>;

// Chapters and scenes share one key here; ShowResult and SearchSummary tell chapters apart by
// chapterId. Characters, ideas and locations are told apart by index, and pictures by name.
GroupKey GroupOf(const WorkSearchHit& hit)
{
    switch (hit.place) {
    case SearchPlace::kChapter:
    case SearchPlace::kScene: return {0, 0, {}};  // ordered by first appearance, below
    case SearchPlace::kWork: return {1, 0, {}};
    case SearchPlace::kCharacter: return {2, hit.index, {}};
    case SearchPlace::kIdea: return {3, hit.index, {}};
    case SearchPlace::kLocation: return {4, hit.index, {}};
    case SearchPlace::kPicture: return {5, 0, hit.picture};
    }
    // Reached only by a place the switch does not name; such hits sort after all the others.
    return {6, 0, {}};
}

template <class Record>
std::string NameAt(const Record* record)
{
    // A missing record gives an empty name, which GoTo then sees as a changed entry.
    return record != nullptr ? record->name.str() : std::string();
}

// The name is kept with each listed hit and compared again in GoTo, so an entry moved or renamed
// since the search is noticed; other places give an empty name.
std::string EntryName(const _engine& work, const WorkSearchHit& hit)
{
    switch (hit.place) {
    // A scene is found by its chapter's id and its index within that chapter.
    case SearchPlace::kScene: return NameAt(work.scenes.Item(work.scenes.PositionOf(hit.chapterId, hit.index)));
    case SearchPlace::kCharacter: return NameAt(work.characters.Item(hit.index));
    case SearchPlace::kIdea: return NameAt(work.ideas.Item(hit.index));
    case SearchPlace::kLocation: return NameAt(work.locations.Item(hit.index));
    default: return {};
    }
}

QString ChapterTitle(const _engine& work, std::uint16_t chapterId)
{
    const int position = work.chapters.PositionOfId(chapterId);
    const ChapterRecord* chapter = work.chapters.Item(position);
    // No chapter at the id's position: the id is shown so the row still says which chapter it was.
    if (chapter == nullptr) return SearchWindow::tr("Chapter with ID %1").arg(chapterId);
    return SearchWindow::tr("Chapter %1: %2").arg(position).arg(ToQString(chapter->name.view()));
}

QString GroupTitle(const _engine& work, const WorkSearchHit& hit)
{
    // Fills %1 with the index and %2 with the entry's name.
    const auto named = [](const QString& title, int index, const std::string& name) {
        return title.arg(QString::number(index), ToQString(name));
    };
    switch (hit.place) {
    case SearchPlace::kChapter:
    case SearchPlace::kScene: return ChapterTitle(work, hit.chapterId);
    case SearchPlace::kWork: return SearchWindow::tr("Work: %1").arg(ToQString(work.workName.view()));
    case SearchPlace::kCharacter: return named(SearchWindow::tr("Character %1: %2"), hit.index, EntryName(work, hit));
    case SearchPlace::kIdea: return named(SearchWindow::tr("Idea %1: %2"), hit.index, EntryName(work, hit));
    case SearchPlace::kLocation: return named(SearchWindow::tr("Location %1: %2"), hit.index, EntryName(work, hit));
    case SearchPlace::kPicture: return SearchWindow::tr("Picture: %1").arg(ToQString(hit.picture));
    }
    return {};
}

}  // namespace

// For example, five hits, three in chapter 2, one in a scene of chapter 4 and one in character 7,
// give "5 hits in 2 chapters and 1 entry": scenes count for their chapter, and entries are counted
// by group key, so all of the work's own hits count as one entry.
QString SearchSummary(const WorkSearchResult& result)
{
    if (result.hits.empty()) return SearchWindow::tr("No hits");
    std::set<std::uint16_t> chapters;
    std::set<GroupKey> entries;
    for (const WorkSearchHit& hit : result.hits) {
        if (hit.place == SearchPlace::kChapter || hit.place == SearchPlace::kScene)
            chapters.insert(hit.chapterId);
        else
            entries.insert(GroupOf(hit));
    }
    return SearchWindow::tr("%1 in %2 and %3")
        .arg(Count(result.hits.size(), kHit, kHits),
             Count(chapters.size(), QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 chapter"),
                   QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 chapters")),
             Count(entries.size(), QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 entry"),
                   QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 entries")));
}

// With no cache given, the window makes its own in the cache folder. The runner is owned through a
// raw pointer and deleted first in the destructor.
SearchWindow::SearchWindow(AppServices& services, QWidget* parent, std::shared_ptr<DocumentTextCache> cache)
    : BuiltOnFirstUse(parent),
      services_(services),
      cache_(cache ? std::move(cache) : std::make_shared<DocumentTextCache>(DocumentTextCacheFolder())),
      runner_(new ProgressRunner(services.dialogs, *this))
{
    setObjectName(names::kWindow);
    setWindowTitle(tr("Search"));
    setModal(false);
    resize(720, 480);
    setMinimumSize(480, 300);
    // The finished signal is the only way SearchEnded runs, on the window's thread, after the
    // job's lambda has returned.
    connect(runner_, &ProgressRunner::finished, this,
            [this](bool ran) { RunGuarded(services_.dialogs, [&] { SearchEnded(ran); }); });
}

void SearchWindow::BuildControls()
{
    // The watcher exists only once the controls are built, as Watch needs it.
    watcher_ = new DocumentWatcher(this);
    connect(watcher_, &DocumentWatcher::changed, this, [this] {
        // A file put in a document's place is watched from now on.
        Watch(std::vector<std::string>(searchedDocuments_));
        WorkChanged();
    });

    auto* layout = new QVBoxLayout(this);
    BuildQuery(layout);
    BuildResults(layout);
    QPushButton* closeButton = BuildBottomRow(layout);

    // The query, its options, Search, then the results and what a hit offers.
    QWidget* const order[] = {queryEdit_, matchCaseCheck_, wholeWordsCheck_, ignoreAccentsCheck_, allSnapshotsCheck_,
                              searchButton_, results_, writeButton_, closeButton};
    // Each widget is chained to the one before it, in the order of the array.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Turns a member function into a slot that runs it inside RunGuarded with the window's
    // dialogs.
    const auto guarded = [this](void (SearchWindow::*handler)()) {
        return [this, handler] { RunGuarded(services_.dialogs, [&] { (this->*handler)(); }); };
    };
    connect(searchButton_, &QPushButton::clicked, this, guarded(&SearchWindow::Search));
    connect(writeButton_, &QPushButton::clicked, this, guarded(&SearchWindow::WriteChapter));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(results_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        RunGuarded(services_.dialogs, [&] { HitChosen(item); });
    });
    // Enabled only while the session has a work.
    UpdateSearchButton();
    // Never narrower than the controls need in the program's language.
    setMinimumWidth(std::max(minimumWidth(), layout->totalMinimumSize().width()));
}

// The query with Search, and the options under it.
void SearchWindow::BuildQuery(QVBoxLayout* layout)
{
    auto* queryRow = new QHBoxLayout;
    auto* queryLabel = new QLabel(tr("Fin&d:"), this);
    queryEdit_ = new QLineEdit(this);
    queryEdit_->setObjectName(names::kQueryEdit);
    queryEdit_->setClearButtonEnabled(true);
    // Qt gives the clear button an icon only; a screen reader needs its name.
    for (QToolButton* button : queryEdit_->findChildren<QToolButton*>()) button->setAccessibleName(tr("Clear"));
    queryLabel->setBuddy(queryEdit_);
    searchButton_ = new QPushButton(tr("&Search"), this);
    searchButton_->setObjectName(names::kSearchButton);
    searchButton_->setDefault(true);
    queryRow->addWidget(queryLabel);
    queryRow->addWidget(queryEdit_, 1);
    queryRow->addWidget(searchButton_);
    layout->addLayout(queryRow);

    // Two options a row: in one row the longer translations were cut at the window's
    // smallest width.
    auto* optionsRow = new QGridLayout;
    // Boxes fill the grid row by row: the first two in row 0, the next two in row 1.
    int options = 0;
    const auto check = [&](const QString& caption, const char* name) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(name);
        optionsRow->addWidget(box, options / 2, options % 2);
        ++options;
        return box;
    };
    matchCaseCheck_ = check(tr("Match &case"), names::kMatchCaseCheck);
    wholeWordsCheck_ = check(tr("W&hole words"), names::kWholeWordsCheck);
    ignoreAccentsCheck_ = check(tr("Ignore &accents"), names::kIgnoreAccentsCheck);
    allSnapshotsCheck_ = check(tr("All s&napshots"), names::kAllSnapshotsCheck);
    // The empty third column takes the spare width, so the two columns of boxes stay at their
    // natural width on the left.
    optionsRow->setColumnStretch(2, 1);
    layout->addLayout(optionsRow);
}

// What was found: the summary, the out-of-date note and the results.
void SearchWindow::BuildResults(QVBoxLayout* layout)
{
    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(names::kSummaryLabel);
    summaryLabel_->setTextFormat(Qt::PlainText);
    summaryLabel_->setWordWrap(true);
    layout->addWidget(summaryLabel_);
    outOfDateLabel_ = new QLabel(tr(kOutOfDateText), this);
    outOfDateLabel_->setObjectName(names::kOutOfDateLabel);
    SetReadableTextColour(*outOfDateLabel_, QColor(0xa0, 0x50, 0x00));
    outOfDateLabel_->hide();
    layout->addWidget(outOfDateLabel_);

    auto* resultsLabel = new QLabel(tr("&Results:"), this);
    layout->addWidget(resultsLabel);
    results_ = new QTreeWidget(this);
    results_->setObjectName(names::kResultsTree);
    results_->setColumnCount(2);
    results_->setHeaderLabels({tr("Where"), tr("Context")});
    results_->setUniformRowHeights(true);
    // The delegate is owned by the tree and draws only the context column; the Where column is
    // painted by the tree.
    results_->setItemDelegateForColumn(kContextColumn, new HitDelegate(results_));
    results_->header()->setStretchLastSection(true);
    results_->setColumnWidth(kWhereColumn, 210);
    // A place too wide for its column loses its middle: the snapshot and the paragraph
    // number at its ends stay in sight, as does a group's count of hits.
    results_->setTextElideMode(Qt::ElideMiddle);
    // The window filters the tree's keys so Enter opens the current hit; see eventFilter.
    results_->installEventFilter(this);
    resultsLabel->setBuddy(results_);
    // A tree takes no name from its label: it is named here.
    results_->setAccessibleName(tr("Results"));
    results_->setAccessibleDescription(tr(
        "Every place the text was found, under the entry or chapter it is in; Enter opens a hit where it is edited"));
    layout->addWidget(results_, 1);
}

// What a hit offers, and Close: the button returned.
QPushButton* SearchWindow::BuildBottomRow(QVBoxLayout* layout)
{
    auto* bottomRow = new QHBoxLayout;
    writeLabel_ = new QLabel(this);
    writeLabel_->setObjectName(names::kWriteLabel);
    writeLabel_->setTextFormat(Qt::PlainText);
    writeLabel_->setWordWrap(true);
    writeButton_ = new QPushButton(tr("&Write chapter"), this);
    writeButton_->setObjectName(names::kWriteButton);
    // Neither this button nor Close takes Enter, which stays with Search, the default button.
    writeButton_->setAutoDefault(false);
    writeButton_->setEnabled(false);
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(names::kCloseButton);
    closeButton->setAutoDefault(false);
    bottomRow->addWidget(writeLabel_, 1);
    bottomRow->addWidget(writeButton_);
    bottomRow->addWidget(closeButton);
    layout->addLayout(bottomRow);
    return closeButton;
}

SearchWindow::~SearchWindow()
{
    // The runner waits for its worker, which reads into the cache: it goes first.
    delete runner_;
}

// Builds the controls if needed, brings the window to the front, and selects the whole query so
// typing replaces it.
void SearchWindow::ShowSearch()
{
    EnsureBuilt();
    UpdateSearchButton();
    show();
    raise();
    activateWindow();
    queryEdit_->setFocus(Qt::ShortcutFocusReason);
    queryEdit_->selectAll();
}

// A search already running is left alone, query and options included. Otherwise the options are
// set for an exact match and the chapter is remembered so that, when the results arrive,
// FocusChapter selects its first hit.
void SearchWindow::SearchFor(const QString& query, std::uint16_t chapterId)
{
    ShowSearch();
    if (runner_->IsRunning()) return;
    queryEdit_->setText(query);
    matchCaseCheck_->setChecked(true);
    wholeWordsCheck_->setChecked(true);
    ignoreAccentsCheck_->setChecked(false);
    allSnapshotsCheck_->setChecked(false);
    focusChapterId_ = chapterId;
    Search();
}

void SearchWindow::UpdateSearchButton()
{
    searchButton_->setEnabled(services_.session.HasWork());
}

// The query and options are copied into the pending members before the job starts: the worker
// reads them and SearchEnded uses them, so the controls can change meanwhile without effect.
void SearchWindow::Search()
{
    EnsureBuilt();
    if (!services_.session.HasWork() || runner_->IsRunning()) return;
    pendingQuery_ = ToStdString(queryEdit_->text());
    pendingOptions_.matchCase = matchCaseCheck_->isChecked();
    pendingOptions_.wholeWords = wholeWordsCheck_->isChecked();
    pendingOptions_.ignoreAccents = ignoreAccentsCheck_->isChecked();
    pendingOptions_.allSnapshots = allSnapshotsCheck_->isChecked();
    ClearResults();
    // An empty query starts no job; searched is still emitted, as at every other end of a search.
    if (TextSearch(pendingQuery_, pendingOptions_).Empty()) {
        focusChapterId_ = 0;
        summaryLabel_->setText(tr("Type the words to search for."));
        Q_EMIT searched();
        return;
    }
    const _engine& work = services_.session.work();
    // Taken first: a change while the documents are read makes the results out of date.
    pendingChangeCount_ = services_.session.changeCount();
    summaryLabel_->setText(tr("Searching\u2026"));
    cancelled_ = false;
    // Cleared so SearchEnded can tell a job that produced nothing from one that did.
    found_.reset();
    // The windows take no input while the job runs, so the work it reads stays as it is.
    pendingDocuments_ = SearchedDocuments(work, services_.settings, pendingOptions_.allSnapshots);
    runner_->Start(tr("Searching the work"), true,
                   [this, &work, paths = pendingDocuments_](UserDialogs&, ProgressRunner::Progress& progress) {
                       if (!ReadKeptTexts(*cache_, paths, progress, cancelled_)) return false;
                       progress.Step(tr("Searching the work"), 0, 0);
                       progress.NoLongerCancellable();
                       // Set on the worker and read by SearchEnded only after the runner reports
                       // it finished.
                       found_ = std::make_unique<WorkSearchResult>(
                           SearchWork(work, services_.settings, pendingQuery_, pendingOptions_, cache_.get()));
                       return true;
                   });
}

void SearchWindow::SearchEnded(bool ran)
{
    // A false run or no result ends here; cancelled_, set by the reading callback, decides which
    // message is shown.
    if (!ran || !found_) {
        focusChapterId_ = 0;
        summaryLabel_->setText(cancelled_ ? tr("The search was cancelled.") : tr("The search did not run."));
        Q_EMIT searched();
        return;
    }
    ShowResult(*found_);
    // The result is freed; the hits still needed live on as copies in targets_.
    found_.reset();
    // Needs the tree ShowResult just filled.
    FocusChapter();
    searchedChangeCount_ = pendingChangeCount_;
    searchedAllSnapshots_ = pendingOptions_.allSnapshots;
    // The version of each document whose text was searched, as the cache read it.
    searchedStamps_.clear();
    // The stamps follow the order of pendingDocuments_; SearchedDocumentsAsRead matches them to
    // the documents by index.
    for (const std::string& document : pendingDocuments_) searchedStamps_.push_back(cache_->KeptStamp(document));
    Watch(pendingDocuments_);
    // A document saved while the search ran, before the watch began.
    WorkChanged();
    Q_EMIT searched();
}

void SearchWindow::FocusChapter()
{
    // The exchange clears the request, so it applies to this one search only, found or not.
    const std::uint16_t chapterId = std::exchange(focusChapterId_, 0);
    if (chapterId == 0) return;
    for (int group = 0; group < results_->topLevelItemCount(); ++group) {
        QTreeWidgetItem* top = results_->topLevelItem(group);
        for (int i = 0; i < top->childCount(); ++i) {
            // Rows with no target, such as the troubles and the "more hits" rows, are skipped;
            // only a hit in the chapter's own text is selected, not one in its scenes or fields.
            const QVariant target = top->child(i)->data(kWhereColumn, kTargetRole);
            if (!target.isValid()) continue;
            const WorkSearchHit& hit = targets_[static_cast<std::size_t>(target.toInt())].hit;
            if (hit.place != SearchPlace::kChapter || hit.chapterId != chapterId) continue;
            results_->setCurrentItem(top->child(i));
            results_->scrollToItem(top->child(i), QAbstractItemView::PositionAtTop);
            results_->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void SearchWindow::ClearResults()
{
    // Everything tied to the last search goes: with no change count kept, WorkChanged no longer
    // marks results out of date, and the empty watch stops watching the documents.
    results_->clear();
    targets_.clear();
    searchedChangeCount_.reset();
    searchedStamps_.clear();
    summaryLabel_->clear();
    writeLabel_->clear();
    writeButton_->setEnabled(false);
    writeChapterId_ = 0;
    SetOutOfDate(false);
    Watch({});
}

void SearchWindow::ShowResult(const WorkSearchResult& result)
{
    const _engine& work = services_.session.work();
    QString summary = SearchSummary(result);
    // The summary still counts every hit; this only says that the list stops short.
    if (result.hits.size() > kMostListed)
        summary += tr(" (the first %1 listed)").arg(QLocale().toString(static_cast<qulonglong>(kMostListed)));
    if (!result.troubles.empty()) {
        summary += tr("; %1 could not be read")
                       .arg(Count(result.troubles.size(), QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 document"),
                                  QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 documents")));
        // The troubles go in first, so their group is the topmost row, above every hit group.
        auto* troubles = new QTreeWidgetItem(results_, {tr("Not searched: could not be read")});
        troubles->setIcon(kWhereColumn, style()->standardIcon(QStyle::SP_MessageBoxWarning));
        troubles->setFirstColumnSpanned(true);
        for (const SearchTrouble& trouble : result.troubles) {
            QString where = ChapterTitle(work, trouble.chapterId);
            if (trouble.snapshot > 0) where += tr(", snapshot %1").arg(trouble.snapshot);
            auto* item = new QTreeWidgetItem(troubles, {where, ToQString(trouble.reason)});
            item->setToolTip(kWhereColumn, where);
            item->setToolTip(kContextColumn, ToQString(trouble.reason));
        }
    }
    summaryLabel_->setText(summary);

    // Groups in the order of their first hit, chapters before the entries.
    struct Group {
        GroupKey key;
        std::size_t first;
        std::vector<std::size_t> hits;
    };
    std::vector<Group> groups;
    // Chapters use their id next to the shared key, so each chapter gets its own group; entries
    // pair their key with 0.
    std::map<std::pair<GroupKey, std::uint16_t>, std::size_t> groupOf;
    for (std::size_t i = 0; i < result.hits.size(); ++i) {
        const WorkSearchHit& hit = result.hits[i];
        const bool inChapter = hit.place == SearchPlace::kChapter || hit.place == SearchPlace::kScene;
        const auto key = std::make_pair(GroupOf(hit), inChapter ? hit.chapterId : std::uint16_t(0));
        // The first hit of a key adds a group at the end; later hits join the group already found.
        const auto [found, added] = groupOf.try_emplace(key, groups.size());
        if (added) groups.push_back({key.first, i, {}});
        groups[found->second].hits.push_back(i);
    }
    // Sorting only on the key's first element keeps the order of first appearance within each
    // kind. For example, hits in character 3, chapter 5 and character 1 list chapter 5, then
    // character 3, then character 1.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return std::get<0>(a.key) < std::get<0>(b.key); });

    QFont groupFont = results_->font();
    groupFont.setBold(true);
    QFont unlistedFont = results_->font();
    unlistedFont.setItalic(true);
    std::size_t listed = 0;
    for (const Group& group : groups) {
        const WorkSearchHit& first = result.hits[group.first];
        auto* top = new QTreeWidgetItem(
            results_, {GroupTitle(work, first) + QString(" (%1)").arg(Count(group.hits.size(), kHit, kHits))});
        top->setFirstColumnSpanned(true);
        top->setFont(kWhereColumn, groupFont);
        for (const std::size_t index : group.hits) {
            // Once the limit is reached, the rest of this group becomes one row. With 1995 listed
            // before a group of 10 hits, five are listed and rest is 10 - 5 = 5. Every later group
            // keeps its title and count but gets only its "more" row, since listed stays at the
            // limit.
            if (listed == kMostListed) {
                const std::size_t rest = group.hits.size() - static_cast<std::size_t>(top->childCount());
                auto* unlisted = new QTreeWidgetItem(
                    top, {Count(rest, QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 more hit not listed"),
                                QT_TRANSLATE_NOOP("qn::SearchWindow", "%1 more hits not listed"))});
                unlisted->setFirstColumnSpanned(true);
                unlisted->setFont(kWhereColumn, unlistedFont);
                break;
            }
            ++listed;
            const WorkSearchHit& hit = result.hits[index];
            const QString context = ToQString(hit.context.context);
            auto* item = new QTreeWidgetItem(top, {WhereText(hit), context});
            // The row's index into targets_; the push_back at the end of this loop puts the hit at
            // exactly that index.
            item->setData(kWhereColumn, kTargetRole, static_cast<int>(targets_.size()));
            // The hit's byte offsets as places in the UTF-16 text shown.
            const std::string_view bytes = hit.context.context;
            // Converting the bytes before each offset and taking the converted length gives the
            // position in the shown text; a character taking several bytes counts as fewer units
            // there, so the byte offset cannot be used as it is.
            item->setData(kContextColumn, kMatchBeginRole,
                          static_cast<int>(ToQString(bytes.substr(0, hit.context.matchBegin)).size()));
            item->setData(kContextColumn, kMatchEndRole,
                          static_cast<int>(ToQString(bytes.substr(0, hit.context.matchEnd)).size()));
            item->setToolTip(kContextColumn, context);
            targets_.push_back({hit, EntryName(work, hit)});
        }
    }
    results_->expandAll();
    // The first row, the troubles or the first group, is made current, so the keyboard starts at
    // the top of the list.
    if (QTreeWidgetItem* first = results_->topLevelItem(0)) results_->setCurrentItem(first);
}

void SearchWindow::SetOutOfDate(bool outOfDate)
{
    outOfDateLabel_->setVisible(outOfDate);
}

void SearchWindow::Watch(const std::vector<std::string>& documents)
{
    // The list of documents being watched is recorded here, as the document list that WorkChanged
    // compares against.
    searchedDocuments_ = documents;
    std::vector<QString> paths;
    for (const std::string& document : documents) paths.push_back(ToQString(document));
    watcher_->Watch(paths);
}

void SearchWindow::WorkReplaced()
{
    // Before the controls are built there are neither results nor widgets to update.
    if (!built()) return;  // nothing shown yet
    ClearResults();
    UpdateSearchButton();
}

void SearchWindow::WorkChanged()
{
    if (!built()) return;  // nothing shown yet
    UpdateSearchButton();
    // Nothing to check without results, and once shown, the note stays until the next search or
    // ClearResults hides it.
    if (!searchedChangeCount_ || outOfDateLabel_->isVisibleTo(this)) return;
    // The results are out of date when the session's change count has moved or a searched document
    // is no longer as it was read.
    if (services_.session.changeCount() != *searchedChangeCount_ || !SearchedDocumentsAsRead()) SetOutOfDate(true);
}

bool SearchWindow::SearchedDocumentsAsRead() const
{
    // Another snapshot may be the latest now, through a change on disk the work file follows.
    if (SearchedDocuments(services_.session.work(), services_.settings, searchedAllSnapshots_) != searchedDocuments_)
        return false;
    for (std::size_t i = 0; i < searchedDocuments_.size(); ++i)
        if (i >= searchedStamps_.size() || FileStampOf(searchedDocuments_[i]) != searchedStamps_[i]) return false;
    return true;
}

// Enter on a group's row opens or closes it; on a hit it opens the hit. The key is taken even when
// there is no current row, so it never reaches the default button.
bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter goes to the hit, never to the Search button, the window's default.
    if (watched == results_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QTreeWidgetItem* item = results_->currentItem()) {
                if (item->childCount() > 0)
                    item->setExpanded(!item->isExpanded());
                else
                    RunGuarded(services_.dialogs, [&] { HitChosen(item); });
            }
            return true;
        }
    }
    return BuiltOnFirstUse::eventFilter(watched, event);
}

void SearchWindow::HitChosen(QTreeWidgetItem* item)
{
    // Group rows, trouble rows and "more hits" rows carry no target and do nothing.
    const QVariant index = item->data(kWhereColumn, kTargetRole);
    if (!index.isValid()) return;
    // A copy: the editor it opens may change the work, and the list with it.
    const Target target = targets_.at(static_cast<std::size_t>(index.toInt()));
    GoTo(target);
    // An editor's window gives the focus back to the main window, its parent: the writer
    // goes on with the next hit here.
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void SearchWindow::GoTo(const Target& target)
{
    const WorkSearchHit& hit = target.hit;
    const _engine& work = services_.session.work();
    // Tells the writer that the hit is out of date and shows the note in the window.
    const auto gone = [&] {
        services_.dialogs.ShowMessage(ToStdString(tr(kOutOfDateText)));
        SetOutOfDate(true);
    };
    // An entry's hit is stale when the entry now at that index, if any, has a different name; the
    // work's own information, pictures and chapters are not checked by name.
    if (hit.place != SearchPlace::kWork && hit.place != SearchPlace::kPicture && hit.place != SearchPlace::kChapter &&
        EntryName(work, hit) != target.entryName) {
        gone();
        return;
    }
    // A chapter's id is looked up again, since chapters may have moved since the search; position
    // 0 means it is gone.
    const int chapter = hit.chapterId != 0 ? work.chapters.PositionOfId(hit.chapterId) : 0;
    if ((hit.place == SearchPlace::kChapter || hit.place == SearchPlace::kScene) && chapter == 0) {
        gone();
        return;
    }
    switch (hit.place) {
    case SearchPlace::kChapter: {
        ChooseActualChapter(services_.session, chapter);
        // A hit in one of the chapter's fields opens its editor. A hit in its text makes the
        // chapter actual and offers Write chapter instead.
        if (!hit.field.empty()) {
            Q_EMIT chapterEditorRequested(chapter);
            return;
        }
        writeChapterId_ = hit.chapterId;
        const ChapterRecord* record = work.chapters.Item(chapter);
        // The arguments fill the lowest place markers first: paragraph goes to %3 and snapshot to
        // %4, though %4 comes first in the text.
        QString text = tr("Chapter %1 \u201c%2\u201d is actual now; the hit is in snapshot %4, paragraph %3.")
                           .arg(QString::number(chapter), ToQString(record->name.view()), QString::number(hit.paragraph),
                                QString::number(hit.snapshot));
        // When the hit's snapshot number is not the chapter's snapshot count, the note warns that
        // Write chapter opens a different snapshot.
        if (hit.snapshot != record->snapshotCount)
            text += tr(" Write chapter opens the latest snapshot, %1.").arg(record->snapshotCount);
        writeLabel_->setText(text);
        writeButton_->setEnabled(true);
        return;
    }
    case SearchPlace::kScene:
        ChooseActualChapter(services_.session, chapter);
        // The scene's editor is asked for the scene's position in the work, found from its chapter
        // id and its index.
        Q_EMIT sceneEditorRequested(work.scenes.PositionOf(hit.chapterId, static_cast<std::uint16_t>(hit.index)));
        return;
    case SearchPlace::kCharacter: Q_EMIT characterEditorRequested(hit.index); return;
    case SearchPlace::kIdea: Q_EMIT ideasEditorRequested(hit.index); return;
    case SearchPlace::kLocation: Q_EMIT locationEditorRequested(hit.index); return;
    case SearchPlace::kWork: Q_EMIT workPropertiesRequested(); return;
    case SearchPlace::kPicture: Q_EMIT graphicsManagerRequested(); return;
    }
}

void SearchWindow::WriteChapter()
{
    // The chapter is found again by id: it may have been removed or moved since the hit was
    // chosen. When it is gone, the offer is withdrawn.
    const int chapter = services_.session.work().chapters.PositionOfId(writeChapterId_);
    if (writeChapterId_ == 0 || chapter == 0) {
        writeButton_->setEnabled(false);
        writeLabel_->clear();
        return;
    }
    // The chapter chosen here, even when another was made actual meanwhile.
    ChooseActualChapter(services_.session, chapter);
    Q_EMIT writeChapterRequested();
    // The editor may have changed the document.
    WorkChanged();
}

}  // namespace qn
