#include "platform/files.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

TEST(Files, PlainNamesNameOneEntryInsideAFolder)
{
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"data_saga", true}, {"..data", true}, {"a b", true},  {"", false},
        {".", false},        {"..", false},    {"a/b", false}, {"/tmp", false},
        {"../x", false},     {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << '"' << c.name << '"';
}

TEST(Files, LastPathComponent)
{
    EXPECT_EQ(LastPathComponent("/home/a/works/saga.qnd"), "saga.qnd");
    EXPECT_EQ(LastPathComponent("saga.qnd"), "saga.qnd");
    EXPECT_EQ(LastPathComponent("/works/"), "");
}

}  // namespace
}  // namespace qn
