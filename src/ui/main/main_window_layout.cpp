/*
 * Computes the rectangle of each main-window control from the window's width and height, keeping
 * no state between calls. The three big buttons stack down the left edge 4 pixels apart, starting
 * at 90. The tab control starts a third of the way across. The tree fills the space to its left,
 * the small buttons sit above it, and the info panel lies below it.
 */
#include "ui/main/main_window_layout.h"

namespace qn {

MainWindowLayout ArrangeMainWindow(int width, int height)
{
    MainWindowLayout layout;
    constexpr int big = kBigButtonSize;
    constexpr int small = kSmallButtonSize;

    layout.writeChapter = {4, 90, big, big};
    layout.manageChapters = {4, layout.writeChapter.top + big + 4, big, big};
    layout.actionCenter = {4, layout.manageChapters.top + big + 4, big, big};

    ControlRect& tabs = layout.tabControl;
    tabs.left = width / 3;
    tabs.top = 40;
    tabs.width = width - tabs.left - 10;
    // For a 900 x 700 window, the tabs sit at 300,40 and measure 590 x 480. The info panel then
    // starts at 525 with a height of 700 - 40 - 480 - 55 = 125.
    tabs.height = height - 220;

    layout.grid = {5, 45, tabs.width - 10, tabs.height - 55};

    layout.tree.left = 70;
    layout.tree.top = tabs.top;
    layout.tree.width = tabs.left - 80;
    layout.tree.height = height - layout.tree.top - 50;

    layout.addNew = {tabs.left, 4, small, small};
    layout.edit = {layout.addNew.left + small + 3, 4, small, small};
    layout.duplicate = {layout.edit.left + small + 13, 4, small, small};
    layout.remove = {layout.duplicate.left + small + 13, 4, small, small};

    layout.infoPanel.left = tabs.left;
    layout.infoPanel.top = tabs.top + tabs.height + 5;
    layout.infoPanel.width = tabs.width;
    layout.infoPanel.height = height - tabs.top - tabs.height - 55;
    return layout;
}

}  // namespace qn
