#include "cli/json_writer.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

TEST(JsonQuoted, EscapesWhatJsonForbidsAndReplacesInvalidUtf8)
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
    };
    // The expected JSON is streamed into the failure message, so a failing row can be told apart
    // from the others in the loop.
    for (const auto& c : cases) EXPECT_EQ(JsonQuoted(c.text), c.json) << c.json;
}

// Commas go between items and a colon after each key, with no spaces; an empty object and
// StringsField with an empty list still write {} and [].
TEST(JsonWriter, SeparatesItemsAndNestsObjectsAndArrays)
{
    JsonWriter json;
    json.BeginObject();
    json.NumberField("n", -5);
    json.Key("list");
    json.BeginArray();
    json.Bool(true);
    json.BeginObject();
    json.EndObject();
    json.Strings({"a", "b"});
    json.EndArray();
    json.StringsField("none", {});
    json.BoolField("b", false);
    json.EndObject();
    EXPECT_EQ(json.text(), R"({"n":-5,"list":[true,{},["a","b"]],"none":[],"b":false})");
}

}  // namespace
}  // namespace qn
