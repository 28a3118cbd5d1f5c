/*
 * Checks whether a language tag has the well-formed shape of RFC 5646, rewrites it in its usual
 * case, and splits a well-formed tag into language, script and region. Subtags splits the text at
 * dashes and lowercases each piece. NormalLanguageTag walks the pieces in a fixed order (language,
 * extended, script, region, variants, extensions, private use), upper-casing the script's first
 * letter and the region. LanguagePartsOf runs that check first, then walks the same order to pick
 * out the parts.
 */
#include "output/language_tag.h"

#include "platform/core_text.h"

#include <vector>

namespace qn {

namespace {

bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool AllOf(std::string_view text, bool (*test)(char))
{
    for (const char c : text)
        if (!test(c)) return false;
    return true;
}

bool IsAlphanumeric(char c)
{
    return IsAlpha(c) || IsDigit(c);
}

// Only ASCII letters change, whatever the C locale, so bytes of other characters pass through
// unchanged.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Empty pieces are kept: "en-" gives "en" and "", and "a--b" gives "a", "", "b", which
// NormalLanguageTag then refuses.
std::vector<std::string> Subtags(std::string_view tag)
{
    std::vector<std::string> subtags;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = tag.find('-', start);
        std::string subtag(tag.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        for (char& c : subtag) c = Lower(c);
        subtags.push_back(std::move(subtag));
        if (dash == std::string_view::npos) return subtags;
        start = dash + 1;
    }
}

bool IsScript(const std::string& subtag)
{
    return subtag.size() == 4 && AllOf(subtag, IsAlpha);
}

bool IsRegion(const std::string& subtag)
{
    return (subtag.size() == 2 && AllOf(subtag, IsAlpha)) || (subtag.size() == 3 && AllOf(subtag, IsDigit));
}

// "1901" is a variant because it has four characters and a digit first; "abcd" is not, because
// four letters make a script.
bool IsVariant(const std::string& subtag)
{
    return (subtag.size() >= 5 && subtag.size() <= 8 && AllOf(subtag, IsAlphanumeric)) ||
           (subtag.size() == 4 && IsDigit(subtag[0]) && AllOf(subtag, IsAlphanumeric));
}

}  // namespace

std::optional<std::string> NormalLanguageTag(std::string_view tag)
{
    if (tag.empty() || tag.size() > 64) return std::nullopt;
    // Anything but ASCII letters, digits and dashes is refused here, so "en_GB" fails.
    for (const char c : tag)
        if (!IsAlphanumeric(c) && c != '-') return std::nullopt;
    std::vector<std::string> subtags = Subtags(tag);
    for (const std::string& subtag : subtags)
        if (subtag.empty() || subtag.size() > 8) return std::nullopt;

    std::size_t i = 0;
    // The language: two or three letters (with up to three extended subtags of three). The
    // form also allows five to eight letters for languages the registry might add, but it
    // has none, and "english" or "deutsch" are names, not tags. A private-use tag ("x-…")
    // has no language.
    const std::string& language = subtags[0];
    if (language == "x") {
        // "x" alone is refused; the checks above already hold each later subtag to one to eight
        // alphanumerics.
        if (subtags.size() < 2) return std::nullopt;
        for (i = 1; i < subtags.size(); ++i)
            if (!AllOf(subtags[i], IsAlphanumeric)) return std::nullopt;
    } else {
        if (!AllOf(language, IsAlpha) || language.size() < 2 || language.size() > 3) return std::nullopt;
        i = 1;
        for (int extended = 0; extended < 3 && i < subtags.size() && subtags[i].size() == 3 &&
                               AllOf(subtags[i], IsAlpha);
             ++extended)
            ++i;
        if (i < subtags.size() && IsScript(subtags[i])) {
            subtags[i][0] = Upper(subtags[i][0]);
            ++i;
        }
        // For "es-419" the region is "419", which upper-casing leaves as it is.
        if (i < subtags.size() && IsRegion(subtags[i])) {
            for (char& c : subtags[i]) c = Upper(c);
            ++i;
        }
        while (i < subtags.size() && IsVariant(subtags[i])) ++i;
        // Extensions: a singleton other than x, then subtags of two to eight; a private-use
        // part last.
        while (i < subtags.size() && subtags[i].size() == 1 && subtags[i] != "x") {
            // A singleton needs at least one subtag of two or more after it, so "en-u" and
            // "en-u-x-a" are refused at the check below.
            ++i;
            const std::size_t first = i;
            while (i < subtags.size() && subtags[i].size() >= 2) ++i;
            if (i == first) return std::nullopt;
        }
        if (i < subtags.size() && subtags[i] == "x") {
            // Private use needs at least one subtag after "x"; everything after it is taken as it
            // is.
            if (++i == subtags.size()) return std::nullopt;
            i = subtags.size();
        }
        // Anything left over makes the tag ill-formed: in "en-GB-GB" the second "gb" is neither a
        // variant nor an extension.
        if (i != subtags.size()) return std::nullopt;
    }

    std::string normal;
    // For "EN-gb", the pieces "en" and "gb" become "en" and "GB", joined as "en-GB".
    for (const std::string& subtag : subtags) normal += (normal.empty() ? "" : "-") + subtag;
    return normal;
}

LanguageParts LanguagePartsOf(std::string_view tag)
{
    LanguageParts parts;
    const std::optional<std::string> normal = NormalLanguageTag(tag);
    if (!normal) return parts;
    // Subtags lowercases again, so the script and region are re-cased below.
    const std::vector<std::string> subtags = Subtags(*normal);
    // A private-use tag, like an ill-formed one, gives all three parts empty.
    if (subtags[0] == "x") return parts;
    parts.language = subtags[0];
    std::size_t i = 1;
    while (i < subtags.size() && subtags[i].size() == 3 && AllOf(subtags[i], IsAlpha)) ++i;
    if (i < subtags.size() && IsScript(subtags[i])) {
        parts.script = subtags[i];
        parts.script[0] = Upper(parts.script[0]);
        ++i;
    }
    if (i < subtags.size() && IsRegion(subtags[i])) {
        parts.region = subtags[i];
        for (char& c : parts.region) c = Upper(c);
    }
    return parts;
}

std::string NotALanguageTagMessage(std::string_view tag)
{
    return FillText(CoreText("qn::Manuscript", "\"%1\" is not a language tag: give one such as en-GB, de-DE or es-ES."),
                    {tag});
}

}  // namespace qn
