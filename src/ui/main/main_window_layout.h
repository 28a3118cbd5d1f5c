#pragma once

namespace qn {

struct ControlRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ControlRect&) const = default;
};

// Where the main window's controls go for a window of width W and height H (the height
// counting the menu bar). The grid is placed inside the tab control, so its rectangle is
// relative to the tab control; the others are relative to the window's client area.
struct MainWindowLayout {
    ControlRect writeChapter;    // the 52 x 52 buttons down the left side
    ControlRect manageChapters;
    ControlRect actionCenter;
    ControlRect addNew;          // the 28 x 28 buttons above the lists
    ControlRect edit;
    ControlRect duplicate;
    ControlRect remove;
    ControlRect tabControl;
    ControlRect grid;
    ControlRect tree;
    ControlRect infoPanel;
};

inline constexpr int kBigButtonSize = 52;
inline constexpr int kSmallButtonSize = 28;

MainWindowLayout ArrangeMainWindow(int width, int height);

}  // namespace qn
