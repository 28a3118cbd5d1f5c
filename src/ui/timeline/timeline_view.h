#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qn {

struct TimelineContent;

// The scheduled scenes of a TimelineContent on a horizontal time axis, one lane per
// point-of-view character or per location, each scene a box from its start to its end
// colored by importance. Scenes on dates and scenes on day numbers are two sections of
// the axis, dates first; where the story jumps far beyond the rest of its time
// (StoryTimeline::breaks) the axis is broken, with a mark, and each side is a section of
// its own, so that fitted, every stretch of scenes has its room. Conflicting scenes are
// outlined in red with a "!" badge; flashbacks carry a back-arrow badge.
//
// Laid out once per content, lanes or zoom (O(n log n) at most); painting finds the boxes
// in view by binary search over their left edges, so a long timeline paints no more than
// what shows. Ctrl+wheel zooms around the pointer; Left and Right choose the previous or
// next scene in story order, Enter or a click chooses it (sceneChosen).
class TimelineView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Lanes { kCharacters, kLocations };

    explicit TimelineView(QWidget* parent = nullptr);
    ~TimelineView() override;

    // Shows `content` (kept, shared with the window's lists). With `fit`, the whole span
    // fits into the view; otherwise the zoom stays as it was.
    void SetContent(std::shared_ptr<const TimelineContent> content, bool fit);
    void Clear();
    void SetLanes(Lanes lanes);
    Lanes lanes() const { return lanes_; }

    void ZoomIn();
    void ZoomOut();
    void Fit();
    double scale() const { return scale_; }  // pixels per minute

    // The scheduled scene chosen with the keyboard or the mouse; -1: none.
    int selected() const { return selected_; }
    void Select(int scene);

    // The lanes' names, top to bottom.
    QStringList LaneNames() const;
    // The lane a scheduled scene is drawn in, as an index into LaneNames(); -1: not drawn.
    int LaneOf(int scene) const;
    // Where a scheduled scene's box is, in the viewport's coordinates (it may be outside it).
    QRect BoxRect(int scene) const;
    // Where the axis is broken, in the viewport's coordinates: a band through the lanes
    // for each jump in time, left to right.
    QList<QRect> BreakRects() const;
    // What a break's tooltip says: the time left out.
    QString BreakText(int index) const;
    // The scheduled scene whose box is at `point` of the viewport; -1: none.
    int SceneAt(QPoint point) const;
    // How many boxes the last paint drew.
    int paintedBoxes() const { return paintedBoxes_; }
    // What the view says where it has no scene to draw; SetEmptyText replaces the usual
    // text (an empty text brings it back).
    QString EmptyText() const;
    void SetEmptyText(const QString& text);

    // What a box's tooltip says; none set: its label.
    void SetToolTipSource(std::function<QString(int scene)> source) { toolTipOf_ = std::move(source); }

Q_SIGNALS:
    // A scene was clicked, or Enter pressed on the selected one.
    void sceneChosen(int scene);
    void selectionChanged(int scene);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    struct Box;
    struct Lane;
    struct Section;

    void LayOut();
    void PlaceBoxes();
    void UpdateScrollBars();
    void ZoomAround(double factor, int viewportX);
    double MostScale() const;
    double FitScale() const;
    static int GapBefore(const Section& section);
    int Room() const;
    int LeastSectionWidth() const;
    void EnsureVisible(int scene);
    int LaneTop(int lane) const;
    int RowHeight() const;
    int HeaderWidth() const;
    QRect BoxRectOf(const Box& box) const;
    void PaintLaneBands(QPainter& painter, const QRect& area) const;
    std::vector<const Box*> PaintRuns(QPainter& painter, std::int64_t left, std::int64_t right);
    void PaintMarked(QPainter& painter, const std::vector<const Box*>& marked);
    void PaintBox(QPainter& painter, const Box& box, const QRect& rect);
    void PaintAxis(QPainter& painter, const QRect& area, std::int64_t left) const;
    void PaintTicks(QPainter& painter, const QRect& area, const QRect& labelArea, const Section& section,
                    std::int64_t left) const;
    std::vector<std::pair<std::int64_t, QString>> AxisTicks(const Section& section, std::int64_t first,
                                                            std::int64_t last, double minutesApart,
                                                            QString& lead) const;
    void PaintLaneHeaders(QPainter& painter) const;

    std::shared_ptr<const TimelineContent> content_;
    Lanes lanes_ = Lanes::kCharacters;
    double scale_ = 1.0;
    bool fitted_ = true;  // the zoom follows the view's width until the person zooms
    int selected_ = -1;
    int paintedBoxes_ = 0;
    QString emptyText_;
    std::function<QString(int)> toolTipOf_;

    std::vector<Box> boxes_;          // by left edge
    std::vector<std::int64_t> reach_; // reach_[i]: the rightmost right edge of boxes_[0..i]
    std::vector<int> boxOf_;          // by scheduled scene: its index in boxes_
    std::vector<Lane> laneList_;
    std::vector<Section> sections_;
    std::int64_t contentWidth_ = 0;
    int lanesHeight_ = 0;
};

}  // namespace qn
