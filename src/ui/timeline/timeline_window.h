#pragma once

#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"
#include "ui/timeline/timeline_view.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QSplitter;
class QToolButton;
class QTreeView;
class QVBoxLayout;

namespace qn {

class ReadingOrderModel;

// "Timeline": the open work's scenes that have a story time, on a time axis (TimelineView),
// one lane per point-of-view character or per location; below it the conflicts and
// flashbacks found, the scheduled scenes in reading order beside their place in story
// order, and the scenes without a story time. A click or Enter on a scene asks for the
// scene editor. The window only reads the work.
//
// Shown modeless, one at a time; its controls are made when it is first shown. It follows
// the session: a change is shown at once while the window is visible, and when it is
// shown next otherwise; another work clears it.
class TimelineWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    TimelineWindow(AppServices& services, QWidget* parent);
    ~TimelineWindow() override;

    // Shows `content` in place of the open work's timeline; none clears the window. With
    // `fit`, the whole span fits into the view.
    void ShowContent(std::shared_ptr<const TimelineContent> content, bool fit);
    TimelineView* view() const { return view_; }

public Q_SLOTS:
    // Shows the window, raised, with the open work's timeline fitted into it.
    void ShowTimeline();
    // Another work, or none, is open now.
    void WorkReplaced();
    // The open work changed.
    void WorkChanged();

Q_SIGNALS:
    // The scene editor for the scene at this position of the scene list.
    void sceneEditorRequested(int scenePosition);

protected:
    void BuildControls() override;
    void showEvent(QShowEvent* event) override;

private:
    struct ZoomButtons {
        QToolButton* out;
        QToolButton* in;
        QToolButton* fit;
    };
    ZoomButtons BuildHeader(QVBoxLayout* layout);
    QSplitter* BuildDrawingPane(QSplitter* splitter);
    QSplitter* BuildListsPane(QSplitter* splitter);
    void ConnectZoom(const ZoomButtons& zoom);
    void ConnectLists();
    void Rebuild(bool fit);
    void FillLists();
    void ChooseScene(int scene);
    // Opens the Scene editor on a scene, and comes back here when it closes.
    void EditSceneAt(int scenePosition);
    QString ToolTipOf(int scene) const;
    QString ConflictText(std::size_t first, std::size_t second) const;

    AppServices& services_;
    std::shared_ptr<const TimelineContent> content_;
    bool stale_ = true;   // the work changed while the window was hidden
    bool refit_ = true;   // the next rebuild fits the view: another work is open

    QLabel* problemLabel_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QComboBox* lanesCombo_ = nullptr;
    TimelineView* view_ = nullptr;
    QListWidget* notesList_ = nullptr;
    QTreeView* readingList_ = nullptr;
    ReadingOrderModel* readingModel_ = nullptr;
    QListWidget* unscheduledList_ = nullptr;
};

}  // namespace qn
