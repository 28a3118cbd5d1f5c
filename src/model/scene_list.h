#pragma once

#include "model/description.h"
#include "model/fixed_string.h"
#include "model/record_chain.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace qn {

// Indexes into SceneRecord::focus.
enum SceneFocus : std::uint8_t { kFocusAction, kFocusDialog, kFocusDescription, kFocusFun, kFocusStoryteling };

// What a person edits of a scene: everything but the chapter it belongs to and its
// place there. Copies and compares freely.
struct SceneFields {
    FixedString<64> name;
    Description description;
    std::uint16_t povCharacter = 0;  // position in the character list; 0 = none
    std::uint16_t importance = 0;    // 0 "Plot", 1 "Subplot", 2 "Other"
    std::uint16_t location = 0;      // position in the location list; 0 = none
    std::array<bool, 5> focus{};     // indexed by SceneFocus

    bool operator==(const SceneFields&) const = default;
};

struct SceneRecord : SceneFields {
    using Fields = SceneFields;

    std::uint16_t chapterId = 0;  // id of the chapter the scene belongs to
    std::uint16_t order = 0;      // 1-based place among its chapter's scenes

    std::unique_ptr<SceneRecord> next;
    SceneRecord* prev = nullptr;
};

// The scenes of all chapters of a work, in the order they were added. A chapter shows its
// scenes by `order`; keeping the orders 1 … sceneCount and the chapter's sceneCount in
// step is the caller's task, with OrderUp, OrderDown and CloseGap. The list holds at most
// 255 scenes, which also keeps every chapter's 8-bit scene count exact.
class cScene : public RecordChain<SceneRecord, std::uint16_t> {
public:
    // Appends a copy of the scene at `position` as the last scene of its chapter. The
    // chapter's sceneCount is the caller's to raise.
    [[nodiscard]] AddResult Duplicate(int position);

    // chapterId of the scene at `position`; 0 outside 1 … count().
    std::uint16_t ChapterOf(int position) const;
    // Number of scenes of the chapter with that ID.
    std::uint8_t CountInChapter(std::uint16_t chapterId) const;
    // Position of the first scene of that chapter with that order; 0 when there is none.
    int PositionOf(std::uint16_t chapterId, std::uint16_t order) const;

    // Move the scene with `order` one place earlier / later within its chapter by
    // exchanging orders with its neighbour; the list order stays. Nothing happens when
    // either scene is missing.
    void OrderUp(std::uint16_t chapterId, std::uint16_t order);
    void OrderDown(std::uint16_t chapterId, std::uint16_t order);
    // Called before the scene with `removedOrder` is deleted, while all `sceneCount`
    // scenes of the chapter are still there: the scenes after it move one place down,
    // so that after the delete the orders are 1 … sceneCount − 1 again.
    void CloseGap(std::uint16_t chapterId, std::uint16_t sceneCount, std::uint16_t removedOrder);

    // The message for the person when Add or Duplicate refused; empty for kAdded.
    static std::string_view RefusalText(AddResult result);

private:
    // Gives the scenes of `chapterId` with orders `lower` and `lower` + 1 each other's order.
    void SwapOrders(std::uint16_t chapterId, std::uint16_t lower);
};

}  // namespace qn
