#pragma once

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

}  // namespace qn
