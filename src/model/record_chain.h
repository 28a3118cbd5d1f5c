#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace qn {

// What came of adding a record to a list. Anything but kAdded means the list is as it
// was; the list's RefusalText gives the message for the person.
enum class AddResult : std::uint8_t {
    kAdded,
    kNoRecord,     // Duplicate of a position that holds no record
    kListFull,     // the list already holds kMaxRecords records
    kIdsUsedUp,    // chapters only: every 16-bit chapter ID has been given out
};

// The doubly linked chain of records behind the five entity lists. Each record owns its
// successor through `next` and knows its predecessor through `prev`; the chain owns the
// first record. Records are addressed by 1-based position; positions outside
// 1 … count() address nothing.
//
// A list holds at most kMaxRecords records: counts of characters, ideas and locations
// are 8 bits, and a work file stores at most 255 chapters and 255 scenes.
template <class Record, class Count>
class RecordChain {
public:
    static constexpr int kMaxRecords = 255;
    // A record's own fields, without its links: what copies and compares.
    using Fields = typename Record::Fields;

    RecordChain() = default;
    ~RecordChain() { DisposeAll(); }
    RecordChain(const RecordChain&) = delete;
    RecordChain& operator=(const RecordChain&) = delete;
    RecordChain(RecordChain&& other) noexcept { TakeFrom(other); }
    RecordChain& operator=(RecordChain&& other) noexcept
    {
        if (this != &other) {
            DisposeAll();
            TakeFrom(other);
        }
        return *this;
    }

    // A list read through a const reference gives const records: changing one takes a
    // writable list, which only the work's own operations hold.
    const Record* first() const { return first_.get(); }
    Record* first() { return first_.get(); }
    const Record* last() const { return last_; }
    Record* last() { return last_; }
    Count count() const { return count_; }
    bool IsFull() const { return count_ >= kMaxRecords; }

    // The record at `position`, or nullptr outside 1 … count().
    const Record* Item(int position) const
    {
        if (position < 1 || position > count_) return nullptr;
        const Record* record = first_.get();
        for (int i = 1; i < position; ++i) record = record->next.get();
        return record;
    }
    Record* Item(int position)
    {
        return const_cast<Record*>(std::as_const(*this).Item(position));
    }

    // Appends `record`; refused (kListFull) when the list holds kMaxRecords records.
    [[nodiscard]] AddResult Add(std::unique_ptr<Record> record)
    {
        if (IsFull()) return AddResult::kListFull;
        Append(std::move(record));
        return AddResult::kAdded;
    }
    // Appends a copy of the record at `position`; kNoRecord when there is none.
    [[nodiscard]] AddResult Duplicate(int position)
    {
        const Record* source = Item(position);
        if (source == nullptr) return AddResult::kNoRecord;
        return Add(CopyOf(*source));
    }

    // A new record with the fields of `source`, in no list.
    static std::unique_ptr<Record> CopyOf(const Fields& source)
    {
        auto copy = std::make_unique<Record>();
        static_cast<Fields&>(*copy) = source;
        return copy;
    }

    // Gives the record at `position` the fields of `fields`; its place in the list stays.
    // False, and nothing changed, outside 1 … count().
    bool Replace(int position, const Fields& fields)
    {
        Record* record = Item(position);
        if (record == nullptr) return false;
        static_cast<Fields&>(*record) = fields;
        return true;
    }

    // Removes and frees the record at `position`; nothing happens outside 1 … count().
    void Delete(int position)
    {
        Record* record = Item(position);
        if (record == nullptr) return;
        std::unique_ptr<Record>& owner = OwnerOf(record);
        std::unique_ptr<Record> doomed = std::move(owner);
        owner = std::move(doomed->next);
        if (owner) owner->prev = doomed->prev;
        else last_ = doomed->prev;
        --count_;
    }

    // Frees every record, from the last back to the first. Iterative, so a long chain
    // never recurses through the records' destructors.
    void DisposeAll()
    {
        while (last_ != nullptr) {
            Record* previous = last_->prev;
            if (previous != nullptr) previous->next.reset();
            else first_.reset();
            last_ = previous;
        }
        count_ = 0;
    }

protected:
    // Links `record` after the last one. The caller has checked IsFull.
    void Append(std::unique_ptr<Record> record)
    {
        Record* added = record.get();
        added->next.reset();
        added->prev = last_;
        if (last_ != nullptr) last_->next = std::move(record);
        else first_ = std::move(record);
        last_ = added;
        ++count_;
    }

    // Exchanges `record` with its successor, which must exist.
    void SwapWithNext(Record* record)
    {
        std::unique_ptr<Record>& owner = OwnerOf(record);
        std::unique_ptr<Record> a = std::move(owner);
        std::unique_ptr<Record> b = std::move(a->next);
        a->next = std::move(b->next);
        if (a->next) a->next->prev = a.get();
        else last_ = a.get();
        b->prev = a->prev;
        a->prev = b.get();
        b->next = std::move(a);
        owner = std::move(b);
    }

private:
    // The link that owns `record`: its predecessor's `next`, or the chain's first.
    std::unique_ptr<Record>& OwnerOf(Record* record)
    {
        return record->prev != nullptr ? record->prev->next : first_;
    }

    void TakeFrom(RecordChain& other)
    {
        first_ = std::move(other.first_);
        last_ = std::exchange(other.last_, nullptr);
        count_ = std::exchange(other.count_, Count{0});
    }

    std::unique_ptr<Record> first_;
    Record* last_ = nullptr;
    Count count_ = 0;
};

}  // namespace qn
