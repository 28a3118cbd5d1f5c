/*
 * Checks what the view functions derive from a work: the labelled tree of chapters and their
 * scenes, the node map that says what each tree node stands for, and the grid titles, widths and
 * cells for chapters, characters, ideas and locations. The fixture builds one work whose scenes
 * are added out of order, one of them for a chapter that does not exist, so the tests can see how
 * order, missing scenes and stray scenes are handled.
 */
#include "model/work_view.h"

#include "model/work_engine.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

// Chapter "One" with scenes of orders 1 and 2 (added in reverse), chapter "Two" whose
// sceneCount is 2 but which has only a scene with order 2, and a scene of a third chapter.
class WorkViewTest : public testing::Test {
protected:
    // Scenes land in the scene list in this order, so their positions are Storm 1, Calm 2, Late 3,
    // Stray 4; the node map test relies on these positions.
    WorkViewTest()
    {
        work.NewWork();
        work.workName = "Saga";
        AddChapter("One", 2, "first");
        AddChapter("Two", 2, "second");
        AddScene(1, 2, "Storm");
        AddScene(1, 1, "Calm");
        AddScene(2, 2, "Late");
        AddScene(7, 1, "Stray");
    }

    void AddChapter(const char* name, std::uint8_t sceneCount, const char* shortDescription)
    {
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->name = name;
        chapter->sceneCount = sceneCount;
        chapter->shortDescription = shortDescription;
        // ASSERT_EQ in a void helper only returns from the helper, so a refused add lets the test
        // run on with a shorter work and fail later.
        ASSERT_EQ(work.chapters.Add(std::move(chapter), true), AddResult::kAdded);
    }
    void AddScene(std::uint16_t chapterId, std::uint16_t order, const char* name)
    {
        auto scene = std::make_unique<SceneRecord>();
        scene->chapterId = chapterId;
        scene->order = order;
        scene->name = name;
        ASSERT_EQ(work.scenes.Add(std::move(scene)), AddResult::kAdded);
    }

    _engine work;
};

// "text/image(child, child)" for a node and its children.
std::string Shape(const TreeNode& node)
{
    // The image index is part of the shape, so a node shown with the wrong kind of icon changes
    // the string.
    std::string shape = node.text + "/" + std::to_string(node.imageIndex);
    if (node.children.empty()) return shape;
    shape += "(";
    for (std::size_t i = 0; i < node.children.size(); ++i) shape += (i ? ", " : "") + Shape(node.children[i]);
    return shape + ")";
}

TEST_F(WorkViewTest, TreeShowsChaptersAndTheirScenesByOrder)
{
    // Calm is listed before Storm although added after it, so scenes go by order, not by position
    // in the list; Stray, of chapter 7, shows nowhere.
    EXPECT_EQ(Shape(WorkTreeContent(work, false)), "Saga/2(One/0(Calm/1, Storm/1), Two/0(Late/1))");
    // With labels, Two's only scene reads "Scene 2", so the number is the scene's order, not its
    // place among the chapter's shown scenes.
    EXPECT_EQ(Shape(WorkTreeContent(work, true)),
              "Work: Saga/2(Chapter 1: One/0(Scene 1: Calm/1, Scene 2: Storm/1), Chapter 2: Two/0(Scene 2: Late/1))");

    work.chapters.MoveUp(2);  // the label follows the position, the folder-naming ID does not matter
    EXPECT_EQ(Shape(WorkTreeContent(work, true)),
              "Work: Saga/2(Chapter 1: Two/0(Scene 2: Late/1), Chapter 2: One/0(Scene 1: Calm/1, Scene 2: Storm/1))");
}

// The tree's nodes top to bottom, each with what it stands for.
void Flatten(const TreeNode& node, std::vector<const TreeNode*>& nodes)
{
    // Pre-order, parent before children, which is the order WorkNodeMap is expected to follow.
    nodes.push_back(&node);
    for (const TreeNode& child : node.children) Flatten(child, nodes);
}

TEST_F(WorkViewTest, NodeMapDescribesEveryTreeNodeInTreeOrder)
{
    const auto Chapter = [](std::uint16_t pos) { return TNodeInfo {TreeNodeKind::kChapter, pos, 0, 0}; };
    const auto Scene = [](std::uint16_t pos, std::uint16_t chapterId, std::uint16_t order) {
        return TNodeInfo {TreeNodeKind::kScene, pos, chapterId, order};
    };
    // Two's order 1 has no scene; a second scene of order 1 in One and a scene past Two's
    // count have no node either.
    AddScene(1, 1, "Twin");
    AddScene(2, 3, "Beyond");
    // The default TNodeInfo stands for the work's root. Calm is Scene(2, 1, 1) because it is
    // second in the scene list; Twin, fifth, loses order 1 to it, and Beyond's order 3 is past
    // Two's sceneCount of 2.
    EXPECT_EQ(WorkNodeMap(work), (std::vector<TNodeInfo> {TNodeInfo {}, Chapter(1), Scene(2, 1, 1), Scene(1, 1, 2),
                                                          Chapter(2), Scene(3, 2, 2)}));

    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        // Moving a chapter changes both the tree and the map, and they must still line up node for
        // node.
        if (moved) work.chapters.MoveUp(2);
        const TreeNode tree = WorkTreeContent(work, false);
        std::vector<const TreeNode*> nodes;
        Flatten(tree, nodes);
        const std::vector<TNodeInfo> map = WorkNodeMap(work);
        ASSERT_EQ(map.size(), nodes.size());
        for (std::size_t k = 0; k < map.size(); ++k) {
            SCOPED_TRACE(k);
            switch (map[k].kind) {
            case TreeNodeKind::kWork:
                EXPECT_EQ(nodes[k]->imageIndex, kWorkImage);
                break;
            case TreeNodeKind::kChapter:
                EXPECT_EQ(nodes[k]->imageIndex, kChapterImage);
                // The map's pos indexes the lists themselves, so each entry is checked against the
                // record it points to.
                EXPECT_EQ(nodes[k]->text, work.chapters.Item(map[k].pos)->name.str());
                break;
            case TreeNodeKind::kScene: {
                const SceneRecord* scene = work.scenes.Item(map[k].pos);
                EXPECT_EQ(nodes[k]->imageIndex, kSceneImage);
                EXPECT_EQ(nodes[k]->text, scene->name.str());
                EXPECT_EQ(map[k].chapterId, scene->chapterId);
                EXPECT_EQ(map[k].order, scene->order);
                break;
            }
            }
        }
    }

    _engine empty;
    empty.NewWork();
    // A work with no chapters still has its root node.
    EXPECT_EQ(WorkNodeMap(empty), std::vector<TNodeInfo> {TNodeInfo {}});
}

TEST_F(WorkViewTest, GridColumnsFollowTheGridWidth)
{
    struct Case {
        int kind;
        std::vector<std::string> titles;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {kChapterGrid, {"Number", "Name", "Scenes", "Description"}, {65, 168, 65, 280}},
        {kCharacterGrid, {"Number", "Name", "Sex", "Description"}, {65, 168, 65, 280}},
        {kIdeaGrid, {"Number", "Idea"}, {65, 520}},
        {kLocationGrid, {"Number", "Location"}, {65, 520}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto grid = WorkGridContent(work, c.kind, 600);
        ASSERT_TRUE(grid.has_value());
        EXPECT_EQ(grid->titles, c.titles);
        EXPECT_EQ(grid->columnWidths, c.widths);
    }
    // At 140 the two numeric columns keep 65 each, and the text columns get 0 rather than a
    // negative width.
    EXPECT_EQ(WorkGridContent(work, kChapterGrid, 140)->columnWidths, (std::vector<int>{65, 0, 65, 0}));  // -5/8 is 0
    // Kinds outside the four known grids, on either side, give no grid at all rather than an empty
    // one.
    EXPECT_FALSE(WorkGridContent(work, 4, 600).has_value());
    EXPECT_FALSE(WorkGridContent(work, -1, 600).has_value());
}

TEST_F(WorkViewTest, GridCellsShowTheRecords)
{
    using Rows = std::vector<std::vector<std::string>>;
    // The first cell numbers the row from 1, and "Scenes" shows sceneCount, not how many scenes
    // exist: Two has a count of 2 with one scene.
    EXPECT_EQ(WorkGridContent(work, kChapterGrid, 600)->rows, (Rows{{"1", "One", "2", "first"}, {"2", "Two", "2", "second"}}));
    EXPECT_TRUE(WorkGridContent(work, kCharacterGrid, 600)->rows.empty());

    for (bool female : {true, false}) {
        auto character = std::make_unique<CharacterRecord>();
        character->name = female ? "Ann" : "Bob";
        character->female = female;
        character->shortDescription = "s";
        ASSERT_EQ(work.characters.Add(std::move(character)), AddResult::kAdded);
    }
    auto idea = std::make_unique<IdeaRecord>();
    idea->name = "Twist";
    ASSERT_EQ(work.ideas.Add(std::move(idea)), AddResult::kAdded);
    auto location = std::make_unique<LocationRecord>();
    location->name = "Inn";
    ASSERT_EQ(work.locations.Add(std::move(location)), AddResult::kAdded);

    // The female flag shows as "F" or "M", and rows keep the order the characters were added in.
    EXPECT_EQ(WorkGridContent(work, kCharacterGrid, 600)->rows, (Rows{{"1", "Ann", "F", "s"}, {"2", "Bob", "M", "s"}}));
    EXPECT_EQ(WorkGridContent(work, kIdeaGrid, 600)->rows, (Rows{{"1", "Twist"}}));
    EXPECT_EQ(WorkGridContent(work, kLocationGrid, 600)->rows, (Rows{{"1", "Inn"}}));
}

}  // namespace
}  // namespace qn
