#include "cli/support/json_text.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

TEST(JsonText, EscapesWhatJsonForbidsAndReplacesInvalidUtf8)
{
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"", R"("")"},
        {"a\"b\\c/", R"("a\"b\\c/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\""},
        {"\xFF", R"("\ufffd")"},
        {"end\xC3", R"("end\ufffd")"},
        {"\xC3(", R"("\ufffd(")"},
        {"\xC0\xAF", R"("\ufffd\ufffd")"},                   // overlong "/"
        {"\xE0\x80\xAF", R"("\ufffd\ufffd\ufffd")"},           // overlong, three bytes
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},           // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
        {"\xE2\x82x", R"("\ufffdx")"},                         // one replacement for a cut sequence
        {"\xF0\x9F\x98", R"("\ufffd")"},
        {"\x80\xBF", R"("\ufffd\ufffd")"},                     // lone continuation bytes
        {"\xEF\xBF\xBD", R"("\ufffd")"},                       // the replacement character itself
    };
    for (const auto& c : cases) EXPECT_EQ(JsonText(c.text), c.json) << c.json;
}

// One line without spaces, the members in the order they were added, as scripts that
// compare the output byte for byte rely on.
TEST(JsonText, WritesOneLineWithTheMembersInTheirOrder)
{
    const Json json = {{"n", -5},
                       {"list", {true, Json::object(), {"a", "b"}}},
                       {"none", Json::array()},
                       {"b", false},
                       {"missing", nullptr},
                       {"a", 65535}};
    EXPECT_EQ(JsonText(json), R"({"n":-5,"list":[true,{},["a","b"]],"none":[],"b":false,"missing":null,"a":65535})");
}

}  // namespace
}  // namespace qn
