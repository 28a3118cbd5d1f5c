#include "ui/main/main_tree.h"

#include "model/settings.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "ui/common/app_services.h"
#include "ui/common/list_gestures.h"
#include "ui/common/bundled_icons.h"
#include "ui/common/object_names.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace qn {

namespace {

// The position of an item among all items of the tree, top to bottom, expanded or not;
// the first top-level item is 0.
int AbsoluteIndex(QTreeWidget& tree, const QTreeWidgetItem* item)
{
    int index = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++index)
        if (*it == item) return index;
    return -1;
}

QTreeWidgetItem* ItemAtIndex(QTreeWidget& tree, int index)
{
    QTreeWidgetItemIterator it(&tree);
    for (int i = 0; *it && i < index; ++i) ++it;
    return *it;
}

void AddTreeItems(QTreeWidgetItem& parent, const TreeNode& node, const std::vector<QIcon>& images)
{
    auto* item = new QTreeWidgetItem(&parent, QStringList(ToQString(node.text)));
    item->setIcon(0, images[static_cast<std::size_t>(node.imageIndex)]);
    for (const TreeNode& child : node.children) AddTreeItems(*item, child, images);
}

}  // namespace

MainTree::MainTree(AppServices& services, QWidget* parent) : QTreeWidget(parent), services_(services)
{
    setObjectName(object_names::main_window::kTree);
    setAccessibleName(tr("Work outline"));
    setAccessibleDescription(
        tr("The work, its chapters and their scenes; Ctrl+Up and Ctrl+Down move the chosen one, "
           "the menu key opens the commands"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::NoContextMenu);
    setIconSize(QSize(20, 20));
    // Every row is one line of text beside an icon of the same size: the tree measures
    // one row instead of each of the hundreds it lays out.
    setUniformRowHeights(true);
    // Arrow keys move the selection as a click does.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current != nullptr) RunGuarded(services_.dialogs, [this] { ChooseCurrent(); });
    });
    BuildPopup();
}

void MainTree::BuildPopup()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(object_names::main_window::kTreePopup);
    const auto add = [this](const char* objectName, const QString& caption) {
        return AddNamedEntry(*popup_, objectName, caption);
    };
    writeAction_ = add(object_names::main_window::kTreeWriteItem, tr("Write"));
    popup_->addSeparator();
    editAction_ = add(object_names::main_window::kTreeEditItem, tr("Edit"));
    copyAction_ = add(object_names::main_window::kTreeCopyItem, tr("Copy"));
    deleteAction_ = add(object_names::main_window::kTreeDeleteItem, tr("Delete"));
    popup_->addSeparator();
    moveUpAction_ = add(object_names::main_window::kTreeMoveUpItem, tr("Move up"));
    moveDownAction_ = add(object_names::main_window::kTreeMoveDownItem, tr("Move down"));

    connect(writeAction_, &QAction::triggered, this, &MainTree::writeRequested);
    connect(editAction_, &QAction::triggered, this, &MainTree::editRequested);
    connect(copyAction_, &QAction::triggered, this, &MainTree::copyRequested);
    connect(deleteAction_, &QAction::triggered, this, &MainTree::deleteRequested);
    connect(moveUpAction_, &QAction::triggered, this, [this] { Q_EMIT moveRequested(true); });
    connect(moveDownAction_, &QAction::triggered, this, [this] { Q_EMIT moveRequested(false); });
}

void MainTree::Fill()
{
    hasWork_ = services_.session.HasWork();
    std::optional<TreeNode> root;
    if (hasWork_) root = WorkTreeContent(services_.session.work(), services_.settings.showLabelsInTreeview);
    // Choosing an entry changes nothing in the tree: it keeps its scroll position.
    if (root == shownTree_) return;
    shownTree_ = std::move(root);
    const std::optional<TreeNode>& shown = shownTree_;

    const QSignalBlocker blocker(this);
    setUpdatesEnabled(false);
    const int selected = currentItem() != nullptr ? AbsoluteIndex(*this, currentItem()) : -1;
    clear();
    nodeMap_.clear();
    if (shown) {
        if (images_.empty())
            images_ = {ThemedIcon("text-x-generic", "tree-chapter", IconSize::Tree),
                       ThemedIcon("media-playlist-shuffle", "tree-scene", IconSize::Tree),
                       ThemedIcon("accessories-dictionary", "tree-work", IconSize::Tree)};
        // Built apart from the tree and handed over whole: the tree then lays itself out once.
        auto* top = new QTreeWidgetItem(QStringList(ToQString(shown->text)));
        top->setIcon(0, images_[static_cast<std::size_t>(shown->imageIndex)]);
        for (const TreeNode& chapter : shown->children) AddTreeItems(*top, chapter, images_);
        addTopLevelItem(top);
        expandAll();
        nodeMap_ = WorkNodeMap(services_.session.work());
        if (selected >= 0)
            setCurrentItem(ItemAtIndex(*this, std::min(selected, static_cast<int>(nodeMap_.size()) - 1)));
    }
    setUpdatesEnabled(true);
}

TNodeInfo MainTree::SelectedNode() const
{
    return nodeIndex_ < nodeMap_.size() ? nodeMap_[nodeIndex_] : TNodeInfo {};
}

void MainTree::SelectNode(const TNodeInfo& wanted)
{
    const auto found = std::find(nodeMap_.begin(), nodeMap_.end(), wanted);
    if (found == nodeMap_.end()) return;
    const QSignalBlocker blocker(this);
    nodeIndex_ = static_cast<std::uint16_t>(found - nodeMap_.begin());
    setCurrentItem(ItemAtIndex(*this, nodeIndex_));
}

void MainTree::ChooseCurrent()
{
    QTreeWidgetItem* selected = currentItem();
    if (!hasWork_ || selected == nullptr) return;
    const int index = AbsoluteIndex(*this, selected);
    if (index < 0 || static_cast<std::size_t>(index) >= nodeMap_.size()) return;
    nodeIndex_ = static_cast<std::uint16_t>(index);
    const TNodeInfo node = SelectedNode();
    // A chapter, or a scene's chapter, becomes the actual chapter.
    int chapter = 0;
    if (node.kind == TreeNodeKind::kChapter) chapter = node.pos;
    if (node.kind == TreeNodeKind::kScene) chapter = services_.session.work().chapters.PositionOfId(node.chapterId);
    if (chapter != 0) Q_EMIT chapterChosen(chapter);
}

// ---------------------------------------------------------------------------------------
// The popup, the mouse and the keyboard

void MainTree::ShowPopup(const QPoint& position)
{
    if (!hasWork_ || currentItem() == nullptr) return;
    ChooseCurrent();
    const TNodeInfo node = SelectedNode();
    const bool entry = node.kind != TreeNodeKind::kWork;
    editAction_->setEnabled(true);
    for (QAction* action : {copyAction_, deleteAction_, moveUpAction_, moveDownAction_}) action->setEnabled(entry);
    // A copied chapter needs a folder, as an added one does.
    if (node.kind == TreeNodeKind::kChapter)
        copyAction_->setEnabled(CanAddChapters(services_.session.work(), services_.settings));
    writeAction_->setEnabled(node.kind == TreeNodeKind::kChapter && services_.session.work().editingManagement);
    popup_->popup(position);
}

// The popup opened from the keyboard stands at the chosen node.
void MainTree::ShowPopupAtChoice()
{
    const QTreeWidgetItem* item = currentItem();
    if (item != nullptr) ShowPopup(viewport()->mapToGlobal(visualItemRect(item).center()));
}

bool MainTree::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && KeyOnTree(static_cast<const QKeyEvent&>(*event))) return true;
    return QTreeWidget::event(event);
}

bool MainTree::viewportEvent(QEvent* event)
{
    return MouseOnTree(*event) || QTreeWidget::viewportEvent(event);
}

bool MainTree::MouseOnTree(const QEvent& event)
{
    // The right button opens the popup for the chosen node; it never chooses one.
    const RightButton right = RightButtonOf(event);
    if (right.popupAt) RunGuarded(services_.dialogs, [&] { ShowPopup(*right.popupAt); });
    if (right.handled) return true;
    // A click on the selected node chooses it again.
    if (event.type() == QEvent::MouseButtonRelease) RunGuarded(services_.dialogs, [this] { ChooseCurrent(); });
    return false;
}

bool MainTree::KeyOnTree(const QKeyEvent& key)
{
    switch (ListKeyOf(key)) {
    case ListKey::kPopup: RunGuarded(services_.dialogs, [&] { ShowPopupAtChoice(); }); return true;
    case ListKey::kMoveUp: Q_EMIT moveRequested(true); return true;
    case ListKey::kMoveDown: Q_EMIT moveRequested(false); return true;
    case ListKey::kOther: break;
    }
    return false;
}

}  // namespace qn
