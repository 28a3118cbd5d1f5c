/*
 * Builds what the windows show of a work: a labelled tree of chapters and their scenes, a flat
 * node map listing the root, then each chapter followed by its scenes, and grid rows for chapters,
 * characters, ideas or locations. The tree and the map both leave out any scene order that has no
 * scene. Grid row numbers, like tree chapter numbers, are list positions counted from 1.
 */
#include "model/work_view.h"

#include "model/work_engine.h"
#include "platform/core_text.h"

namespace qn {

namespace {

// `label` names the node's kind, with %1 for its number and %2 for its name.
std::string Labelled(bool showLabels, const std::string& label, int number, std::string_view name)
{
    // Without labels only the name is shown, so `label` may be empty then.
    return showLabels ? FillText(label, {std::to_string(number), name}) : std::string(name);
}

// The chapter's scenes by order: for each order the first scene in list order that has it.
std::vector<TreeNode> SceneNodes(const cScene& scenes, const ChapterRecord& chapter, bool showLabels)
{
    // Indexed by order, so slot 0 stays unused. Scenes with an order outside 1 … sceneCount are
    // ignored, and of several with the same order only the first is kept. For example, sceneCount
    // 3 with scenes of orders 2, 2 and 5 gives one node.
    std::vector<const SceneRecord*> byOrder(chapter.sceneCount + 1u, nullptr);
    for (const SceneRecord* scene = scenes.first(); scene != nullptr; scene = scene->next.get()) {
        if (scene->chapterId == chapter.id && scene->order >= 1 && scene->order <= chapter.sceneCount &&
            byOrder[scene->order] == nullptr)
            byOrder[scene->order] = scene;
    }
    // Looked up once for all scenes of the chapter rather than once per scene.
    const std::string label = showLabels ? CoreText("qn::WorkView", "Scene %1: %2") : std::string();
    std::vector<TreeNode> nodes;
    for (int order = 1; order <= chapter.sceneCount; ++order) {
        if (const SceneRecord* scene = byOrder[order])
            nodes.push_back({Labelled(showLabels, label, order, scene->name), kSceneImage, {}});
    }
    return nodes;
}

}  // namespace

TreeNode WorkTreeContent(const _engine& work, bool showLabels)
{
    TreeNode root{showLabels ? FillText(CoreText("qn::WorkView", "Work: %1"), {work.workName.str()}) : work.workName.str(),
                  kWorkImage, {}};
    const std::string chapterLabel = showLabels ? CoreText("qn::WorkView", "Chapter %1: %2") : std::string();
    // Chapters are numbered by list position, not by ID.
    int position = 1;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr;
         chapter = chapter->next.get(), ++position) {
        root.children.push_back({Labelled(showLabels, chapterLabel, position, chapter->name),
                                 kChapterImage, SceneNodes(work.scenes, *chapter, showLabels)});
    }
    return root;
}

std::vector<TNodeInfo> WorkNodeMap(const _engine& work)
{
    // Entry 0 stands for the root node, so each chapter and scene follows in the same order as the
    // tree's nodes.
    std::vector<TNodeInfo> map {TNodeInfo {}};
    std::uint16_t position = 1;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get(), ++position) {
        map.push_back({TreeNodeKind::kChapter, position, 0, 0});
        // The same scenes as the tree: an order without a scene has no node.
        for (std::uint16_t order = 1; order <= chapter->sceneCount; ++order) {
            // A zero result means no scene has that order, and it adds no entry.
            if (const int scene = work.scenes.PositionOf(chapter->id, order))
                map.push_back({TreeNodeKind::kScene, static_cast<std::uint16_t>(scene), chapter->id, order});
        }
    }
    return map;
}

std::optional<GridContent> WorkGridContent(const _engine& work, int kind, int gridWidth)
{
    // Splits the width beyond 145 fixed pixels into eighths, three for the name column and five
    // for the description. For example, gridWidth 945 gives d = 100 and widths 65, 300, 65, 500.
    const int d = (gridWidth - 145) / 8;  // C++ division truncates toward zero, as wanted
    GridContent grid;
    int number = 1;
    // Prepends a running number, starting at 1, to each row's cells.
    const auto addRow = [&](std::vector<std::string> cells) {
        cells.insert(cells.begin(), std::to_string(number++));
        grid.rows.push_back(std::move(cells));
    };
    switch (kind) {
    case kChapterGrid:
        grid.titles = {CoreText("qn::WorkView", "Number"), CoreText("qn::WorkView", "Name"),
                       CoreText("qn::WorkView", "Scenes"), CoreText("qn::WorkView", "Description")};
        grid.columnWidths = {65, 3 * d, 65, 5 * d};
        for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get())
            addRow({chapter->name.str(), std::to_string(chapter->sceneCount), chapter->shortDescription.str()});
        break;
    case kCharacterGrid:
        grid.titles = {CoreText("qn::WorkView", "Number"), CoreText("qn::WorkView", "Name"),
                       CoreText("qn::WorkView", "Sex"), CoreText("qn::WorkView", "Description")};
        grid.columnWidths = {65, 3 * d, 65, 5 * d};
        {
            const std::string female = CoreText("qn::WorkView", "F");
            const std::string male = CoreText("qn::WorkView", "M");
            for (const CharacterRecord* character = work.characters.first(); character; character = character->next.get())
                addRow({character->name.str(), character->female ? female : male, character->shortDescription.str()});
        }
        break;
    case kIdeaGrid:
        grid.titles = {CoreText("qn::WorkView", "Number"), CoreText("qn::WorkView", "Idea")};
        // The idea column takes the whole width except the number column and a margin.
        grid.columnWidths = {65, gridWidth - 80};
        for (const IdeaRecord* idea = work.ideas.first(); idea; idea = idea->next.get()) addRow({idea->name.str()});
        break;
    case kLocationGrid:
        grid.titles = {CoreText("qn::WorkView", "Number"), CoreText("qn::WorkView", "Location")};
        grid.columnWidths = {65, gridWidth - 80};
        for (const LocationRecord* location = work.locations.first(); location; location = location->next.get())
            addRow({location->name.str()});
        break;
    default:
        // An unknown kind yields no grid, and every field of `grid` is left unused.
        return std::nullopt;
    }
    return grid;
}

}  // namespace qn
