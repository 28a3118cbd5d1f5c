/*
 * Holds the scenes of every chapter in one RecordChain, in the order they were added. A scene's
 * place inside its chapter is its `order` field, not its list position. Lookups scan the whole
 * chain and match on `chapterId` and `order`. The ordering helpers only exchange or shift `order`
 * values, so the chain's links stay as they are.
 */
#include "model/scene_list.h"

#include "platform/core_text.h"

namespace qn {

AddResult cScene::Duplicate(int position)
{
    const SceneRecord* source = Item(position);
    if (source == nullptr) return AddResult::kNoRecord;
    // CopyOf copies only SceneFields, so the chapter and order are set here. A chapter with 3
    // scenes gives the copy order 4. If Add refuses, the copy is freed.
    auto copy = CopyOf(*source);
    copy->chapterId = source->chapterId;
    copy->order = static_cast<std::uint16_t>(CountInChapter(source->chapterId) + 1);
    return Add(std::move(copy));
}

std::uint16_t cScene::ChapterOf(int position) const
{
    const SceneRecord* scene = Item(position);
    return scene != nullptr ? scene->chapterId : 0;
}

std::uint8_t cScene::CountInChapter(std::uint16_t chapterId) const
{
    // Exact: the whole list holds at most 255 scenes.
    std::uint8_t inChapter = 0;
    for (const SceneRecord* scene = first(); scene != nullptr; scene = scene->next.get())
        if (scene->chapterId == chapterId) ++inChapter;
    return inChapter;
}

int cScene::PositionOf(std::uint16_t chapterId, std::uint16_t order) const
{
    int position = 1;
    // The position advances with the pointer from 1; 0 means no match.
    for (const SceneRecord* scene = first(); scene != nullptr; scene = scene->next.get(), ++position)
        if (scene->chapterId == chapterId && scene->order == order) return position;
    return 0;
}

void cScene::SwapOrders(std::uint16_t chapterId, std::uint16_t lower)
{
    SceneRecord* earlier = nullptr;
    SceneRecord* later = nullptr;
    for (SceneRecord* scene = first(); scene != nullptr; scene = scene->next.get()) {
        if (scene->chapterId != chapterId) continue;
        // The else keeps one scene from filling both slots. With lower 2, the scene of order 2
        // becomes 3 and the scene of order 3 becomes 2. If either is missing, the loop ends with
        // nothing changed.
        if (earlier == nullptr && scene->order == lower) earlier = scene;
        else if (later == nullptr && scene->order == lower + 1) later = scene;
        if (earlier != nullptr && later != nullptr) {
            earlier->order = static_cast<std::uint16_t>(lower + 1);
            later->order = lower;
            return;
        }
    }
}

void cScene::OrderUp(std::uint16_t chapterId, std::uint16_t order)
{
    if (order >= 2) SwapOrders(chapterId, static_cast<std::uint16_t>(order - 1));
}

void cScene::OrderDown(std::uint16_t chapterId, std::uint16_t order)
{
    // The upper bound keeps order + 1 within 16 bits.
    if (order >= 1 && order < 0xFFFF) SwapOrders(chapterId, order);
}

void cScene::CloseGap(std::uint16_t chapterId, std::uint16_t sceneCount, std::uint16_t removedOrder)
{
    // With sceneCount 4 and removedOrder 2, the scenes of orders 3 and 4 become 2 and 3. The
    // `order > 1` test keeps an order from reaching 0.
    for (int order = removedOrder; order <= sceneCount; ++order) {
        SceneRecord* scene = Item(PositionOf(chapterId, static_cast<std::uint16_t>(order)));
        if (scene != nullptr && scene->order > 1) --scene->order;
    }
}

// Kept for the program's run: callers hold it as a view. The translator is in place before
// the first one is asked for.
std::string_view cScene::RefusalText(AddResult result)
{
    // Built once on the first call, so the returned view stays valid.
    static const std::string text = CoreText("qn::Lists", "A work can hold at most 255 scenes.");
    switch (result) {
    case AddResult::kListFull: return text;
    default: return {};
    }
}

}  // namespace qn

