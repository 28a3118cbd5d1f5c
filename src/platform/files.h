#pragma once

#include "platform/unique_fd.h"

#include <string>

namespace qn {

// Small file-system helpers on plain path strings. The Exists functions never throw;
// the others throw FileError naming the path and the system's reason.
bool FileExists(const std::string& path);    // a regular file (or a link to one)
bool FolderExists(const std::string& path);  // a folder (or a link to one)
bool EntryExists(const std::string& path);   // anything, a link included, never followed

// Creates one folder level; an existing folder is fine.
void CreateFolder(const std::string& path);

// Copies a regular file, replacing the target; the target is written atomically (see
// WriteFileAtomically). The content is streamed, never held whole in memory.
void CopyFileReplacing(const std::string& from, const std::string& to);

// Opens an existing regular file (or a link to one) for reading. Anything else, a pipe
// or a device or a folder, is refused at once as "not a regular file": nothing waits for
// a pipe's writer. `action` starts the error's text ("Cannot read", "Cannot unpack").
UniqueFd OpenRegularFile(const std::string& path, const std::string& action);

// Creates a new folder named `prefix` followed by six random characters, open only to its
// owner, and returns its path. A staging area made beside its target keeps the final
// rename on one file system.
std::string CreateUniqueFolder(const std::string& prefix);

// Flushes a folder's entries to the disk, so that a rename in it survives a power loss.
// Best effort: a folder that cannot be opened is passed over.
void SyncFolder(const std::string& folder);
// Renames `from` to `to`, replacing it, and syncs both folders before returning, so that
// a series of such renames (a swap) reaches the disk in its order. Throws FileError.
void RenameDurably(const std::string& from, const std::string& to);
// Reads a whole regular file; anything else (a pipe, a device, a folder) is refused
// with FileError before it is read.
std::string ReadWholeFile(const std::string& path);
// The first `limit` + 1 bytes of the file at most, so that a caller sees a file larger
// than `limit` without reading all of it. Refused like ReadWholeFile.
std::string ReadAtMost(const std::string& path, std::size_t limit);

// The last component of a path: "a/b/c.qnd" -> "c.qnd".
std::string LastPathComponent(const std::string& path);

// A plain name names one entry inside a folder: not empty, not "." or "..", no "/" and
// no NUL byte. Names that come from files or archives must pass this before they are used.
bool IsPlainName(const std::string& name);

}  // namespace qn
