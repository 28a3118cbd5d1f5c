#include "words/documents/scene_break.h"

#include <array>

namespace qn {

namespace {

// The characters a paragraph of a mark may hold besides the mark, as UTF-8.
constexpr std::array<std::string_view, 8> kSpaces = {
    " ", "\t",
    "\xC2\xA0",      // NO-BREAK SPACE
    "\xE2\x80\x82",  // EN SPACE
    "\xE2\x80\x83",  // EM SPACE
    "\xE2\x80\x89",  // THIN SPACE
    "\xE2\x80\x8A",  // HAIR SPACE
    "\xE2\x80\xAF",  // NARROW NO-BREAK SPACE
};

// The marks, each with how many of it make a break at least.
struct Mark {
    std::string_view text;
    int least;
};
constexpr std::array<Mark, 6> kMarks = {{
    {"#", 1},
    {"~", 1},
    {"\xC2\xA7", 1},      // SECTION SIGN
    {"\xE2\x81\x82", 1},  // ASTERISM
    {"*", 3},
    {"-", 3},
}};

bool TakeSpace(std::string_view& text)
{
    for (const std::string_view space : kSpaces) {
        if (text.substr(0, space.size()) == space) {
            text.remove_prefix(space.size());
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsSceneBreakText(std::string_view utf8)
{
    while (TakeSpace(utf8)) {
    }
    for (const Mark& mark : kMarks) {
        if (utf8.substr(0, mark.text.size()) != mark.text) continue;
        int count = 0;
        while (!utf8.empty()) {
            if (utf8.substr(0, mark.text.size()) == mark.text) {
                utf8.remove_prefix(mark.text.size());
                ++count;
            } else if (!TakeSpace(utf8)) {
                return false;  // anything else: text, or another mark
            }
        }
        return count >= mark.least;
    }
    return false;
}

}  // namespace qn
