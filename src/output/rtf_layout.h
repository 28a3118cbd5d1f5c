#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

// The bytes [begin, end) of each chunk, in order.
using Chunks = std::vector<std::pair<std::size_t, std::size_t>>;

// Where an RTF document's parts lie: its header, the top-level paragraphs of its body,
// and the end of the document's group. The style sheet's paragraph styles by number.
struct RtfLayout {
    std::size_t headerEnd = 0;
    Chunks blocks;
    std::vector<std::string> styles;  // the first \sN of each block, "" when none
    std::size_t bodyEnd = 0;          // where the document's closing brace is
    std::map<long, std::string> styleNames;
};

// Lays out an RTF document for cutting it at its top-level paragraphs: the header ends at
// the first control word that makes text, the first text or the first group that is no
// header destination, outside any group; a block ends with each \par or \sect outside
// any group. Stops once there are more than `maxBlocks` blocks (the caller refuses the
// document then), and at a group nested deeper than `maxDepth` (the reader refuses it).
RtfLayout LayOutRtf(std::string_view rtf, int maxDepth, std::size_t maxBlocks);

}  // namespace qn
