/*
 * Finds where each item of an XML document ends while the document arrives in chunks, and fails
 * once an item grows past maxItemBytes_. Items are tags, comments, instructions, CDATA sections,
 * declarations with their internal subsets, and the character data outside the root element; text
 * inside the root is not measured. Add first buffers two bytes to choose a byte or UTF-16 reading,
 * projects UTF-16 to one byte per unit, and hands each chunk to Scan. ScanStep dispatches on
 * state_, which together with position_, last_, quote_, closers_ and depth_ lets a construct cut
 * by a chunk boundary go on in the next call.
 */
#include "words/documents/xml_body_words.h"

#include <array>
#include <cstring>

namespace qn {

namespace {

// The bytes that end a stretch of a tag: its end, and the quotes of an attribute value.
constexpr auto kTagStops = [] {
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

bool XmlItemBounds::EndItem(std::uint64_t end)
{
    // The unsigned difference of the two offsets is the item's length; e.g. with a limit of 1024,
    // an item from 100 to 1124 passes and one ending at 1125 fails.
    if (end - itemStart_ > maxItemBytes_) {
        failed_ = true;
    }
    // The characters after it are an item of their own outside the root element.
    inItem_ = depth_ == 0;
    itemStart_ = end;
    state_ = State::kText;
    return !failed_;
}

void XmlItemBounds::ResumeAt(std::uint64_t position, std::uint64_t itemStart, bool inItem, std::int64_t depth)
{
    // The encoding is taken as known, so Add skips detection and projection; the scan restarts as
    // character data at the given position.
    encoding_ = Encoding::kBytes;
    head_.clear();
    position_ = position;
    itemStart_ = itemStart;
    inItem_ = inItem;
    depth_ = depth;
    state_ = State::kText;
    inSubset_ = false;
    last_ = '\0';
}

bool XmlItemBounds::Add(std::string_view chunk)
{
    if (failed_) {
        return false;
    }
    if (encoding_ == Encoding::kUnknown) {
        head_.append(chunk);
        // One byte cannot choose an encoding, so it is kept until a second one arrives.
        if (head_.size() < 2) {
            return true;
        }
        const auto first = static_cast<unsigned char>(head_[0]);
        const auto second = static_cast<unsigned char>(head_[1]);
        // A byte order mark, or a '<' with a zero byte after or before it, marks UTF-16; e.g. 3C
        // 00 is '<' in little endian.
        if ((first == 0xFF && second == 0xFE) || (first == '<' && second == 0)) {
            encoding_ = Encoding::kUtf16LittleEndian;
        } else if ((first == 0xFE && second == 0xFF) || (first == 0 && second == '<')) {
            encoding_ = Encoding::kUtf16BigEndian;
        } else {
            encoding_ = Encoding::kBytes;
        }
        if (encoding_ != Encoding::kBytes) {
            maxItemBytes_ /= 2;  // from here on the limit counts units
        }
        // head_ is moved out and cleared, so it holds nothing after detection; with encoding_ now
        // set, the recursive call takes the byte or UTF-16 path and never comes back to this
        // branch.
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
        if (!hasOddByte_) {
            oddByte_ = byte;
            hasOddByte_ = true;
            continue;
        }
        const unsigned low = static_cast<unsigned char>(little ? oddByte_ : byte);
        const unsigned high = static_cast<unsigned char>(little ? byte : oddByte_);
        // Each unit becomes one byte, so offsets and the limit count units. ASCII stays as it is,
        // and any other unit becomes 'x', at which no state stops; e.g. little endian 41 00 gives
        // 'A' and 3B 04 gives 'x'.
        projected_ += high == 0 && low < 0x80 ? static_cast<char>(low) : 'x';
        hasOddByte_ = false;
    }
    return Scan(projected_);
}

// The steps of what most of a document is (character data, tags and their values) are
// inlined into the scan's loop: as calls they made the scan about 40% slower.
bool XmlItemBounds::Scan(std::string_view chunk)
{
    const Span span {chunk.data(), chunk.data() + chunk.size()};
    const char* p = span.begin;
    while (p < span.end) {
        p = ScanStep(span, p);
        if (p == nullptr) {
            return false;
        }
    }
    last_ = chunk.empty() ? last_ : chunk.back();
    // Advanced only after the loop, because OffsetOf adds the distance within the chunk to the
    // position where the chunk starts.
    position_ += chunk.size();
    // Catches an item still open at the chunk's end, e.g. a comment whose '>' has not arrived yet.
    if (inItem_ && position_ - itemStart_ > maxItemBytes_) {
        failed_ = true;
    }
    return !failed_;
}

[[gnu::always_inline]] inline std::uint64_t XmlItemBounds::OffsetOf(const Span& span, const char* at) const
{
    return position_ + static_cast<std::uint64_t>(at - span.begin);
}

[[gnu::always_inline]] inline char XmlItemBounds::ByteBefore(const Span& span, const char* at) const
{
    return at > span.begin ? at[-1] : last_;
}

[[gnu::always_inline]] inline const char* XmlItemBounds::ScanStep(const Span& span, const char* p)
{
    switch (state_) {
        case State::kText: return ScanText(span, p);
        case State::kOpen: return ScanOpen(p);
        case State::kBang: return ScanBang(p);
        case State::kBangDash: return ScanBangDash(p);
        case State::kTag: return ScanTag(span, p);
        case State::kQuoted: return ScanQuoted(span, p);
        case State::kComment:
        case State::kInstruction:
        case State::kCdata: return ScanToCloser(span, p);
        case State::kDeclaration: return ScanDeclaration(span, p);
        case State::kSubset: return ScanSubset(p);
    }
    return span.end;
}

[[gnu::always_inline]] inline const char* XmlItemBounds::ScanText(const Span& span, const char* p)
{
    // In markup after markup the next "<" is mostly the very next byte.
    const auto* open =
        *p == '<' ? p : static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(span.end - p)));
    if (open == nullptr) {
        return span.end;
    }
    // Text before the '<' is measured only outside the root, where inItem_ is set.
    if (inItem_ && OffsetOf(span, open) - itemStart_ > maxItemBytes_) {
        failed_ = true;
        return nullptr;
    }
    StartItem(OffsetOf(span, open));
    p = open + 1;
    // A tag, the most common markup, goes straight on.
    if (p < span.end && *p != '!' && *p != '?') {
        endTag_ = *p == '/';
        state_ = State::kTag;
    } else {
        state_ = State::kOpen;
    }
    return p;
}

const char* XmlItemBounds::ScanOpen(const char* p)
{
    // The first byte after "<" says what the markup is.
    if (*p == '!') {
        state_ = State::kBang;
    } else if (*p == '?') {
        state_ = State::kInstruction;
        closers_ = 0;
    } else if (inSubset_) {
        state_ = State::kSubset;  // no tags in a subset: expat refuses it
        return p;
    } else {
        endTag_ = *p == '/';
        state_ = State::kTag;
        return p;  // the byte is part of the tag's name
    }
    return p + 1;
}

const char* XmlItemBounds::ScanBang(const char* p)
{
    // '<!-' may start a comment; '<![' outside a subset is taken as a CDATA section without the
    // rest of its opening being read.
    if (*p == '-') {
        state_ = State::kBangDash;
    } else if (*p == '[' && !inSubset_) {
        state_ = State::kCdata;
        closers_ = 0;
    } else {
        // Anything else, e.g. '<!DOCTYPE', is a declaration. The byte is returned unread, so the
        // next state reads it.
        state_ = inSubset_ ? State::kSubset : State::kDeclaration;
        return p;
    }
    return p + 1;
}

const char* XmlItemBounds::ScanBangDash(const char* p)
{
    if (*p == '-') {
        state_ = State::kComment;
        closers_ = 0;
        return p + 1;
    }
    state_ = inSubset_ ? State::kSubset : State::kDeclaration;
    return p;
}

[[gnu::always_inline]] inline const char* XmlItemBounds::ScanTag(const Span& span, const char* p)
{
    // Most bytes of a body are tags: their stops are looked up in a table.
    while (p < span.end && !kTagStops[static_cast<unsigned char>(*p)]) {
        ++p;
    }
    if (p == span.end) {
        return p;
    }
    // A quote starts an attribute value, whose bytes, '>' included, are skipped up to the same
    // quote.
    if (*p != '>') {
        quote_ = *p++;
        afterQuote_ = State::kTag;
        state_ = State::kQuoted;
        return p;
    }
    if (endTag_) {
        depth_ = depth_ > 0 ? depth_ - 1 : 0;
    } else if (ByteBefore(span, p) != '/') {
        ++depth_;
    }
    ++p;
    return EndItem(OffsetOf(span, p)) ? p : nullptr;
}

[[gnu::always_inline]] inline const char* XmlItemBounds::ScanQuoted(const Span& span, const char* p)
{
    const auto* close = static_cast<const char*>(std::memchr(p, quote_, static_cast<std::size_t>(span.end - p)));
    if (close == nullptr) {
        return span.end;
    }
    state_ = afterQuote_;
    return close + 1;
}

const char* XmlItemBounds::ScanToCloser(const Span& span, const char* p)
{
    // "-->", "?>" and "]]>": the closers counted, then ">".
    const char closer = state_ == State::kComment ? '-' : state_ == State::kInstruction ? '?' : ']';
    // '-->' and ']]>' need two closers and '?>' needs one. Any other byte resets the count, which
    // carries across chunks; e.g. in '<!-- a->' the count at '>' is 1, so the comment goes on.
    const int needed = state_ == State::kInstruction ? 1 : 2;
    while (p < span.end && *p != '>') {
        closers_ = *p == closer ? closers_ + 1 : 0;
        ++p;
    }
    if (p == span.end) {
        return p;
    }
    const bool closed = closers_ >= needed;
    closers_ = 0;
    ++p;
    if (!closed) {
        return p;
    }
    // A comment or instruction inside a subset ends no item, because the whole declaration is one
    // item.
    if (inSubset_) {
        state_ = State::kSubset;
        return p;
    }
    return EndItem(OffsetOf(span, p)) ? p : nullptr;
}

const char* XmlItemBounds::ScanDeclaration(const Span& span, const char* p)
{
    if (*p == '"' || *p == '\'') {
        quote_ = *p;
        afterQuote_ = State::kDeclaration;
        state_ = State::kQuoted;
    } else if (*p == '[') {
        inSubset_ = true;
        state_ = State::kSubset;
    } else if (*p == '>') {
        ++p;
        return EndItem(OffsetOf(span, p)) ? p : nullptr;
    }
    return p + 1;
}

const char* XmlItemBounds::ScanSubset(const char* p)
{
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
    return p + 1;
}

}  // namespace qn
