/*
 * Checks FillText, which replaces %N with the N-th argument in one pass, and CoreText, which
 * returns the English source until SetTextTranslator installs a function and again after it is
 * reset with nullptr.
 */
#include "platform/core_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qn {
namespace {

TEST(CoreTextTest, ArgumentsAreFilledInOnePass)
{
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> arguments;
        const char* filled;
    };
    // The %2 inside the first argument is not filled again, a %3 with no matching argument stays
    // as written, and a lone % is kept.
    const Case cases[] = {
        {"Cannot read \"%1\": %2", {"notes%2.txt", "gone"}, "Cannot read \"notes%2.txt\": gone"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1%1", {"x"}, "xx"},
        {"100% sure, %3 missing", {"a"}, "100% sure, %3 missing"},
        {"ends with %", {}, "ends with %"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillText(c.text, c.arguments), c.filled) << c.text;
}

TEST(CoreTextTest, TextsStayEnglishUntilATranslatorIsSet)
{
    EXPECT_EQ(CoreText("qn::Test", "Really remove chapter?"), "Really remove chapter?");
    SetTextTranslator([](const char* context, const char* source) {
        return std::string(context) + "|" + source;
    });
    EXPECT_EQ(CoreText("qn::Test", "Really remove chapter?"), "qn::Test|Really remove chapter?");
    // Resetting to nullptr brings back the English text and keeps the test translator out of later
    // tests.
    SetTextTranslator(nullptr);
    EXPECT_EQ(CoreText("qn::Test", "Really remove chapter?"), "Really remove chapter?");
}

}  // namespace
}  // namespace qn
