#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace qn {

// A JSON value whose object members keep the order they were added in.
using Json = nlohmann::ordered_json;

// `value` as JSON text on one line, without spaces. Strings keep their UTF-8 as it is,
// with quotes, backslashes and control characters escaped; bytes that are not valid UTF-8
// become \ufffd, one for each maximal invalid part, so the text is valid JSON whatever the
// bytes of the work.
std::string JsonText(const Json& value);

}  // namespace qn
