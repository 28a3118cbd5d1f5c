#include "words/documents/word_rule.h"

#include <unicode/uchar.h>

#include <cstring>

namespace qn {

namespace {

// Unicode's White_Space characters above ASCII.
bool IsNonAsciiWhiteSpace(char32_t c)
{
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Letters and numbers above ASCII are the characters of Unicode's general categories L
// and N, as ICU's character data has them: every script's letters, and numbers such as
// "½", "²" or "Ⅻ". Those of the Basic Multilingual Plane are looked up once into a bit
// table, since they come up in every document.
class UnicodeClasses {
public:
    // Runs once: kept out of line, so that it does not crowd the counting loop it would
    // otherwise be inlined into.
    [[gnu::noinline, gnu::cold]] UnicodeClasses() {
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (Lookup(c)) {
                basicPlane_[c >> 6] |= std::uint64_t {1} << (c & 63);
            }
        }
    }

    bool IsLetterOrDigit(char32_t c) const {
        if (c < 0x10000) {
            return (basicPlane_[c >> 6] >> (c & 63)) & 1;
        }
        return Lookup(c);
    }

private:
    static bool Lookup(char32_t c) {
        return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
    }

    std::uint64_t basicPlane_[0x10000 / 64] = {};
};

const UnicodeClasses& Classes()
{
    static const UnicodeClasses classes;
    return classes;
}

// Decodes one UTF-8 sequence at the start of [p, p + n). Returns its length with the
// character in `c`; 0 when the bytes are a valid beginning cut short by the end of the
// input; -1 when the first byte does not begin a valid sequence.
int DecodeUtf8(const unsigned char* p, std::size_t n, char32_t& c)
{
    const unsigned char lead = p[0];
    int length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        if (static_cast<std::size_t>(i) >= n) {
            return 0;
        }
        const unsigned char next = p[i];
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return -1;
        }
        c = (c << 6) | (next & 0x3F);
    }
    return length;
}

}  // namespace

const WordCounter::CharacterClass WordCounter::kAsciiClass[128] = {
    // 0x00-0x1F: controls; tab, line feed, vertical tab, form feed and carriage return
    // are white space, the others are part of a word without being letters.
    kOther, kOther, kOther, kOther, kOther, kOther, kOther, kOther,
    kOther, kSeparator, kSeparator, kSeparator, kSeparator, kSeparator, kOther, kOther,
    kOther, kOther, kOther, kOther, kOther, kOther, kOther, kOther,
    kOther, kOther, kOther, kOther, kOther, kOther, kOther, kOther,
    // 0x20-0x2F: space ! " # $ % & ' ( ) * + , - . /
    kSeparator, kOther, kOther, kOther, kOther, kOther, kOther, kOther,
    kOther, kOther, kOther, kOther, kOther, kOther, kOther, kOther,
    // 0x30-0x3F: 0-9 : ; < = > ?
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kOther, kOther, kOther, kOther, kOther, kOther,
    // 0x40-0x5F: @ A-Z [ \ ] ^ _
    kOther,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit,
    kOther, kOther, kOther, kOther, kOther,
    // 0x60-0x7F: ` a-z { | } ~ DEL
    kOther,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit, kLetterOrDigit,
    kLetterOrDigit,
    kOther, kOther, kOther, kOther, kOther,
};

bool WordCounter::IsSeparator(char32_t c)
{
    if (c < 0x80) {
        return kAsciiClass[c] == kSeparator;
    }
    return c == 0x2013 || c == 0x2014 || IsNonAsciiWhiteSpace(c);
}

bool WordCounter::IsLetterOrDigit(char32_t c)
{
    if (c < 0x80) {
        return kAsciiClass[c] == kLetterOrDigit;
    }
    return Classes().IsLetterOrDigit(c);
}

void WordCounter::AddNonAscii(char32_t c)
{
    if (IsSeparator(c)) {
        Break();
        return;
    }
    inRun_ = true;
    runHasLetter_ = runHasLetter_ || IsLetterOrDigit(c);
}

void WordCounter::AddPendingAsInvalid()
{
    for (int i = 0; i < pendingLength_; ++i) {
        AddInvalidByte();
    }
    pendingLength_ = 0;
}

void WordCounter::AddUtf8(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();

    // Complete a sequence the previous chunk cut short.
    while (pendingLength_ > 0 && n > 0) {
        pending_[pendingLength_++] = *p++;
        --n;
        char32_t c;
        const int length = DecodeUtf8(pending_, static_cast<std::size_t>(pendingLength_), c);
        if (length > 0) {
            pendingLength_ = 0;
            Add(c);
        } else if (length < 0) {
            // The lead byte is invalid after all; the bytes after it are decoded again.
            unsigned char rest[3];
            const int restLength = pendingLength_ - 1;
            std::memcpy(rest, pending_ + 1, static_cast<std::size_t>(restLength));
            pendingLength_ = 0;
            AddInvalidByte();
            AddUtf8(std::string_view(reinterpret_cast<const char*>(rest), static_cast<std::size_t>(restLength)));
        }
    }

    while (n > 0) {
        if (*p < 0x80) {
            // Most text is runs of ASCII: counted with the state kept in registers, and
            // without branches, since a word's end comes every few bytes and could not
            // be predicted.
            std::int64_t words = words_;
            unsigned inRun = inRun_ ? 1 : 0;
            unsigned hasLetter = runHasLetter_ ? 1 : 0;
            do {
                const CharacterClass characterClass = kAsciiClass[*p];
                const unsigned separator = characterClass == kSeparator ? 1 : 0;
                words += separator & inRun & hasLetter;
                inRun = separator ^ 1;
                hasLetter = (hasLetter | (characterClass == kLetterOrDigit ? 1 : 0)) & inRun;
                ++p;
                --n;
            } while (n > 0 && *p < 0x80);
            words_ = words;
            inRun_ = inRun != 0;
            runHasLetter_ = hasLetter != 0;
            continue;
        }
        // Two-byte letters (accented, Greek, Cyrillic) are the most common after ASCII.
        if (*p >= 0xC2 && *p <= 0xDF && n >= 2 && (p[1] & 0xC0) == 0x80) {
            AddNonAscii((static_cast<char32_t>(*p & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            n -= 2;
            continue;
        }
        char32_t c;
        const int length = DecodeUtf8(p, n, c);
        if (length > 0) {
            Add(c);
            p += length;
            n -= static_cast<std::size_t>(length);
        } else if (length < 0) {
            AddInvalidByte();
            ++p;
            --n;
        } else {
            std::memcpy(pending_, p, n);
            pendingLength_ = static_cast<int>(n);
            n = 0;
        }
    }
}

void WordCounter::FinishUtf8()
{
    if (pendingLength_ > 0) {
        // The held bytes were a valid beginning, each of them stands for an invalid byte.
        AddPendingAsInvalid();
    }
}

std::int64_t CountWords(std::string_view utf8)
{
    WordCounter counter;
    counter.AddUtf8(utf8);
    counter.FinishUtf8();
    return counter.words();
}

}  // namespace qn
