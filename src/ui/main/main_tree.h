#pragma once

#include "model/work_view.h"

#include <QIcon>
#include <QTreeWidget>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;

namespace qn {

struct AppServices;

// The main window's tree: the open work, its chapters and under each its scenes, with
// the tree's popup menu.
//
// It is a view: Fill shows what the session holds, and the person's choices go out as
// signals, which the main window turns into commands on SelectedNode.
class MainTree : public QTreeWidget {
    Q_OBJECT
public:
    MainTree(AppServices& services, QWidget* parent);

    // Shows the work as the session holds it; a tree that would look the same is left
    // alone, so that it keeps its scroll position.
    void Fill();
    // What the node chosen last stands for; the work node when none is.
    TNodeInfo SelectedNode() const;
    // Selects the node that stands for `wanted`, without a signal.
    void SelectNode(const TNodeInfo& wanted);

Q_SIGNALS:
    // A chapter, or a scene of it, was chosen: the chapter at `position`.
    void chapterChosen(int position);
    void writeRequested();
    void editRequested();
    void copyRequested();
    void deleteRequested();
    void moveRequested(bool up);

protected:
    // Keys on the tree and the mouse on its nodes, before the tree's own handling.
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void BuildPopup();
    // The current node becomes the chosen one.
    void ChooseCurrent();
    void ShowPopup(const QPoint& position);
    // The Menu key and Shift+F10: the popup stands at the chosen node.
    void ShowPopupAtChoice();
    bool MouseOnTree(const QEvent& event);
    bool KeyOnTree(const QKeyEvent& key);

    AppServices& services_;
    bool hasWork_ = false;  // as the last Fill found it
    std::optional<TreeNode> shownTree_;  // what the tree shows; none without a work
    std::vector<TNodeInfo> nodeMap_;
    std::uint16_t nodeIndex_ = 0;
    std::vector<QIcon> images_;  // chapter, scene, work

    QMenu* popup_ = nullptr;
    QAction* writeAction_ = nullptr;
    QAction* editAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* moveUpAction_ = nullptr;
    QAction* moveDownAction_ = nullptr;
};

}  // namespace qn
