/*
 * Splits an XML stream, fed in chunks, into items and refuses any item longer than maxItemBytes_.
 * Each piece of markup (tag, comment, instruction, CDATA section, declaration with its internal
 * subset) is an item, and so is text between markup outside the root element; text inside the root
 * is not limited. Add settles the encoding from the first two bytes, then feeds Scan either the
 * bytes or one byte per UTF-16 unit. Scan is a resumable state machine whose state, depth, quote,
 * closer count and last byte outlive each chunk, so markup may be split anywhere.
 */
#include "words/xml_body_words.h"

#include <array>
#include <cstring>

namespace qn {

namespace {

// The bytes that end a stretch of a tag: its end, and the quotes of an attribute value.
constexpr auto kTagStops = [] {
    // Indexed by the byte as unsigned char, so the tag loop does one lookup per byte instead of
    // three comparisons.
    std::array<bool, 256> stops {};
    stops['>'] = stops['"'] = stops['\''] = true;
    return stops;
}();

}  // namespace

void XmlItemBounds::StartItem(std::uint64_t start)
{
    itemStart_ = start;
    inItem_ = true;
}

// The item runs from itemStart_ to `end`, just past its closing ">": with a limit of 100, an item
// from 40 to 141 is 101 long and fails.
bool XmlItemBounds::EndItem(std::uint64_t end)
{
    if (end - itemStart_ > maxItemBytes_) {
        failed_ = true;
    }
    // The characters after it are an item of their own outside the root element.
    inItem_ = depth_ == 0;
    itemStart_ = end;
    state_ = State::kText;
    return !failed_;
}

bool XmlItemBounds::Add(std::string_view chunk)
{
    if (failed_) {
        return false;
    }
    if (encoding_ == Encoding::kUnknown) {
        head_.append(chunk);
        if (head_.size() < 2) {
            return true;
        }
        const auto first = static_cast<unsigned char>(head_[0]);
        const auto second = static_cast<unsigned char>(head_[1]);
        // "FF FE" or "< 00" means little-endian and "FE FF" or "00 <" big-endian; anything else,
        // UTF-8 included, is scanned as plain bytes.
        if ((first == 0xFF && second == 0xFE) || (first == '<' && second == 0)) {
            encoding_ = Encoding::kUtf16LittleEndian;
        } else if ((first == 0xFE && second == 0xFF) || (first == 0 && second == '<')) {
            encoding_ = Encoding::kUtf16BigEndian;
        } else {
            encoding_ = Encoding::kBytes;
        }
        // An item of 500 units is 1000 bytes, so halving keeps the limit in bytes.
        if (encoding_ != Encoding::kBytes) {
            maxItemBytes_ /= 2;  // from here on the limit counts units
        }
        // The buffered bytes are replayed as an ordinary chunk now that the encoding is known;
        // head_ is cleared because a moved-from string's content is unspecified.
        const std::string head = std::move(head_);
        head_.clear();
        return Add(head);
    }
    if (encoding_ == Encoding::kBytes) {
        return Scan(chunk);
    }
    projected_.clear();
    projected_.reserve(chunk.size() / 2 + 1);
    const bool little = encoding_ == Encoding::kUtf16LittleEndian;
    for (const char byte : chunk) {
        // A chunk may end inside a unit: its first byte waits in oddByte_ for the next chunk.
        if (!hasOddByte_) {
            oddByte_ = byte;
            hasOddByte_ = true;
            continue;
        }
        const unsigned low = static_cast<unsigned char>(little ? oddByte_ : byte);
        const unsigned high = static_cast<unsigned char>(little ? byte : oddByte_);
        // Only ASCII units keep their character; any other unit, a byte-order mark or surrogate
        // half included, becomes "x", which stops nothing, so every unit still takes exactly one
        // position.
        projected_ += high == 0 && low < 0x80 ? static_cast<char>(low) : 'x';
        hasOddByte_ = false;
    }
    return Scan(projected_);
}

// Offsets are absolute in the stream (position_ plus the distance into `chunk`), so an item can
// start in one chunk and be measured in a later one.
bool XmlItemBounds::Scan(std::string_view chunk)
{
    const char* const begin = chunk.data();
    const char* const end = begin + chunk.size();
    const char* p = begin;
    // The byte before `at`, also when it came with the previous chunk.
    const auto before = [&](const char* at) { return at > begin ? at[-1] : last_; };
    const auto offset = [&](const char* at) { return position_ + static_cast<std::uint64_t>(at - begin); };
    while (p < end) {
        switch (state_) {
            case State::kText: {
                // In markup after markup the next "<" is mostly the very next byte.
                const auto* open = *p == '<' ? p
                                             : static_cast<const char*>(
                                                   std::memchr(p, '<', static_cast<std::size_t>(end - p)));
                if (open == nullptr) {
                    p = end;
                    break;
                }
                // Text before this "<" is an open item only outside the root element, and must fit
                // the limit before the markup starts a new item.
                if (inItem_ && offset(open) - itemStart_ > maxItemBytes_) {
                    failed_ = true;
                    return false;
                }
                StartItem(offset(open));
                p = open + 1;
                // A tag, the most common markup, goes straight on.
                if (p < end && *p != '!' && *p != '?') {
                    endTag_ = *p == '/';
                    state_ = State::kTag;
                } else {
                    // When "<" is the chunk's last byte, or is followed by "!" or "?", kOpen reads
                    // that next byte, possibly in the next chunk.
                    state_ = State::kOpen;
                }
                break;
            }
            case State::kOpen:
                // The first byte after "<" says what the markup is.
                if (*p == '!') {
                    state_ = State::kBang;
                } else if (*p == '?') {
                    state_ = State::kInstruction;
                    closers_ = 0;
                } else if (inSubset_) {
                    state_ = State::kSubset;  // no tags in a subset: expat refuses it
                    continue;
                } else {
                    endTag_ = *p == '/';
                    state_ = State::kTag;
                    continue;  // the byte is part of the tag's name
                }
                ++p;
                break;
            // In a subset only comments lead anywhere but back to kSubset; outside it "[" means
            // CDATA and other bytes a declaration such as DOCTYPE, rescanned through continue.
            case State::kBang:
                if (*p == '-') {
                    state_ = State::kBangDash;
                } else if (*p == '[' && !inSubset_) {
                    state_ = State::kCdata;
                    closers_ = 0;
                } else {
                    state_ = inSubset_ ? State::kSubset : State::kDeclaration;
                    continue;
                }
                ++p;
                break;
            case State::kBangDash:
                if (*p == '-') {
                    state_ = State::kComment;
                    closers_ = 0;
                    ++p;
                } else {
                    state_ = inSubset_ ? State::kSubset : State::kDeclaration;
                }
                break;
            case State::kTag:
                // Most bytes of a body are tags: their stops are looked up in a table.
                while (p < end && !kTagStops[static_cast<unsigned char>(*p)]) {
                    ++p;
                }
                if (p == end) {
                    break;
                }
                if (*p != '>') {
                    quote_ = *p++;
                    afterQuote_ = State::kTag;
                    state_ = State::kQuoted;
                    break;
                }
                // An end tag lowers the depth, never below zero; a ">" right after "/" closes an
                // empty element and leaves the depth alone, also when the "/" ended the previous
                // chunk. For "<r><a/></r>" the depth goes 1, 1, 0.
                if (endTag_) {
                    depth_ = depth_ > 0 ? depth_ - 1 : 0;
                } else if (before(p) != '/') {
                    ++depth_;
                }
                ++p;
                if (!EndItem(offset(p))) {
                    return false;
                }
                break;
            case State::kQuoted: {
                const auto* close =
                    static_cast<const char*>(std::memchr(p, quote_, static_cast<std::size_t>(end - p)));
                if (close == nullptr) {
                    p = end;
                    break;
                }
                p = close + 1;
                state_ = afterQuote_;
                break;
            }
            case State::kComment:
            case State::kInstruction:
            case State::kCdata: {
                // "-->", "?>" and "]]>": the closers counted, then ">".
                const char closer = state_ == State::kComment ? '-' : state_ == State::kInstruction ? '?' : ']';
                const int needed = state_ == State::kInstruction ? 1 : 2;
                // closers_ counts the closer bytes right before each ">", across chunks: "x-->"
                // has 2 and ends a comment, "x->" has 1 and its ">" is just content.
                while (p < end && *p != '>') {
                    closers_ = *p == closer ? closers_ + 1 : 0;
                    ++p;
                }
                if (p == end) {
                    break;
                }
                const bool closed = closers_ >= needed;
                closers_ = 0;
                ++p;
                if (!closed) {
                    break;
                }
                // Comments and instructions inside a subset belong to the declaration's item.
                if (inSubset_) {
                    state_ = State::kSubset;
                } else if (!EndItem(offset(p))) {
                    return false;
                }
                break;
            }
            case State::kDeclaration:
                if (*p == '"' || *p == '\'') {
                    quote_ = *p;
                    afterQuote_ = State::kDeclaration;
                    state_ = State::kQuoted;
                } else if (*p == '[') {
                    inSubset_ = true;
                    state_ = State::kSubset;
                } else if (*p == '>') {
                    ++p;
                    if (!EndItem(offset(p))) {
                        return false;
                    }
                    break;
                }
                ++p;
                break;
            case State::kSubset:
                // Markup declarations, comments and instructions until "]".
                if (*p == '"' || *p == '\'') {
                    quote_ = *p;
                    afterQuote_ = State::kSubset;
                    state_ = State::kQuoted;
                } else if (*p == ']') {
                    inSubset_ = false;
                    state_ = State::kDeclaration;
                } else if (*p == '<') {
                    state_ = State::kOpen;
                }
                ++p;
                break;
        }
    }
    last_ = chunk.empty() ? last_ : chunk.back();
    position_ += chunk.size();
    // An item still open at the chunk's end is checked as well, so markup or text whose end never
    // comes fails once a chunk carries it past the limit.
    if (inItem_ && position_ - itemStart_ > maxItemBytes_) {
        failed_ = true;
    }
    return !failed_;
}

}  // namespace qn
