#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qn {

class _engine;

// What the main window's tree and grid show of the open work, as plain data; the Qt side
// (ui/work_view_widgets.h) only copies it into the widgets.

// Indexes into the image list the main window gives its tree.
enum TreeImage : int { kChapterImage = 0, kSceneImage = 1, kWorkImage = 2 };

struct TreeNode {
    std::string text;
    int imageIndex = 0;  // a TreeImage, also the selected-image index
    std::vector<TreeNode> children;
    bool operator==(const TreeNode&) const = default;
};

// The work node with a node per chapter, in list order, and under each chapter its scenes
// by order 1 … sceneCount (an order without a scene adds no node). With `showLabels` the
// texts read "Work: …", "Chapter <position>: …" and "Scene <order>: …".
TreeNode WorkTreeContent(const _engine& work, bool showLabels);

// What a node of that tree stands for, top to bottom, expanded or not: the work, a
// chapter (`pos` = its position) or a scene (`pos` = its position in the scene list, with
// its chapter's ID and its order).
enum class TreeNodeKind : std::uint8_t { kWork, kChapter, kScene };

struct TNodeInfo {
    TreeNodeKind kind = TreeNodeKind::kWork;
    std::uint16_t pos = 0;
    std::uint16_t chapterId = 0;
    std::uint16_t order = 0;
    bool operator==(const TNodeInfo&) const = default;
};

// One entry per node of WorkTreeContent, in the same order.
std::vector<TNodeInfo> WorkNodeMap(const _engine& work);

// FillGrid's kinds.
enum GridKind : int { kChapterGrid = 0, kCharacterGrid = 1, kIdeaGrid = 2, kLocationGrid = 3 };

struct GridContent {
    std::vector<std::string> titles;  // the title row
    std::vector<int> columnWidths;    // in pixels, one per title
    // rows[i - 1] shows the record at position i; its first cell is i.
    std::vector<std::vector<std::string>> rows;
};

// The table of one list for a grid `gridWidth` pixels wide; none for an unknown kind,
// which leaves the grid as it was.
std::optional<GridContent> WorkGridContent(const _engine& work, int kind, int gridWidth);

}  // namespace qn
