/*
 * Checks the pixel rectangles ArrangeMainWindow computes for two window sizes, so any change to
 * the layout arithmetic fails an exact expectation.
 */
#include "ui/main/main_window_layout.h"

#include <gtest/gtest.h>
#include <ostream>

namespace qn {

// Lets gtest print a ControlRect in failure messages; it sits in namespace qn so
// argument-dependent lookup finds it.
void PrintTo(const ControlRect& r, std::ostream* out)
{
    *out << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

namespace {

TEST(MainWindowLayout, AWindowOf930By527)
{
    const MainWindowLayout layout = ArrangeMainWindow(930, 527);
    // At width 930 the tab control starts at 930/3 = 310 and stops 10 px short of the right edge,
    // so 930 - 310 - 10 = 610.
    EXPECT_EQ(layout.tabControl, (ControlRect {310, 40, 610, 307}));
    EXPECT_EQ(layout.grid, (ControlRect {5, 45, 600, 252}));
    EXPECT_EQ(layout.tree, (ControlRect {70, 40, 230, 437}));
    EXPECT_EQ(layout.infoPanel, (ControlRect {310, 352, 610, 125}));
    EXPECT_EQ(layout.writeChapter, (ControlRect {4, 90, 52, 52}));
    EXPECT_EQ(layout.manageChapters.top, 146);
    EXPECT_EQ(layout.actionCenter.top, 202);
    EXPECT_EQ(layout.addNew.left, 310);
    EXPECT_EQ(layout.edit.left, 341);
    EXPECT_EQ(layout.duplicate.left, 382);
    EXPECT_EQ(layout.remove.left, 423);
    for (const ControlRect& small : {layout.addNew, layout.edit, layout.duplicate, layout.remove}) {
        EXPECT_EQ(small.top, 4);
        EXPECT_EQ(small.width, 28);
    }
}

TEST(MainWindowLayout, WidthsAreDividedTowardZero)
{
    const MainWindowLayout layout = ArrangeMainWindow(1000, 700);
    // 1000/3 = 333.33 truncates to 333, and 1000 - 333 - 10 = 657; the tree is 80 px narrower than
    // that offset, 333 - 80 = 253.
    EXPECT_EQ(layout.tabControl.left, 333);
    EXPECT_EQ(layout.tabControl.width, 657);
    EXPECT_EQ(layout.tree.width, 253);
    // The tree and the information panel end 50 pixels above the window's bottom edge.
    EXPECT_EQ(layout.tree.top + layout.tree.height, 650);
    EXPECT_EQ(layout.infoPanel.top + layout.infoPanel.height, 650);
}

}  // namespace
}  // namespace qn
