#pragma once

// Readable names for the cases of a parameterized test, as CTest lists them.

#include <cctype>
#include <string>
#include <string_view>

namespace qn::test {

// A case's description as a test name: its words run together, each starting with a
// capital, and everything but ASCII letters and digits left out ("a truncated header"
// gives "ATruncatedHeader").
inline std::string CaseName(std::string_view description)
{
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalnum(byte)) {
            name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P of cases that have a `name`.
struct NamedCase {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return CaseName(info.param.name);
    }
};

}  // namespace qn::test
