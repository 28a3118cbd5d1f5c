/*
 * Tests Utf8CutLength, which gives how many bytes of a text fit a capacity without splitting a
 * multi-byte UTF-8 character, and FixedString assignment, which keeps text within that cut. The
 * cases use the widths given in their names: for example, three ASCII bytes plus a two-byte
 * character need 5 bytes, so with capacity 4 the cut falls at 3. Bytes that do not form UTF-8 are
 * simply cut at the capacity.
 */
#include "model/fixed_string.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

TEST(FixedStringTest, CutsLongTextAtCharacterBoundary)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t capacity;
        std::size_t expected;
    };
    const Case cases[] = {
        {"fits", "abc", 4, 3},
        {"exactly full", "abcd", 4, 4},
        {"ascii cut", "abcdef", 4, 4},
        {"two-byte character split", "abc\xC3\xA9", 4, 3},
        {"two-byte character kept whole", "ab\xC3\xA9x", 4, 4},
        {"three-byte character split after one byte", "abc\xE2\x82\xAC", 4, 3},
        {"three-byte character split after two bytes", "ab\xE2\x82\xAC", 4, 2},
        {"four-byte character split after three bytes", "a\xF0\x9F\x93\x96", 4, 1},
        {"nothing fits", "\xF0\x9F\x93\x96", 3, 0},
        {"not UTF-8: cut at capacity", "a\x80\x80\x80\x80\x80", 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8CutLength(c.text, c.capacity), c.expected);
    }
}

TEST(FixedStringTest, AssignmentKeepsAtMostCapacityAndValidUtf8)
{
    std::string names;
    for (int i = 0; i < 40; ++i) names += "\xC3\xA9";  // 80 bytes of "é"
    // A FixedString<64> keeps at most 63 bytes of text.
    FixedString<64> name = "x" + names;
    EXPECT_EQ(name.size(), 63u);  // "x" and 31 whole characters; the 32nd would end at byte 65
    EXPECT_EQ(name.view(), ("x" + names).substr(0, 63));

    // Assigning shorter text replaces the whole content, and the size follows the new text.
    name = "short";
    EXPECT_EQ(name, "short");
    EXPECT_EQ(name.size(), 5u);
}

}  // namespace
}  // namespace qn
