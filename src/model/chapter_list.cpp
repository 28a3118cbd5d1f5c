/*
 * Chapter list operations on top of RecordChain: appending with IDs from a counter that only
 * grows, duplicating, finding by ID, swapping neighbours, and stepping a chapter's snapshot count.
 * lastId_ is the only state besides the chain. Duplicate goes through Add, so copies get fresh IDs
 * under the same limits.
 */
#include "model/chapter_list.h"

#include "platform/core_text.h"

#include <limits>

namespace qn {

AddResult cChapter::Add(std::unique_ptr<ChapterRecord> record, bool newId)
{
    // Fullness is checked before an ID is taken, so a refused add uses up no ID.
    if (IsFull()) return AddResult::kListFull;
    if (newId) {
        // At 65535 the increment would wrap to 0, the ID of a chapter not yet in the work, and
        // later IDs would repeat.
        if (lastId_ == std::numeric_limits<std::uint16_t>::max()) return AddResult::kIdsUsedUp;
        record->id = ++lastId_;
    }
    Append(std::move(record));
    return AddResult::kAdded;
}

AddResult cChapter::Duplicate(int position)
{
    const ChapterRecord* source = Item(position);
    if (source == nullptr) return AddResult::kNoRecord;
    auto copy = CopyOf(*source);
    // The copy starts with no scenes and snapshot 1, however many the original has.
    copy->sceneCount = 0;  // the scenes stay with the original
    copy->snapshotCount = 1;
    return Add(std::move(copy), true);
}

int cChapter::PositionOfId(std::uint16_t id) const
{
    // Positions count from 1; the walk returns the first match.
    int position = 1;
    for (const ChapterRecord* chapter = first(); chapter != nullptr; chapter = chapter->next.get(), ++position)
        if (chapter->id == id) return position;
    return 0;
}

std::uint16_t cChapter::IdAt(int position) const
{
    const ChapterRecord* chapter = Item(position);
    return chapter != nullptr ? chapter->id : 0;
}

void cChapter::MoveUp(int position)
{
    // Swapping the predecessor with its successor moves this chapter up: for example, position 3
    // of 5 exchanges the chapters at 2 and 3.
    if (position >= 2 && position <= count()) SwapWithNext(Item(position - 1));
}

void cChapter::MoveDown(int position)
{
    if (position >= 1 && position < count()) SwapWithNext(Item(position));
}

bool cChapter::SnapshotUp(int position)
{
    ChapterRecord* chapter = Item(position);
    if (chapter == nullptr || chapter->snapshotCount == std::numeric_limits<std::uint16_t>::max()) return false;
    ++chapter->snapshotCount;
    return true;
}

bool cChapter::SnapshotDown(int position)
{
    ChapterRecord* chapter = Item(position);
    if (chapter == nullptr || chapter->snapshotCount == 0) return false;
    --chapter->snapshotCount;
    return true;
}

// The texts are kept for the program's run: callers hold them as views. The translator is
// in place before the first one is asked for.
std::string_view cChapter::RefusalText(AddResult result)
{
    switch (result) {
    case AddResult::kListFull: {
        static const std::string text = CoreText("qn::Lists", "A work can hold at most 255 chapters.");
        return text;
    }
    case AddResult::kIdsUsedUp: {
        static const std::string text =
            CoreText("qn::Lists", "This work has given out all 65535 chapter numbers; no chapter can be added.");
        return text;
    }
    // kAdded, kNoRecord and any other result get an empty view.
    default: return {};
    }
}

}  // namespace qn
