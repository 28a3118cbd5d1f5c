#include "words/search/text_search.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace qn {

namespace {

bool IsMark(char32_t c)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

bool IsWordCharacter(char32_t c)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK | U_GC_M_MASK)) != 0;
}

bool IsSpace(UChar32 c)
{
    return c == ' ' || c == '\t' || (c >= 0x80 && u_isUWhiteSpace(c));
}

// The longest a character grows: a canonical decomposition, then full case folding, then
// the decomposition of that, is a few characters in Unicode's data; this holds them.
constexpr int kGrowth = 32;

// The straight form typed on a keyboard of a typographic quote, apostrophe, hyphen,
// dash or ellipsis, which a word processor writes in its place; empty for any other.
std::u32string_view StraightForm(char32_t c)
{
    switch (c) {
        case 0x2018: case 0x2019: case 0x201A: case 0x201B:  // ‘ ’ ‚ ‛
        case 0x2039: case 0x203A:                            // ‹ ›
            return U"'";
        case 0x201C: case 0x201D: case 0x201E: case 0x201F:  // “ ” „ ‟
        case 0x00AB: case 0x00BB:                            // « »
            return U"\"";
        case 0x2010: case 0x2011: case 0x2012: case 0x2013:  // hyphens, figure and en dash
        case 0x2014: case 0x2015: case 0x2212:               // em dash, bar, minus
            return U"-";
        case 0x2026: return U"...";  // …
        default: return {};
    }
}

// The characters `c` is compared as, appended to `out`. A typographic form and its
// straight form are the same, whatever the options.
void AppendPrepared(char32_t c, const SearchOptions& options, std::u32string& out)
{
    if (c < 0x80) {
        out.push_back(options.matchCase || c < 'A' || c > 'Z' ? c : c + ('a' - 'A'));
        return;
    }
    if (const std::u32string_view straight = StraightForm(c); !straight.empty()) {
        out.append(straight);
        return;
    }
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&error);
    UChar source[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(source, length, static_cast<UChar32>(c));
    UChar decomposed[kGrowth];
    int32_t size = unorm2_normalize(nfd, source, length, decomposed, kGrowth, &error);
    if (!options.matchCase && U_SUCCESS(error)) {
        UChar folded[kGrowth];
        const int32_t foldedSize = u_strFoldCase(folded, kGrowth, decomposed, size, U_FOLD_CASE_DEFAULT, &error);
        if (U_SUCCESS(error)) size = unorm2_normalize(nfd, folded, foldedSize, decomposed, kGrowth, &error);
    }
    if (U_FAILURE(error)) {  // no such character in Unicode's data: compared as it is
        if (!(options.ignoreAccents && IsMark(c))) out.push_back(c);
        return;
    }
    for (int32_t i = 0; i < size;) {
        UChar32 unit = 0;
        U16_NEXT_UNSAFE(decomposed, i, unit);
        if (options.ignoreAccents && IsMark(static_cast<char32_t>(unit))) continue;
        out.push_back(static_cast<char32_t>(unit));
    }
}

// What PrepareEach hands its sink for white space that only lengthens the space before
// it. Past the last character of Unicode, so that no character of a text, U+0000 (a NUL
// byte) included, is ever taken for it.
constexpr char32_t kMoreSpace = 0x110000;

// Prepares `text` as it is compared, handing each prepared character to
// sink(character, begin, end) with the bytes of the text's own character it came from.
// White space is one space however long or whatever kind: the extra belongs to the space
// before it, whose `end` the sink is handed again (with kMoreSpace).
template <typename Sink>
void PrepareEach(std::string_view text, const SearchOptions& options, Sink&& sink)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::u32string characters;
    struct Remembered {
        char32_t character = 0;  // none: 0 is ASCII, never remembered
        std::u32string prepared;
    };
    constexpr std::size_t kRemembered = 64;
    std::array<Remembered, kRemembered> remembered;
    bool afterSpace = false;
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t begin = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;
        if (IsSpace(c)) {
            if (afterSpace) {
                sink(kMoreSpace, begin, i);
                continue;
            }
            c = ' ';
        }
        // A character outside ASCII is prepared once while it stays in the small table of
        // the ones seen last: Unicode's data is slow to ask, and a text repeats its letters.
        const char32_t* prepared = nullptr;
        std::size_t size = 0;
        if (c < 0x80) {
            characters.clear();
            AppendPrepared(static_cast<char32_t>(c), options, characters);
            prepared = characters.data();
            size = characters.size();
        } else {
            Remembered& entry = remembered[static_cast<std::uint32_t>(c) % kRemembered];
            if (entry.character != static_cast<char32_t>(c)) {
                characters.clear();
                AppendPrepared(static_cast<char32_t>(c), options, characters);
                entry.character = static_cast<char32_t>(c);
                entry.prepared = characters;
            }
            prepared = entry.prepared.data();
            size = entry.prepared.size();
        }
        for (std::size_t k = 0; k < size; ++k) sink(prepared[k], begin, i);
        if (size > 0) afterSpace = prepared[size - 1] == U' ';
    }
}

// A text as it is compared, each of its characters with the bytes of the text's own
// character it came from.
struct PreparedText {
    std::u32string characters;
    std::vector<std::uint32_t> begins;  // of the text's character, in bytes
    std::vector<std::uint32_t> ends;
};

PreparedText Prepare(std::string_view text, const SearchOptions& options)
{
    PreparedText prepared;
    prepared.characters.reserve(text.size());
    prepared.begins.reserve(text.size());
    prepared.ends.reserve(text.size());
    PrepareEach(text, options, [&](char32_t c, std::int32_t begin, std::int32_t end) {
        if (c == kMoreSpace) {
            prepared.ends.back() = static_cast<std::uint32_t>(end);
            return;
        }
        prepared.characters.push_back(c);
        prepared.begins.push_back(static_cast<std::uint32_t>(begin));
        prepared.ends.push_back(static_cast<std::uint32_t>(end));
    });
    return prepared;
}

void AppendUtf8(char32_t c, std::string& out)
{
    char bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
    out.append(bytes, static_cast<std::size_t>(length));
}

// The most of the text on either side of a hit that its context holds.
constexpr std::size_t kMostContextBytes = 120;

bool IsWhite(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

}  // namespace

TextSearch::TextSearch(std::string_view query, const SearchOptions& options)
    : options_(options), query_(Prepare(query, options).characters), fallback_(query_.size() + 1, 0)
{
    for (char32_t c : query_) AppendUtf8(c, preparedQuery_);
    for (std::size_t length = 2, matched = 0; length <= query_.size(); ++length) {
        while (matched > 0 && query_[length - 1] != query_[matched]) matched = fallback_[matched];
        if (query_[length - 1] == query_[matched]) ++matched;
        fallback_[length] = matched;
    }
}

void AppendPreparedForSearch(std::string_view text, const SearchOptions& options, std::string& out)
{
    // Writes into room made beforehand: plain ASCII, most of a text in most languages,
    // is one byte for one and needs no lookup in Unicode's data. Any other character is
    // prepared once per thread and remembered, as a text uses few of them again and again.
    constexpr std::size_t kMostRemembered = 1 << 16;
    thread_local std::unordered_map<std::uint32_t, std::string> remembered;
    const std::uint32_t kind = (options.matchCase ? 1u : 0u) << 21 | (options.ignoreAccents ? 1u : 0u) << 22;
    const bool fold = !options.matchCase;
    const std::size_t base = out.size();
    out.resize(base + text.size());
    char* write = out.data() + base;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    bool afterSpace = false;
    for (std::int32_t i = 0; i < length;) {
        const std::uint8_t byte = bytes[i];
        if (byte < 0x80) {
            ++i;
            if (byte == ' ' || byte == '\t') {
                if (!afterSpace) *write++ = ' ';
                afterSpace = true;
            } else {
                *write++ = static_cast<char>(fold && byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
                afterSpace = false;
            }
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;
        if (IsSpace(c)) {
            if (!afterSpace) *write++ = ' ';
            afterSpace = true;
            continue;
        }
        // A text of every character there is must not make the memory grow without end.
        if (remembered.size() >= kMostRemembered) remembered.clear();
        auto [known, fresh] = remembered.try_emplace(static_cast<std::uint32_t>(c) | kind);
        if (fresh) {
            std::u32string prepared;
            AppendPrepared(static_cast<char32_t>(c), options, prepared);
            for (char32_t unit : prepared) AppendUtf8(unit, known->second);
        }
        const std::string& prepared = known->second;
        if (prepared.empty()) continue;  // an accent left out
        // A character may grow when prepared: make room.
        const std::size_t written = static_cast<std::size_t>(write - out.data());
        const std::size_t needed = written + prepared.size() + static_cast<std::size_t>(length - i);
        if (needed > out.size()) {
            out.resize(needed);
            write = out.data() + written;
        }
        write = std::copy(prepared.begin(), prepared.end(), write);
        afterSpace = prepared.back() == ' ';
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

std::vector<TextHit> TextSearch::Find(std::string_view text) const
{
    // The text is prepared character by character as it streams past and matched as it
    // goes, keeping only the last characters a hit needs: a paragraph of many megabytes
    // costs no more memory than a short one.
    std::vector<TextHit> hits;
    if (query_.empty() || text.empty()) return hits;
    const std::size_t size = query_.size();
    // The last size + 1 prepared characters, by their index modulo size + 1, and where
    // their text's own characters begin and end.
    std::vector<char32_t> recent(size + 1);
    std::vector<std::uint32_t> begins(size + 1);
    std::vector<std::uint32_t> ends(size + 1);
    std::size_t count = 0;    // prepared characters so far
    std::size_t matched = 0;  // of the query, ending at the last character
    // A whole match waits for the character after it, which decides whether it is a hit.
    bool waiting = false;
    std::size_t start = 0;       // its first character's index
    char32_t before = 0;         // the character before it; none at the text's start
    const auto isHit = [&](std::optional<char32_t> next) {
        // An accent on the last letter belongs to it: a hit without it is another word.
        bool found = options_.ignoreAccents || !next || !IsMark(*next);
        // A hit does not start inside the text's character that the last one ended with
        // ("." in "…", prepared as three full stops, is one hit).
        if (found && !hits.empty()) found = begins[start % (size + 1)] >= hits.back().end;
        if (found && options_.wholeWords)
            found = (start == 0 || !IsWordCharacter(before)) && (!next || !IsWordCharacter(*next));
        return found;
    };
    PrepareEach(text, options_, [&](char32_t c, std::int32_t begin, std::int32_t end) {
        if (c == kMoreSpace) {  // white space taken into the space before it
            if (count > 0) ends[(count - 1) % (size + 1)] = static_cast<std::uint32_t>(end);
            return;
        }
        const std::size_t slot = count % (size + 1);
        if (waiting) {
            waiting = false;
            if (isHit(c)) {
                // The hit ends where the next compared character's own character starts, so
                // that the accents left out of the comparison are in it, and never inside
                // its own last character (one "…" prepared as three full stops); the search
                // goes on from there.
                const std::uint32_t lastEnd = ends[(count - 1) % (size + 1)];
                hits.push_back({begins[start % (size + 1)],
                                std::max(static_cast<std::size_t>(lastEnd), static_cast<std::size_t>(begin))});
                matched = 0;
            } else {
                matched = fallback_[size];
            }
        }
        recent[slot] = c;
        begins[slot] = static_cast<std::uint32_t>(begin);
        ends[slot] = static_cast<std::uint32_t>(end);
        while (matched > 0 && query_[matched] != c) matched = fallback_[matched];
        if (query_[matched] == c) ++matched;
        ++count;
        if (matched == size) {
            waiting = true;
            start = count - size;
            before = start > 0 ? recent[(start - 1) % (size + 1)] : 0;
        }
    });
    if (waiting && isHit(std::nullopt)) hits.push_back({begins[start % (size + 1)], text.size()});
    return hits;
}

std::string ParagraphText(const TextParagraph& paragraph)
{
    std::string text;
    for (const TextRun& run : paragraph.runs) text += run.text;
    return text;
}

HitContext ContextOf(std::string_view text, const TextHit& hit, int words)
{
    std::size_t start = hit.begin;
    for (int k = 0; k < words && start > 0; ++k) {
        while (start > 0 && IsWhite(text[start - 1])) --start;
        while (start > 0 && !IsWhite(text[start - 1])) --start;
    }
    std::size_t stop = hit.end;
    for (int k = 0; k < words && stop < text.size(); ++k) {
        while (stop < text.size() && IsWhite(text[stop])) ++stop;
        while (stop < text.size() && !IsWhite(text[stop])) ++stop;
    }
    // A "word" may be a whole paragraph without a space: each side is cut, at a
    // character's edge, so that a thousand hits in it do not each copy all of it.
    const auto continuation = [&](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    if (hit.begin - start > kMostContextBytes) {
        start = hit.begin - kMostContextBytes;
        while (start < hit.begin && continuation(start)) ++start;
    }
    if (stop - hit.end > kMostContextBytes) {
        stop = hit.end + kMostContextBytes;
        while (stop > hit.end && continuation(stop)) --stop;
    }
    HitContext result;
    std::string& out = result.context;
    bool white = true;  // no space at the start
    const auto append = [&](std::string_view part) {
        for (char c : part) {
            if (IsWhite(c)) {
                if (!white) out += ' ';
                white = true;
            } else {
                out += c;
                white = false;
            }
        }
    };
    if (start > 0) {
        out += "\xE2\x80\xA6";  // …
        white = false;
        if (IsWhite(text[start - 1])) append(" ");
    }
    append(text.substr(start, hit.begin - start));
    result.matchBegin = out.size();
    append(text.substr(hit.begin, hit.end - hit.begin));
    result.matchEnd = out.size();
    append(text.substr(hit.end, stop - hit.end));
    if (stop < text.size()) {
        if (IsWhite(text[stop])) append(" ");
        out += "\xE2\x80\xA6";
    } else if (white && out.size() > result.matchEnd) {
        out.pop_back();
    }
    return result;
}

}  // namespace qn
