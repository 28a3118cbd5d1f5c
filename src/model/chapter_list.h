#pragma once

#include "model/description.h"
#include "model/fixed_string.h"
#include "model/record_chain.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace qn {

// What a chapter is, without its place in the list: copies freely.
struct ChapterFields {
    std::uint16_t id = 0;  // unique within the work, never reused; names the chapter folder
    FixedString<64> name;
    FixedString<64> shortDescription;
    std::uint8_t sceneCount = 0;
    std::uint16_t snapshotCount = 0;  // also the number of the latest snapshot
    Description description;

    bool operator==(const ChapterFields&) const = default;
};

struct ChapterRecord : ChapterFields {
    using Fields = ChapterFields;

    std::unique_ptr<ChapterRecord> next;
    ChapterRecord* prev = nullptr;
};

// The chapters of a work, in the order the person gave them.
class cChapter : public RecordChain<ChapterRecord, std::uint16_t> {
public:
    // Appends `record`. With `newId` the record gets the next unused ID; without it keeps
    // its own (the work file reader). Refused when the list is full or, with `newId`,
    // when every ID has been given out: IDs name chapter folders and must never repeat.
    [[nodiscard]] AddResult Add(std::unique_ptr<ChapterRecord> record, bool newId);
    // Appends a copy of the chapter at `position` with a new ID, no scenes and one snapshot.
    [[nodiscard]] AddResult Duplicate(int position);

    // Position of the first chapter with that ID; 0 when there is none.
    int PositionOfId(std::uint16_t id) const;
    // ID of the chapter at `position`; 0 outside 1 … count().
    std::uint16_t IdAt(int position) const;
    std::uint16_t LastId() const { return lastId_; }
    // The reader restores the last ID given out, as stored with the work.
    void SetLastId(std::uint16_t lastId) { lastId_ = lastId; }

    // Exchange the chapter with its predecessor / successor; nothing happens unless both exist.
    void MoveUp(int position);
    void MoveDown(int position);

    // Raise / lower the chapter's snapshotCount by one; false (and nothing changed) when
    // there is no such chapter or the count would leave its 16-bit range.
    bool SnapshotUp(int position);
    bool SnapshotDown(int position);

    // The message for the person when Add or Duplicate refused; empty for kAdded.
    static std::string_view RefusalText(AddResult result);

private:
    std::uint16_t lastId_ = 0;
};

}  // namespace qn
