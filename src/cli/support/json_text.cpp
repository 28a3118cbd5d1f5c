#include "cli/support/json_text.h"

#include <string_view>

namespace qn {

std::string JsonText(const Json& value)
{
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The replacement character is written as its escape, so that a byte that was lost
    // stands out in the text; a U+FFFD of the work itself is written so too, and means the
    // same. Outside a string there is none, and UTF-8 cannot hold these three bytes as part
    // of another character.
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    for (std::size_t at = 0; (at = text.find(kReplacement, at)) != std::string::npos;) {
        text.replace(at, kReplacement.size(), "\\ufffd");
        at += 6;
    }
    return text;
}

}  // namespace qn
