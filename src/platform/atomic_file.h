#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qn {

// Replaces the file at `path` with `content` so that, whatever happens, the path holds
// either its previous bytes or all of the new ones: the content goes to a temporary file
// in the same folder, is flushed and synced, and is then renamed over the target.
// Throws FileError naming the file when any step fails; the temporary file is removed
// and the previous file is left as it was.
//
// A symbolic link is followed: the file it finally points to is replaced in its own
// folder, and the link stays a link. A target that exists and is not a regular file (a
// pipe, a terminal, a device such as /dev/null, a process's standard output) cannot be
// replaced and is written in place, like a shell redirection; opening a pipe waits for
// its reader. The temporary file is named "<name>.qn-XXXXXXXX.part"; the next write of
// the same target removes the ones a killed run left behind.
void WriteFileAtomically(const std::string& path, std::string_view content);

// How far a replacement goes to outlive a power failure.
enum class Durability {
    // Content and rename are synced to the disk before the call returns.
    kSynced,
    // Nothing is synced: while the system runs, readers see the old or the whole new
    // content all the same, but after a power failure the file may hold its previous
    // content, or none. Only for files whose loss costs the person nothing (a list of
    // recently used files), where two waits for the disk on every change are not worth it.
    kUnsynced,
};
void WriteFileAtomically(const std::string& path, std::string_view content, Durability durability);

// The same, with the content written by `writeContent` into the open descriptor, so
// that content that is not in memory (a copy, an archive) streams to the file.
void WriteFileAtomically(const std::string& path, const std::function<void(int fd)>& writeContent,
                         Durability durability = Durability::kSynced);

}  // namespace qn
