#pragma once

#include <string_view>

namespace qn {

// Whether a paragraph's text (UTF-8) is nothing but a mark between scenes, white space
// anywhere in it ignored (spaces, tabs, no-break and the narrow spaces of typesetting):
// "#", "~", "§" or "⁂", one or more of the same; or three or more "*" or "-" ("***",
// "* * *", "*  *  *", "---", "- - -"). A lone "*" or "-", or two of them, is no mark: they
// stand alone for other things (a bullet, a dash of dialogue).
bool IsSceneBreakText(std::string_view utf8);

}  // namespace qn
