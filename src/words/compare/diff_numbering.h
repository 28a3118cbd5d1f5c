#pragma once

// The numbers the word diff compares instead of bytes: each distinct piece of the two
// texts, and each distinct paragraph, gets a dense number, from hashes read a word at a
// time. Only the word diff includes it; its functions are inline for its loops.

#include "words/compare/word_diff.h"
#include "words/documents/word_rule.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace qn::diff_numbers {

// A quick hash of a short run of bytes, eight at a time and the rest in one or two reads:
// the pieces of a text are a few letters long, where a hash of one byte at a time or the
// library's spends more on the loop than on the bytes.
inline std::uint64_t QuickHash(std::string_view bytes)
{
    const auto load = [](const char* at, auto bits) {
        decltype(bits) value;
        std::memcpy(&value, at, sizeof value);
        return static_cast<std::uint64_t>(value);
    };
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ bytes.size();
    const char* at = bytes.data();
    const std::size_t size = bytes.size();
    // The last eight, four or fewer bytes are read overlapping those before them, or, of
    // fewer than four, as the first, middle and last; with the size that tells them apart.
    std::uint64_t last = 0;
    if (size >= 8) {
        for (std::size_t done = 0; done + 8 < size; done += 8) {
            hash = (hash ^ load(at + done, std::uint64_t())) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        last = load(at + size - 8, std::uint64_t());
    } else if (size >= 4) {
        last = load(at, std::uint32_t()) | load(at + size - 4, std::uint32_t()) << 32;
    } else if (size > 0) {
        last = static_cast<std::uint64_t>(static_cast<unsigned char>(at[0])) << 16 |
               static_cast<std::uint64_t>(static_cast<unsigned char>(at[size / 2])) << 8 |
               static_cast<unsigned char>(at[size - 1]);
    }
    hash = (hash ^ last) * 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 32);
}

// Whether `a` and `b`, of `size` bytes each, are the same bytes: compared as QuickHash
// reads them, so that the short ones take no call.
inline bool SameBytes(const char* a, const char* b, std::size_t size)
{
    if (size > 8) return std::memcmp(a, b, size) == 0;
    if (size >= 4) {
        std::uint32_t a1, a2, b1, b2;
        std::memcpy(&a1, a, 4);
        std::memcpy(&b1, b, 4);
        std::memcpy(&a2, a + size - 4, 4);
        std::memcpy(&b2, b + size - 4, 4);
        return a1 == b1 && a2 == b2;
    }
    for (std::size_t i = 0; i < size; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Gives each distinct run of bytes with its emphasis a number, from 0 in the order they
// first come, so that tables by number are dense. A table of open addressing, at most
// half full, whose slots hold a number and half its hash; each number's bytes, with the
// hash, are kept in its order. With `copies` the bytes of each are copied together, where
// looking them up touches little memory; else the views point into bytes that outlive it.
class Numbering {
public:
    explicit Numbering(bool copies) : copies_(copies), slots_(1024, 0) {}

    int Of(std::string_view bytes, std::uint8_t emphasis)
    {
        const std::uint64_t hash = QuickHash(bytes) + emphasis * 0x9E3779B97F4A7C15ull;
        const std::uint64_t tag = hash >> 32 << 32;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0) return Add(bytes, emphasis, hash, at);
            if ((slot & ~0xFFFFFFFFull) == tag) {
                const Key& key = keys_[(slot & 0xFFFFFFFFu) - 1];
                if (key.size == bytes.size() && key.emphasis == emphasis &&
                    SameBytes(key.bytes, bytes.data(), bytes.size()))
                    return static_cast<int>((slot & 0xFFFFFFFFu) - 1);
            }
        }
    }
    // Every number given so far is below this.
    int Bound() const { return static_cast<int>(keys_.size()); }

private:
    struct Key {
        const char* bytes;
        std::size_t size;
        std::uint8_t emphasis;
        std::uint64_t hash;
    };

    // Gives `bytes` the next number, in free slot `at`.
    int Add(std::string_view bytes, std::uint8_t emphasis, std::uint64_t hash, std::size_t at)
    {
        const char* kept = bytes.data();
        if (copies_ && !bytes.empty()) {
            if (blockLeft_ < bytes.size()) {
                const std::size_t size = std::max<std::size_t>(kBlockBytes, bytes.size());
                blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
                free_ = blocks_.back().get();
                blockLeft_ = size;
            }
            std::memcpy(free_, bytes.data(), bytes.size());
            kept = free_;
            free_ += bytes.size();
            blockLeft_ -= bytes.size();
        }
        keys_.push_back({kept, bytes.size(), emphasis, hash});
        slots_[at] = (hash >> 32 << 32) | keys_.size();
        if (2 * keys_.size() > slots_.size()) Grow();
        return static_cast<int>(keys_.size() - 1);
    }

    void Grow()
    {
        slots_.assign(2 * slots_.size(), 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t number = 0; number < keys_.size(); ++number) {
            std::size_t at = keys_[number].hash & mask;
            while (slots_[at] != 0) at = (at + 1) & mask;
            slots_[at] = (keys_[number].hash >> 32 << 32) | (number + 1);
        }
    }

    static constexpr std::size_t kBlockBytes = 64 * 1024;
    bool copies_;
    std::vector<std::uint64_t> slots_;  // half the hash, and a number + 1; 0 for none
    std::vector<Key> keys_;
    std::vector<std::unique_ptr<char[]>> blocks_;  // the bytes copied
    char* free_ = nullptr;                         // where the last block's free bytes begin
    std::size_t blockLeft_ = 0;                    // and how many there are
};

// What a piece adds to a paragraph's hash: its bytes, its size and its emphasis. A piece
// of at most eight bytes, as most are, is its bytes as one number, read in one load from
// the characters around it where `room` tells that they go on that far.
inline std::uint64_t PieceValue(const DiffText& text, const DiffWord& word, bool room)
{
    static constexpr std::uint64_t kMasks[9] = {0,
                                                0xFFull,
                                                0xFFFFull,
                                                0xFFFFFFull,
                                                0xFFFFFFFFull,
                                                0xFFFFFFFFFFull,
                                                0xFFFFFFFFFFFFull,
                                                0xFFFFFFFFFFFFFFull,
                                                ~0ull};
    std::uint64_t value = 0;
    const char* bytes = text.characters.data() + word.start;
    if (word.size > 8) {
        value = QuickHash({bytes, word.size});
    } else if (room) {
        std::memcpy(&value, bytes, 8);
        value &= kMasks[word.size];
    } else {
        std::memcpy(&value, bytes, word.size);
    }
    return value + (static_cast<std::uint64_t>(word.size) << 3 | word.emphasis);
}

// A hash of a paragraph's pieces, which are what makes two paragraphs alike: their
// characters and emphasis, not the white space between them.
inline std::uint64_t ParagraphHash(const DiffText& text, std::span<const DiffWord> words)
{
    std::uint64_t hash = 0xC2B2AE3D27D4EB4Full ^ words.size();
    // Where eight bytes can be read from the last piece's start they can from every one's.
    const bool room = words.empty() || words.back().start + std::size_t{8} <= text.characters.size();
    for (const DiffWord& word : words) {
        hash = (hash ^ PieceValue(text, word, room)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
    }
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 32);
}

// Gives each distinct paragraph of two texts a number, from 0 in the order they first
// come: paragraphs with the same pieces alike, so that whole paragraphs are compared as
// numbers without numbering their words first. A table of open addressing, at most half
// full, whose slots hold a number and half its hash.
class ParagraphNumbering {
public:
    ParagraphNumbering() : slots_(1024, 0) {}

    int Of(const DiffText& text, std::size_t index)
    {
        const std::span<const DiffWord> words = text.Paragraph(index);
        const std::uint64_t hash = ParagraphHash(text, words);
        const std::uint64_t tag = hash >> 32 << 32;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0) {
                keys_.push_back({&text, words, hash});
                slots_[at] = tag | keys_.size();
                if (2 * keys_.size() > slots_.size()) Grow();
                return static_cast<int>(keys_.size() - 1);
            }
            if ((slot & ~0xFFFFFFFFull) == tag) {
                const Key& key = keys_[(slot & 0xFFFFFFFFu) - 1];
                if (Same(*key.text, key.words, text, words)) return static_cast<int>((slot & 0xFFFFFFFFu) - 1);
            }
        }
    }
    // Every number given so far is below this.
    int Bound() const { return static_cast<int>(keys_.size()); }

private:
    struct Key {
        const DiffText* text;
        std::span<const DiffWord> words;
        std::uint64_t hash;
    };

    static bool Same(const DiffText& x, std::span<const DiffWord> xWords, const DiffText& y,
                     std::span<const DiffWord> yWords)
    {
        if (xWords.size() != yWords.size()) return false;
        for (std::size_t i = 0; i < xWords.size(); ++i) {
            const DiffWord& a = xWords[i];
            const DiffWord& b = yWords[i];
            if (a.size != b.size || a.emphasis != b.emphasis ||
                !SameBytes(x.characters.data() + a.start, y.characters.data() + b.start, a.size))
                return false;
        }
        return true;
    }

    void Grow()
    {
        slots_.assign(2 * slots_.size(), 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t number = 0; number < keys_.size(); ++number) {
            std::size_t at = keys_[number].hash & mask;
            while (slots_[at] != 0) at = (at + 1) & mask;
            slots_[at] = (keys_[number].hash >> 32 << 32) | (number + 1);
        }
    }

    std::vector<std::uint64_t> slots_;  // half the hash, and a number + 1; 0 for none
    std::vector<Key> keys_;
};

// How many words a piece is by the word rule (CountWords): as a piece has no white space
// or dash inside, one when it has a letter or digit, else none. Most begin with an ASCII
// letter or digit, which settles it at once.
inline std::int64_t PieceWords(std::string_view piece)
{
    static const std::array<bool, 256> letters = [] {
        std::array<bool, 256> table {};
        for (char32_t c = 0; c < 128; ++c) table[c] = WordCounter::IsLetterOrDigit(c);
        return table;
    }();
    if (!piece.empty() && letters[static_cast<unsigned char>(piece.front())]) return 1;
    return CountWords(piece);
}

}  // namespace qn::diff_numbers
