/*
 * Builds and runs the Timeline window. Rebuild turns the open work into a shared TimelineContent,
 * and ShowContent hands that same content to the drawing (TimelineView), to the reading-order
 * table (ReadingOrderModel) and to FillLists, which fills the notes, the unscheduled list and the
 * summary. stale_ and refit_ record what the session did while the window was hidden, so showEvent
 * can rebuild with the right fit. Choosing a scene anywhere ends in EditSceneAt, which emits
 * sceneEditorRequested. Selection is mirrored both ways between the drawing and the reading-order
 * table.
 */
#include "ui/timeline/timeline_window.h"

#include "model/story_time.h"
#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "ui/common/object_names.h"
#include "ui/timeline/timeline_content.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace qn {

namespace names = object_names::own::timeline;

namespace {

// The notes listed at most: beyond that a count says how many more there are.
constexpr int kMostNotes = 1000;
// Item data role under which a list item keeps its scene number. Notes store a scheduled-scene
// index; unscheduled items store a scene-list position.
constexpr int kSceneRole = Qt::UserRole;

QString StartText(const TimelineScene& scene)
{
    return ToQString(ShortStoryMomentText(scene.timed.start));
}

// A list with its caption over it, in a box of `parent`'s.
QWidget* TitledList(const QString& caption, QWidget* list, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, box);
    // Typing the caption's shortcut letter moves focus to the list.
    label->setBuddy(list);
    // A screen reader names a list by its caption, as a line edit is named by its label's.
    QString name = QString(caption).remove('&');
    // Example: "&Reading order:" becomes the accessible name "Reading order".
    if (name.endsWith(':')) name.chop(1);
    list->setAccessibleName(name);
    // Lists may be made without a parent; this moves them into the box, so they are deleted with
    // it.
    list->setParent(box);
    column->addWidget(label);
    column->addWidget(list, 1);
    return box;
}

}  // namespace

// The scheduled scenes in reading order, each with its place in story order: a scene whose
// story place goes back is a flashback. Its texts are made as rows are shown, so a long
// timeline costs nothing to list.
class ReadingOrderModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A model reset, not row signals, because the whole content is replaced at once; a null
    // content empties the table.
    void SetContent(std::shared_ptr<const TimelineContent> content)
    {
        beginResetModel();
        content_ = std::move(content);
        endResetModel();
    }
    // Expects a row within range while content is set; without content it returns -1.
    int SceneOf(int row) const { return content_ ? content_->readingOrder[row] : -1; }
    int RowOf(int scene) const
    {
        // Out-of-range scenes and a missing content give -1, which callers read as "no row".
        if (!content_ || scene < 0 || scene >= static_cast<int>(content_->readingOrder.size())) return -1;
        // readingOrder is a permutation; its inverse is found by the scene's reading place.
        const auto& order = content_->readingOrder;
        const auto& scheduled = content_->timeline.scheduled;
        // Relies on readingOrder being sorted by ascending reading place. Example: order {2,0,1}
        // with readings 1, 2, 3; searching scene 0 (reading 2) stops at index 1, which holds 0, so
        // the row is 1.
        const auto found = std::lower_bound(order.begin(), order.end(), scene, [&](int a, int b) {
            return scheduled[a].reading < scheduled[b].reading;
        });
        // A scene that sorts between places but is not in the order gives -1, not a wrong row.
        return found != order.end() && *found == scene ? static_cast<int>(found - order.begin()) : -1;
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() || !content_ ? 0 : static_cast<int>(content_->readingOrder.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!content_ || !index.isValid()) return {};
        const int scene = content_->readingOrder[index.row()];
        // flashbackAfter holds the scene read just before this one in the flashback note, or a
        // negative value when there is none.
        const bool flashback = content_->flashbackAfter[scene] >= 0;
        // A text cut short in a narrow column is read whole in its tooltip.
        if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && index.column() > 0)) {
            switch (index.column()) {
            // Column 0 is the reading place, column 3 the one-based story-order place. With
            // flashback set, column 3 reads, for example, "5 ← flashback".
            case 0: return content_->timeline.scheduled[scene].reading;
            case 1: return TimelineLabel(*content_, scene);
            case 2: return StartText(content_->timeline.scheduled[scene]);
            // The translation context is the window's, so this text and the window's tr() texts
            // share one catalogue entry set.
            case 3: return flashback ? QCoreApplication::translate("qn::TimelineWindow", "%1 \u2190 flashback").arg(scene + 1) : QString::number(scene + 1);
            }
        }
        // A flashback's whole row is bold; the column widths set in BuildDrawingPane are measured
        // in bold for this reason.
        if (role == Qt::FontRole && flashback) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (role == Qt::TextAlignmentRole && index.column() == 0)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // QT_TRANSLATE_NOOP only marks the titles for extraction; they are translated on each
        // call, in the window's context.
        static const char* const kTitles[] = {
            QT_TRANSLATE_NOOP("qn::TimelineWindow", "Read"), QT_TRANSLATE_NOOP("qn::TimelineWindow", "Scene"),
            QT_TRANSLATE_NOOP("qn::TimelineWindow", "Starts"), QT_TRANSLATE_NOOP("qn::TimelineWindow", "In story")};
        return section >= 0 && section < 4 ? QCoreApplication::translate("qn::TimelineWindow", kTitles[section]) : QVariant();
    }

private:
    std::shared_ptr<const TimelineContent> content_;
};

// Only window properties are set here. The child widgets, and so every pointer member, stay null
// until BuildControls runs.
TimelineWindow::TimelineWindow(AppServices& services, QWidget* parent) : BuiltOnFirstUse(parent), services_(services)
{
    setObjectName(names::kWindow);
    setWindowTitle(tr("Timeline"));
    setModal(false);
    resize(1180, 720);
    setMinimumSize(560, 380);
}

TimelineWindow::~TimelineWindow() = default;

void TimelineWindow::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    // The header comes first so the problem line and summary sit above the splitters.
    const ZoomButtons zoom = BuildHeader(layout);

    // The drawing in story order with the reading order beside it; below them what was
    // found and the scenes without a time.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    QSplitter* top = BuildDrawingPane(splitter);
    QSplitter* lists = BuildListsPane(splitter);
    // Extra height goes to the top pane; the notes pane keeps its size.
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({520, 150});
    // No pane can be dragged to nothing, so each list stays reachable.
    for (QSplitter* each : {splitter, top, lists}) each->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(names::kCloseButton);
    closeButton->setAutoDefault(false);
    bottomRow->addWidget(closeButton);
    layout->addLayout(bottomRow);

    // Tab order follows the on-screen order, top row to Close. Each pair sets the next widget
    // after the one before it.
    QWidget* const order[] = {lanesCombo_, zoom.out, zoom.in, zoom.fit, view_, notesList_, readingList_,
                              unscheduledList_, closeButton};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Connections are made last: ConnectLists uses readingList_'s selection model, which exists
    // only once BuildDrawingPane has set the model.
    ConnectZoom(zoom);
    // Close rejects the dialog, which hides it; the window and its content remain.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    ConnectLists();
}

// The problem line, the lanes and zoom row, and the summary line.
TimelineWindow::ZoomButtons TimelineWindow::BuildHeader(QVBoxLayout* layout)
{
    // Hidden until Rebuild finds a story-times problem to show.
    problemLabel_ = new QLabel(this);
    problemLabel_->setObjectName(names::kProblemLabel);
    // Plain text, so that text taken from the work or its file is never read as markup.
    problemLabel_->setTextFormat(Qt::PlainText);
    problemLabel_->setWordWrap(true);
    problemLabel_->setStyleSheet("color:#c00000;");
    problemLabel_->hide();
    layout->addWidget(problemLabel_);

    auto* topRow = new QHBoxLayout;
    auto* lanesLabel = new QLabel(tr("&Lanes:"), this);
    lanesCombo_ = new QComboBox(this);
    lanesCombo_->setObjectName(names::kLanesCombo);
    lanesCombo_->addItems({tr("Characters"), tr("Locations")});
    lanesLabel->setBuddy(lanesCombo_);
    topRow->addWidget(lanesLabel);
    topRow->addWidget(lanesCombo_);
    // The lambda captures topRow by reference, so each button is added in order to the same row
    // before it is laid out.
    const auto button = [&](const QString& caption, const char* name, const QString& tip) {
        auto* made = new QToolButton(this);
        made->setText(caption);
        made->setObjectName(name);
        made->setToolTip(tip);
        topRow->addWidget(made);
        return made;
    };
    QToolButton* zoomOut = button(tr("Zoom out"), names::kZoomOutButton, tr("Zoom out (Ctrl+Minus)"));
    QToolButton* zoomIn = button(tr("Zoom in"), names::kZoomInButton, tr("Zoom in (Ctrl+Plus)"));
    QToolButton* fit = button(tr("Fit"), names::kFitButton, tr("Fit the whole timeline into the view (Ctrl+0)"));
    topRow->addStretch(1);
    layout->addLayout(topRow);
    // On a line of its own, wrapped: read whole even in the smallest window.
    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(names::kSummaryLabel);
    summaryLabel_->setTextFormat(Qt::PlainText);
    summaryLabel_->setWordWrap(true);
    layout->addWidget(summaryLabel_);
    return {zoomOut, zoomIn, fit};
}

QSplitter* TimelineWindow::BuildDrawingPane(QSplitter* splitter)
{
    auto* top = new QSplitter(Qt::Horizontal, splitter);
    // The view asks this window for tooltip text scene by scene, so each tooltip reads the current
    // content_ when it is shown.
    view_ = new TimelineView(top);
    view_->setObjectName(names::kView);
    view_->setAccessibleName(tr("Timeline"));
    view_->SetToolTipSource([this](int scene) { return ToolTipOf(scene); });
    // Its axis and a lane at least, however small the window.
    view_->setMinimumHeight(130);
    top->addWidget(view_);
    // Made without a parent: TitledList puts it into its box below.
    readingList_ = new QTreeView;
    readingList_->setObjectName(names::kReadingList);
    // The model is a child of the list, so it is deleted with it.
    readingModel_ = new ReadingOrderModel(readingList_);
    readingList_->setModel(readingModel_);
    readingList_->setRootIsDecorated(false);
    readingList_->setUniformRowHeights(true);
    readingList_->setAllColumnsShowFocus(true);
    // With the last section not stretched, the scene-name column (1) alone takes the spare width.
    readingList_->header()->setStretchLastSection(false);
    readingList_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The number, the start and the place in story order as wide as their titles and
    // their usual texts in the program's language (in bold, as a flashback's row is); the
    // names have the rest.
    QFont bold = readingList_->font();
    bold.setBold(true);
    const auto fitColumn = [this, bold](int column, const QString& text) {
        const QString title = readingModel_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The wider of the header title and the bold sample text, plus 16 pixels for padding.
        const int width = std::max(readingList_->header()->fontMetrics().horizontalAdvance(title),
                                   QFontMetrics(bold).horizontalAdvance(text));
        readingList_->setColumnWidth(column, width + 16);
    };
    // Samples: three digits for the reading place, a sample moment for the start, and a
    // three-digit flashback text for the story place.
    fitColumn(0, "888");
    fitColumn(2, ToQString(ShortStoryMomentText({true, 20088, 23 * 60 + 58})));
    fitColumn(3, QCoreApplication::translate("qn::TimelineWindow", "%1 \u2190 flashback").arg(888));
    top->addWidget(TitledList(tr("&Reading order:"), readingList_, top));
    // A smaller window takes from both, so that the drawing keeps room for its time
    // axis beside its lanes' names.
    top->setStretchFactor(0, 2);
    top->setStretchFactor(1, 1);
    top->setSizes({600, 560});
    splitter->addWidget(top);
    return top;
}

QSplitter* TimelineWindow::BuildListsPane(QSplitter* splitter)
{
    auto* lists = new QSplitter(Qt::Horizontal, splitter);
    notesList_ = new QListWidget;
    notesList_->setObjectName(names::kNotesList);
    // Without uniform sizes each of up to kMostNotes rows would be measured on its own.
    notesList_->setUniformItemSizes(true);  // a long list is laid out at once
    lists->addWidget(TitledList(tr("&Conflicts and flashbacks:"), notesList_, lists));
    unscheduledList_ = new QListWidget;
    unscheduledList_->setObjectName(names::kUnscheduledList);
    lists->addWidget(TitledList(tr("Scenes &without a story time:"), unscheduledList_, lists));
    lists->setSizes({800, 360});
    splitter->addWidget(lists);
    return lists;
}

void TimelineWindow::ConnectZoom(const ZoomButtons& zoom)
{
    // Wraps each action so it runs through RunGuarded with the dialogs service, as every other
    // handler here does.
    const auto guarded = [this](auto body) { return [this, body] { RunGuarded(services_.dialogs, body); }; };
    connect(zoom.in, &QToolButton::clicked, this, guarded([this] { view_->ZoomIn(); }));
    connect(zoom.out, &QToolButton::clicked, this, guarded([this] { view_->ZoomOut(); }));
    connect(zoom.fit, &QToolButton::clicked, this, guarded([this] { view_->Fit(); }));
    // Ctrl+= as well as the platform's zoom-in keys, so zooming in also works on the unshifted
    // plus key.
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, guarded([this] { view_->ZoomIn(); }));
    connect(new QShortcut(QKeySequence(QKeySequence::ZoomOut), this), &QShortcut::activated, this,
            guarded([this] { view_->ZoomOut(); }));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this,
            guarded([this] { view_->Fit(); }));
}

// Choosing a scene in the drawing, the reading order or the lists, and the lanes.
void TimelineWindow::ConnectLists()
{
    // Index 1 is "Locations"; any other index shows character lanes, in the order the items were
    // added.
    connect(lanesCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        RunGuarded(services_.dialogs, [&] {
            view_->SetLanes(index == 1 ? TimelineView::Lanes::kLocations : TimelineView::Lanes::kCharacters);
        });
    });
    connect(view_, &TimelineView::sceneChosen, this,
            [this](int scene) { RunGuarded(services_.dialogs, [&] { ChooseScene(scene); }); });
    // The reading order and the drawing show the same scene chosen.
    connect(view_, &TimelineView::selectionChanged, this, [this](int scene) {
        // The check leaves the list alone when it already shows this row, so a selection that came
        // from the list is not set back onto it.
        const int row = readingModel_->RowOf(scene);
        if (row >= 0 && readingList_->currentIndex().row() != row)
            readingList_->setCurrentIndex(readingModel_->index(row, 0));
    });
    connect(readingList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Only moves the selection in the drawing; opening the editor needs activation.
                if (current.isValid()) view_->Select(readingModel_->SceneOf(current.row()));
            });
    connect(readingList_, &QTreeView::activated, this, [this](const QModelIndex& index) {
        RunGuarded(services_.dialogs, [&] { ChooseScene(readingModel_->SceneOf(index.row())); });
    });
    connect(notesList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Items with no scene data (stray story times and the "more" line) select nothing.
        if (item != nullptr && item->data(kSceneRole).isValid()) view_->Select(item->data(kSceneRole).toInt());
    });
    connect(notesList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        RunGuarded(services_.dialogs, [&] {
            // Notes store scheduled-scene indices, so they go through ChooseScene to reach a
            // scene-list position.
            if (item->data(kSceneRole).isValid()) ChooseScene(item->data(kSceneRole).toInt());
        });
    });
    connect(unscheduledList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Unscheduled items already hold the scene-list position, so they go straight to the
        // editor.
        RunGuarded(services_.dialogs, [&] { EditSceneAt(item->data(kSceneRole).toInt()); });
    });
}

void TimelineWindow::ShowTimeline()
{
    RunGuarded(services_.dialogs, [&] {
        show();  // a timeline that is out of date is made again as it shows
        raise();
        activateWindow();
        // Focus on the drawing, so its keys and the zoom shortcuts work at once.
        view_->setFocus(Qt::ShortcutFocusReason);
    });
}

void TimelineWindow::showEvent(QShowEvent* event)
{
    BuiltOnFirstUse::showEvent(event);
    // A change made while the window was hidden is shown now; refit_ says whether another work was
    // opened meanwhile.
    if (stale_) RunGuarded(services_.dialogs, [&] { Rebuild(refit_); });
}

void TimelineWindow::WorkReplaced()
{
    RunGuarded(services_.dialogs, [&] {
        refit_ = true;
        // Clears the old work's drawing and lists at once, so they never show with the new work.
        if (built()) ShowContent(nullptr, true);
        // Set after ShowContent, which clears stale_; in the other order the pending rebuild would
        // be lost.
        stale_ = true;
        if (isVisible()) Rebuild(true);
    });
}

void TimelineWindow::WorkChanged()
{
    RunGuarded(services_.dialogs, [&] {
        stale_ = true;
        // No fit: the zoom and scroll the person chose stay while the work is edited.
        if (isVisible()) Rebuild(false);
    });
}

void TimelineWindow::Rebuild(bool fit)
{
    // Rebuild can run before the window was first shown, so the controls are made here if needed.
    EnsureBuilt();
    stale_ = false;
    refit_ = false;
    const WorkSession& session = services_.session;
    // Without a work there is no problem to report, so the label hides.
    const QString problem = session.HasWork() ? ToQString(session.storyTimesProblem()) : QString();
    problemLabel_->setText(problem);
    problemLabel_->setVisible(!problem.isEmpty());
    // The empty text is set whenever a problem exists and cleared otherwise, so the drawing
    // explains why it is blank.
    view_->SetEmptyText(problem.isEmpty() ? QString()
                                          : tr("The story times cannot be shown until the story time file is mended: "
                                               "see the message above."));
    if (!session.HasWork()) {
        ShowContent(nullptr, fit);
        return;
    }
    const _engine& work = session.work();
    auto content = std::make_shared<TimelineContent>();
    content->timeline = BuildStoryTimeline(work, work.storyTimes);
    // Index 0 is an empty name; the work's records follow from index 1, so a lane value of 0 names
    // no one.
    content->characters.emplace_back();
    for (const CharacterRecord* c = work.characters.first(); c != nullptr; c = c->next.get())
        content->characters.push_back(ToQString(c->name.view()));
    content->locations.emplace_back();
    for (const LocationRecord* l = work.locations.first(); l != nullptr; l = l->next.get())
        content->locations.push_back(ToQString(l->name.view()));
    // Maps a chapter id to its place in the chapter list. An id whose position is not above 0
    // shows as the id itself.
    CompleteTimelineContent(*content, [&work](std::uint16_t id) {
        const int position = work.chapters.PositionOfId(id);
        return position > 0 ? position : static_cast<int>(id);
    });
    ShowContent(std::move(content), fit);
}

void TimelineWindow::ShowContent(std::shared_ptr<const TimelineContent> content, bool fit)
{
    EnsureBuilt();
    stale_ = false;
    content_ = std::move(content);
    view_->SetContent(content_, fit);
    readingModel_->SetContent(content_);
    // Keeps the reading-order row on the scene the drawing still has selected after new content
    // arrives.
    if (const int row = readingModel_->RowOf(view_->selected()); row >= 0)
        readingList_->setCurrentIndex(readingModel_->index(row, 0));
    FillLists();
}

void TimelineWindow::FillLists()
{
    notesList_->clear();
    unscheduledList_->clear();
    // With no content, both lists and the summary are left empty.
    if (!content_) {
        summaryLabel_->clear();
        return;
    }
    const StoryTimeline& timeline = content_->timeline;
    int listed = 0;
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon flashbackIcon = style()->standardIcon(QStyle::SP_ArrowBack);
    const auto note = [&](const QString& text, int scene, bool warning) {
        // listed still counts notes past the limit, so the "more" line can say how many were left
        // out.
        if (listed++ >= kMostNotes) return;
        auto* item = new QListWidgetItem(warning ? warningIcon : flashbackIcon, text, notesList_);
        item->setToolTip(text);
        // A negative scene (stray times) stores no data, so the note can be neither selected nor
        // opened.
        if (scene >= 0) item->setData(kSceneRole, scene);
    };
    for (const StoryConflict& conflict : timeline.conflicts)
        note(ConflictText(conflict.first, conflict.second), static_cast<int>(conflict.first), true);
    int flashbacks = 0;
    // Walked in reading order, so flashback notes appear as a reader meets them.
    for (int scene : content_->readingOrder) {
        const int before = content_->flashbackAfter[scene];
        if (before < 0) continue;
        ++flashbacks;
        note(tr("Flashback: %1 is read after %2 but happens before it")
                 .arg(TimelineLabel(*content_, scene), TimelineLabel(*content_, before)),
             scene, false);
    }
    for (const StrayStoryTime& stray : timeline.stray)
        note(tr("A story time is kept for scene %1 \u201c%2\u201d, which is no longer there")
                 .arg(ToQString(ScenePlaceText(stray.chapterId, stray.order)), ToQString(stray.time.sceneName)),
             -1, true);
    // Example: 1,250 notes list the first 1,000 and then "… and 250 more".
    if (listed > kMostNotes) new QListWidgetItem(tr("\u2026 and %1 more").arg(listed - kMostNotes), notesList_);

    for (const TimelineScene& scene : timeline.unscheduled) {
        auto* item = new QListWidgetItem(
            QString("%1.%2 %3")
                .arg(services_.session.HasWork() && services_.session.work().chapters.PositionOfId(scene.chapterId) > 0
                         ? services_.session.work().chapters.PositionOfId(scene.chapterId)
                         : scene.chapterId)
                .arg(scene.order)
                .arg(ToQString(scene.name)),
            unscheduledList_);
        item->setData(kSceneRole, scene.position);
    }

    // One text for one and one for more, as English has them; each language words both.
    const auto count = [](std::size_t n, const QString& one, const QString& many) {
        // n is the count put in place of %1 in the chosen text.
        return (n == 1 ? one : many).arg(n);
    };
    summaryLabel_->setText(
        tr("%1, %2, %3, %4")
            .arg(count(timeline.scheduled.size(), tr("%1 scene on the timeline"), tr("%1 scenes on the timeline")),
                 count(timeline.unscheduled.size(), tr("%1 without a story time"), tr("%1 without a story time")),
                 count(timeline.conflicts.size(), tr("%1 conflict"), tr("%1 conflicts")),
                 count(static_cast<std::size_t>(flashbacks), tr("%1 flashback"), tr("%1 flashbacks"))));
}

QString TimelineWindow::ConflictText(std::size_t first, std::size_t second) const
{
    // first and second index the scheduled scenes. The character named is first's, with each
    // scene's own location.
    const TimelineScene& a = content_->timeline.scheduled[first];
    const TimelineScene& b = content_->timeline.scheduled[second];
    return tr("%1 is in two places at once: %2 at %3 and %4 at %5")
        .arg(CharacterLaneName(*content_, a.timed.character), TimelineLabel(*content_, static_cast<int>(first)),
             LocationLaneName(*content_, a.timed.location), TimelineLabel(*content_, static_cast<int>(second)),
             LocationLaneName(*content_, b.timed.location));
}

void TimelineWindow::ChooseScene(int scene)
{
    // Ignores a negative scene, an out-of-range one, and calls made while no content is shown.
    if (!content_ || scene < 0 || scene >= static_cast<int>(content_->timeline.scheduled.size())) return;
    EditSceneAt(content_->timeline.scheduled[scene].position);
}

void TimelineWindow::EditSceneAt(int scenePosition)
{
    // QPointer becomes null if the widget is deleted while the editor is open, so it is not used
    // after that.
    const QPointer<QWidget> focused = focusWidget();
    Q_EMIT sceneEditorRequested(scenePosition);
    // The Scene editor belongs to the main window, which would be active once it closes:
    // the person goes on here, where the scene was chosen.
    if (!isVisible()) return;
    raise();
    activateWindow();
    if (focused && focused->isVisible()) focused->setFocus(Qt::ActiveWindowFocusReason);
}

QString TimelineWindow::ToolTipOf(int scene) const
{
    // scene must be a valid scheduled index while content_ is set; the view supplies it.
    const TimelineScene& shown = content_->timeline.scheduled[scene];
    QStringList lines;
    const WorkSession& session = services_.session;
    // The chapter shows as its raw id unless the work has a record at its list position; then as
    // "position: name".
    QString chapter = QString::number(shown.chapterId);
    if (session.HasWork()) {
        const _engine& work = session.work();
        const int position = work.chapters.PositionOfId(shown.chapterId);
        if (const ChapterRecord* record = work.chapters.Item(position))
            chapter = tr("%1: %2").arg(position).arg(ToQString(record->name.view()));
    }
    lines << tr("Chapter %1").arg(chapter) << tr("Scene %1: %2").arg(shown.order).arg(ToQString(shown.name))
          << tr("Starts: %1").arg(StartText(shown))
          << tr("Lasts: %1").arg(shown.timed.duration ? ToQString(ShortStoryDurationText(*shown.timed.duration)) : tr("not set"));
    QString pov = CharacterLaneName(*content_, shown.timed.character);
    // An age is worked out only for a real character (not 0) and a start that has a calendar day.
    if (session.HasWork() && shown.timed.character != 0 && shown.timed.start.calendar) {
        const _engine& work = session.work();
        // Without a known birth the name stays as it is; a start before the birth reads "not born
        // yet".
        if (const CharacterBirth* birth = BirthOf(work.storyTimes, work, shown.timed.character)) {
            if (const std::optional<int> age = AgeOn(birth->day, shown.timed.start.day))
                pov = (*age == 1 ? tr("%1, %2 year old") : tr("%1, %2 years old")).arg(pov).arg(*age);
            else
                pov = tr("%1, not born yet").arg(pov);
        }
    }
    lines << tr("Point of view: %1").arg(pov) << tr("Location: %1").arg(LocationLaneName(*content_, shown.timed.location));
    if (content_->conflicted[scene]) lines << tr("In two places at once: see the conflicts below");
    if (content_->flashbackAfter[scene] >= 0)
        lines << tr("Flashback: read after %1").arg(TimelineLabel(*content_, content_->flashbackAfter[scene]));
    return lines.join('\n');
}

}  // namespace qn
