#pragma once

#include <string>
#include <string_view>

namespace qn {

// Replaces the file at `path` with `content` so that, whatever happens, the path holds
// either its previous bytes or all of the new ones: the content goes to a temporary file
// in the same folder, is flushed and synced, and is then renamed over the target.
// Throws FileError naming the file when any step fails; the temporary file is removed
// and the previous file is left as it was.
void WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace qn
