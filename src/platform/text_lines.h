#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace qn {

// Calls each(number, line) for every line of `content`, numbered from 1: the lines end at
// LF, and a CR before it is no part of the line (CR LF files read as LF ones). A last
// line without its LF is a line too. Returns how many lines there were.
template <typename Each>
int ForEachLine(std::string_view content, Each&& each)
{
    int number = 0;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(++number, line);
    }
    return number;
}

// Reads a small versioned key=value file (the goals, the story times): its first line is
// exactly `firstLine`, and every other line is empty or key=value, at most
// `maxLineBytes` long, without a NUL byte, with a key no other line has (nor the first
// line's own). Calls each(number, key, value) for every key=value line, and
// fail(number, reason), which must throw, for the first line that breaks these rules or
// for a file of no line at all.
template <typename Each, typename Fail>
void ForEachKeyValue(std::string_view content, std::string_view firstLine, std::size_t maxLineBytes, Each&& each,
                     Fail&& fail)
{
    std::set<std::string, std::less<>> keys {std::string(firstLine.substr(0, firstLine.find('=')))};
    const int lines = ForEachLine(content, [&](int number, std::string_view line) {
        if (line.size() > maxLineBytes)
            fail(number, "the line is longer than " + std::to_string(maxLineBytes) + " bytes");
        if (line.find('\0') != std::string_view::npos) fail(number, "the line holds a NUL byte");
        if (number == 1) {
            if (line != firstLine) fail(number, "the first line is not \"" + std::string(firstLine) + "\"");
            return;
        }
        if (line.empty()) return;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) fail(number, "the line is not key=value");
        const std::string_view key = line.substr(0, equals);
        if (!keys.emplace(key).second) fail(number, "the key \"" + std::string(key) + "\" is repeated");
        each(number, key, line.substr(equals + 1));
    });
    if (lines == 0) fail(1, "the file is empty");
}

}  // namespace qn
