#include "words/documents/scene_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qn {
namespace {

TEST(SceneBreakTest, AParagraphOfOnlyASeparatorIsABreak)
{
    const std::vector<std::string> breaks = {
        "#", "***", "* * *", "*  *  *", " \t* * * ", "*****", "* * * * *", "---", "- - -", "------", "~", "~ ~ ~",
        "\xC2\xA7",                        // §
        "  \xC2\xA7  ",                    // § set in the middle by spaces
        "\xE2\x81\x82",                    // ⁂
        "*\xC2\xA0*\xC2\xA0*",             // stars between no-break spaces
        "*\xE2\x80\xAF*\xE2\x80\xAF*",     // and narrow no-break spaces
    };
    for (const std::string& text : breaks) EXPECT_TRUE(IsSceneBreakText(text)) << text;

    const std::vector<std::string> paragraphs = {
        "", "   ", "*", "* *", "-", "--", "- -", "#1", "# Heading", "*** and then", "It was * * * late.",
        "*-*", "~#", "\xE2\x80\x94",  // an em dash alone, as dialogue breaks off
        "\xC2\xA7 3",                  // a section's number
        "...",
    };
    for (const std::string& text : paragraphs) EXPECT_FALSE(IsSceneBreakText(text)) << text;
}

}  // namespace
}  // namespace qn
