#pragma once

#include <string>
#include <vector>

namespace qn {

// A record's or the work's description: its text lines in order, without line ends.
using Description = std::vector<std::string>;

}  // namespace qn
