#include "words/documents/xml_quick_scanner.h"

#include "platform/utf8.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qn {

namespace {

// An item the chunks cut is carried over to the next chunk; one larger than this is
// left to expat, which reads items of any size.
constexpr std::size_t kMaxCarry = 64 * 1024;
constexpr std::size_t kMaxDeclaration = 512;
constexpr std::size_t kMaxAttributes = 32;
// The most bytes the open elements' names may take here (each is copied once more when
// expat takes over); deeper or longer is left to expat.
constexpr std::size_t kMaxOpenNames = 64 * 1024;

using Table = std::array<bool, 256>;

constexpr Table kNameStart = [] {
    Table t {};
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = true;
    t['_'] = t[':'] = true;
    return t;
}();

constexpr Table kNameChar = [] {
    Table t = kNameStart;
    for (int c = '0'; c <= '9'; ++c) t[c] = true;
    t['.'] = t['-'] = true;
    return t;
}();

// Character data taken as it is: printable ASCII but "<", "&" and "]" (which may begin
// "]]>"), and tab and line feed.
constexpr Table kTextPlain = [] {
    Table t {};
    for (int c = 0x20; c < 0x7F; ++c) t[c] = true;
    t['<'] = t['&'] = t[']'] = false;
    t['\t'] = t['\n'] = true;
    return t;
}();

// An attribute value's bytes taken as they are: printable ASCII but "<", "&" and quotes.
constexpr Table kValuePlain = [] {
    Table t {};
    for (int c = 0x20; c < 0x7F; ++c) t[c] = true;
    t['<'] = t['&'] = t['"'] = t['\''] = false;
    return t;
}();

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

unsigned char Byte(const char* p)
{
    return static_cast<unsigned char>(*p);
}

// A character XML allows.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The pseudo-attributes of an XML declaration between "<?xml" and "?>", in the order
// XML wants them: version 1.0, then an encoding of UTF-8 and a standalone of yes or no,
// each optional.
bool PlainDeclaration(std::string_view inside)
{
    std::size_t at = 0;
    int next = 0;  // 0 version, 1 encoding, 2 standalone
    for (;;) {
        const std::size_t start = at;
        while (at < inside.size() && IsSpace(inside[at])) ++at;
        if (at == inside.size()) return next > 0;
        if (at == start) return false;
        const std::size_t nameStart = at;
        while (at < inside.size() && kNameChar[static_cast<unsigned char>(inside[at])]) ++at;
        const std::string_view name = inside.substr(nameStart, at - nameStart);
        while (at < inside.size() && IsSpace(inside[at])) ++at;
        if (at == inside.size() || inside[at] != '=') return false;
        ++at;
        while (at < inside.size() && IsSpace(inside[at])) ++at;
        if (at == inside.size() || (inside[at] != '"' && inside[at] != '\'')) return false;
        const char quote = inside[at++];
        const std::size_t close = inside.find(quote, at);
        if (close == std::string_view::npos) return false;
        std::string value(inside.substr(at, close - at));
        at = close + 1;
        if (name == "version" && next == 0) {
            if (value != "1.0") return false;
            next = 1;
        } else if (name == "encoding" && next == 1) {
            std::transform(value.begin(), value.end(), value.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
            if (value != "utf-8") return false;
            next = 2;
        } else if (name == "standalone" && next >= 1 && next <= 2) {
            if (value != "yes" && value != "no") return false;
            next = 3;
        } else {
            return false;
        }
    }
}

}  // namespace

bool XmlQuickScanner::Add(std::string_view chunk)
{
    if (handedOff_) return false;
    std::size_t from = 0;  // where the chunk's unread bytes begin
    if (!carry_.empty()) {
        // The carried item is finished with the chunk's first bytes, taken a few at a time.
        std::size_t taken = 0;
        for (;;) {
            const std::size_t more = std::min(chunk.size() - taken, std::max<std::size_t>(256, carry_.size()));
            carry_.append(chunk.data() + taken, more);
            taken += more;
            const Scanned scanned = Scan(carry_.data(), carry_.data() + carry_.size());
            read_ += scanned.consumed;
            if (scanned.handOff) {
                StartHandOff(read_, taken, carry_.substr(scanned.consumed));
                return false;
            }
            if (Stopped()) return true;
            const std::size_t left = carry_.size() - scanned.consumed;
            if (left <= taken) {
                from = taken - left;  // read on in the chunk itself
                carry_.clear();
                break;
            }
            carry_.erase(0, scanned.consumed);
            if (taken == chunk.size()) return true;
            if (carry_.size() > kMaxCarry) {
                StartHandOff(read_, taken, std::move(carry_));
                return false;
            }
        }
    }
    const Scanned scanned = Scan(chunk.data() + from, chunk.data() + chunk.size());
    read_ += scanned.consumed;
    const std::size_t unread = from + scanned.consumed;
    if (scanned.handOff || (!Stopped() && chunk.size() - unread > kMaxCarry)) {
        StartHandOff(read_, unread, {});
        return false;
    }
    if (!Stopped()) carry_.assign(chunk.substr(unread));
    return true;
}

bool XmlQuickScanner::Finish()
{
    if (handedOff_) return false;
    if (phase_ == Phase::kEpilog && carry_.empty()) return true;
    // Unfinished: expat says how.
    StartHandOff(read_, 0, std::move(carry_));
    return false;
}

void XmlQuickScanner::StartHandOff(std::uint64_t at, std::size_t restOffset, std::string pending)
{
    handedOff_ = true;
    HandOff& off = handOff_;
    off.restOffset = restOffset;
    off.pending = std::move(pending);
    off.lineOffset = line_ - 1;
    // Before the declaration was read expat reads the document from its first byte, and
    // the item bounds measure it from there.
    if (phase_ == Phase::kDeclaration) return;
    off.fromStart = false;
    off.position = at;
    off.inItem = phase_ != Phase::kContent;
    off.itemStart = off.inItem ? itemStart_ : at;
    off.depth = static_cast<std::int64_t>(nameStarts_.size());
    off.prefix = declaration_;
    if (phase_ == Phase::kContent) {
        // The open elements by name: expat needs no more to match their end tags.
        for (std::size_t i = 0; i < nameStarts_.size(); ++i) {
            const std::size_t end = i + 1 < nameStarts_.size() ? nameStarts_[i + 1] : names_.size();
            off.prefix += '<';
            off.prefix.append(names_, nameStarts_[i], end - nameStarts_[i]);
            off.prefix += '>';
            ++off.starts;
        }
    } else if (phase_ == Phase::kEpilog) {
        off.prefix += "<x/>";  // a root element, ended
        off.starts = 1;
        off.ends = 1;
    }
}

XmlQuickScanner::Scanned XmlQuickScanner::Scan(const char* begin, const char* end)
{
    const char* p = begin;
    buffer_ = begin;
    bufferPosition_ = read_;
    const auto at = [&](const char* where) { return static_cast<std::size_t>(where - begin); };
    while (p < end && !Stopped()) {
        const char* next = nullptr;
        switch (phase_) {
            case Phase::kDeclaration: next = Declaration(p, end); break;
            case Phase::kProlog:
            case Phase::kEpilog:
                // The white space before or after the root element is an item.
                if (PositionOf(p) - itemStart_ > maxItemBytes_) return {at(p), true};
                if (*p == ' ' || *p == '\t') {
                    ++p;
                    continue;
                }
                if (*p == '\n') {
                    ++line_;
                    ++p;
                    continue;
                }
                if (phase_ == Phase::kEpilog || *p != '<') return {at(p), true};
                if (end - p < 2) return {at(p), false};
                if (p[1] == '!' || p[1] == '?' || p[1] == '/') return {at(p), true};
                next = StartTag(p, end);
                break;
            case Phase::kContent:
                if (*p != '<') {
                    next = Text(p, end);
                    break;
                }
                if (end - p < 2) return {at(p), false};
                if (p[1] == '/') {
                    next = EndTag(p, end);
                } else if (p[1] == '!' || p[1] == '?') {
                    return {at(p), true};
                } else {
                    next = StartTag(p, end);
                }
                break;
        }
        // An item larger than the limit, finished or not, is the item bounds' to refuse.
        if (next == nullptr) return {at(p), static_cast<std::uint64_t>(end - p) > maxItemBytes_};
        if (bail_) return {at(p), true};
        p = next;
    }
    if (phase_ != Phase::kContent && phase_ != Phase::kDeclaration && PositionOf(p) - itemStart_ > maxItemBytes_) {
        return {at(p), true};
    }
    return {at(p), false};
}

const char* XmlQuickScanner::Declaration(const char* p, const char* end)
{
    if (end - p < 6) return nullptr;
    if (std::memcmp(p, "<?xml", 5) != 0 || !IsSpace(p[5])) {
        bail_ = true;
        return p;
    }
    const std::string_view rest(p, static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - p, kMaxDeclaration)));
    const std::size_t close = rest.find("?>");
    if (close == std::string_view::npos) {
        if (rest.size() < kMaxDeclaration) return nullptr;
        bail_ = true;
        return p;
    }
    const std::string_view inside = rest.substr(5, close - 5);
    if (!PlainDeclaration(inside) || close + 2 > maxItemBytes_) {
        bail_ = true;
        return p;
    }
    line_ += static_cast<std::uint64_t>(std::count(inside.begin(), inside.end(), '\n'));
    // Kept for expat, as it says whether the document stands alone; on one line, so that
    // expat's line numbers after it need only the lines read here added.
    declaration_.assign(p, close + 2);
    std::replace(declaration_.begin(), declaration_.end(), '\n', ' ');
    phase_ = Phase::kProlog;
    itemStart_ = PositionOf(p + close + 2);
    return p + close + 2;
}

int XmlQuickScanner::Utf8Length(const unsigned char* p, const unsigned char* end)
{
    const unsigned c = p[0];
    const auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (c < 0xC2) return 0;  // a continuation byte, or the start of an overlong form
    if (c < 0xE0) {
        if (end - p < 2) return -1;
        return continuation(p[1]) ? 2 : 0;
    }
    if (c < 0xF0) {
        if (end - p < 3) return -1;
        if (!continuation(p[1]) || !continuation(p[2])) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0;                  // overlong
        if (c == 0xED && p[1] > 0x9F) return 0;                  // a surrogate
        if (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return 0;  // U+FFFE, U+FFFF
        return 3;
    }
    if (c < 0xF5) {
        if (end - p < 4) return -1;
        if (!continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0;  // overlong
        if (c == 0xF4 && p[1] > 0x8F) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

const char* XmlQuickScanner::Reference(const char* p, const char* end, std::string& out)
{
    // The longest reference read here is "&#x10FFFF;"; a longer one is expat's.
    constexpr std::ptrdiff_t kLongest = 11;
    const char* q = p + 1;
    while (q < end && *q != ';' && q - p < kLongest) ++q;
    if (q == end) return end - p < kLongest ? nullptr : p;
    if (*q != ';') return p;
    const std::string_view name(p + 1, static_cast<std::size_t>(q - p - 1));
    if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "amp") out += '&';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return p;
        char32_t value = 0;
        for (const char d : digits) {
            int digit;
            if (d >= '0' && d <= '9') digit = d - '0';
            else if (hex && d >= 'a' && d <= 'f') digit = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F') digit = d - 'A' + 10;
            else return p;
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);  // at most 8 digits: no overflow
        }
        if (!IsXmlChar(value)) return p;
        AppendUtf8(out, value);
    } else {
        return p;  // another entity: expat's to refuse
    }
    return q + 1;
}

void XmlQuickScanner::Tell(const char* begin, const char* end)
{
    if (end > begin && !Stopped()) handlers_.text(handlers_.user, begin, static_cast<int>(end - begin));
}

const char* XmlQuickScanner::Text(const char* p, const char* end)
{
    const char* const start = p;
    const char* run = p;  // the text not told yet
    // Stops before what cannot be read here: at the start, that is expat's; after text
    // was told, the next call starts there.
    const auto stop = [&](bool unfinished) -> const char* {
        Tell(run, p);
        if (p != start) return p;
        if (unfinished) return nullptr;
        bail_ = true;
        return p;
    };
    while (p < end) {
        const unsigned char c = Byte(p);
        if (kTextPlain[c]) {
            if (c == '\n') ++line_;
            ++p;
            continue;
        }
        if (c == '<') break;
        if (c >= 0x80) {
            const int length = Utf8Length(reinterpret_cast<const unsigned char*>(p),
                                          reinterpret_cast<const unsigned char*>(end));
            if (length <= 0) return stop(length < 0);
            p += length;
            continue;
        }
        if (c == ']') {
            if (end - p < 3) return stop(true);
            if (p[1] == ']' && p[2] == '>') return stop(false);
            ++p;
            continue;
        }
        if (c == '&') {
            Tell(run, p);
            run = p;
            decoded_.clear();
            const char* after = Reference(p, end, decoded_);
            if (after == nullptr || after == p) return stop(after == nullptr);
            Tell(decoded_.data(), decoded_.data() + decoded_.size());
            p = run = after;
            continue;
        }
        return stop(false);  // a carriage return or a control character
    }
    Tell(run, p);
    return p;
}

const char* XmlQuickScanner::StartTag(const char* p, const char* end)
{
    const auto bail = [&] {
        bail_ = true;
        return p;
    };
    const char* q = p + 1;
    if (!kNameStart[Byte(q)]) return bail();
    while (q < end && kNameChar[Byte(q)]) ++q;
    if (q == end) return nullptr;
    const std::size_t nameLength = static_cast<std::size_t>(q - p - 1);
    tag_.assign(p + 1, q);
    tag_ += '\0';
    tagParts_.clear();
    std::uint64_t lines = 0;
    const auto skipSpace = [&] {
        const char* before = q;
        while (q < end && IsSpace(*q)) {
            if (*q == '\n') ++lines;
            ++q;
        }
        return q != before;
    };
    bool empty = false;
    for (;;) {
        const bool spaced = skipSpace();
        if (q == end) return nullptr;
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (end - q < 2) return nullptr;
            if (q[1] != '>') return bail();
            q += 2;
            empty = true;
            break;
        }
        if (!spaced || !kNameStart[Byte(q)]) return bail();
        const char* name = q;
        while (q < end && kNameChar[Byte(q)]) ++q;
        if (q == end) return nullptr;
        const std::string_view attribute(name, static_cast<std::size_t>(q - name));
        // A name given twice is expat's to refuse.
        if (tagParts_.size() >= 2 * kMaxAttributes) return bail();
        for (std::size_t i = 0; i < tagParts_.size(); i += 2) {
            if (attribute == std::string_view(tag_.data() + tagParts_[i])) return bail();
        }
        skipSpace();
        if (q == end) return nullptr;
        if (*q != '=') return bail();
        ++q;
        skipSpace();
        if (q == end) return nullptr;
        if (*q != '"' && *q != '\'') return bail();
        const char quote = *q++;
        tagParts_.push_back(tag_.size());
        tag_.append(attribute);
        tag_ += '\0';
        tagParts_.push_back(tag_.size());
        // The value, normalised as expat does: tabs and line feeds become spaces.
        for (;;) {
            const char* plain = q;
            while (q < end && kValuePlain[Byte(q)]) ++q;
            tag_.append(plain, q);
            if (q == end) return nullptr;
            const char c = *q;
            if (c == quote) {
                ++q;
                break;
            }
            if (c == '"' || c == '\'') {
                tag_ += c;
                ++q;
            } else if (c == '\t' || c == '\n') {
                if (c == '\n') ++lines;
                tag_ += ' ';
                ++q;
            } else if (c == '&') {
                const char* after = Reference(q, end, tag_);
                if (after == nullptr) return nullptr;
                if (after == q) return bail();
                q = after;
            } else if (Byte(q) >= 0x80) {
                const int length = Utf8Length(reinterpret_cast<const unsigned char*>(q),
                                              reinterpret_cast<const unsigned char*>(end));
                if (length < 0) return nullptr;
                if (length == 0) return bail();
                tag_.append(q, static_cast<std::size_t>(length));
                q += length;
            } else {
                return bail();  // "<", a carriage return or a control character
            }
        }
        tag_ += '\0';
    }
    // A tag larger than the limit is the item bounds' to refuse.
    if (static_cast<std::uint64_t>(q - p) > maxItemBytes_) return bail();
    if (!empty && names_.size() + nameLength > kMaxOpenNames) return bail();
    line_ += lines;
    attributes_.clear();
    for (const std::size_t part : tagParts_) attributes_.push_back(tag_.data() + part);
    attributes_.push_back(nullptr);
    if (phase_ == Phase::kProlog) {
        phase_ = empty ? Phase::kEpilog : Phase::kContent;
        itemStart_ = PositionOf(q);
    }
    if (!empty) {
        nameStarts_.push_back(names_.size());
        names_.append(tag_.data(), nameLength);
    }
    handlers_.start(handlers_.user, tag_.data(), attributes_.data());
    if (empty && !Stopped()) handlers_.end(handlers_.user, tag_.data());
    return q;
}

const char* XmlQuickScanner::EndTag(const char* p, const char* end)
{
    const char* q = p + 2;
    if (q == end) return nullptr;
    if (!kNameStart[Byte(q)]) {
        bail_ = true;
        return p;
    }
    while (q < end && kNameChar[Byte(q)]) ++q;
    if (q == end) return nullptr;
    const std::string_view name(p + 2, static_cast<std::size_t>(q - p - 2));
    std::uint64_t lines = 0;
    while (q < end && IsSpace(*q)) {
        if (*q == '\n') ++lines;
        ++q;
    }
    if (q == end) return nullptr;
    // Not the open element's end, or larger than the limit: expat's or the item bounds'
    // to refuse.
    if (*q != '>' || nameStarts_.empty() || std::string_view(names_).substr(nameStarts_.back()) != name ||
        static_cast<std::uint64_t>(q + 1 - p) > maxItemBytes_) {
        bail_ = true;
        return p;
    }
    ++q;
    line_ += lines;
    tag_.assign(name);
    names_.resize(nameStarts_.back());
    nameStarts_.pop_back();
    if (nameStarts_.empty()) {
        phase_ = Phase::kEpilog;
        itemStart_ = PositionOf(q);
    }
    handlers_.end(handlers_.user, tag_.c_str());
    return q;
}

}  // namespace qn
