#pragma once

#include "platform/file_error.h"
#include "platform/unique_fd.h"

#include <cstddef>

#include <memory>
#include <string>
#include <string_view>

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
// or a device or a folder, is refused at once as "not a regular file" (RefusedFileError):
// nothing waits for a pipe's writer. `action` starts the error's text ("Cannot read", "Cannot unpack").
UniqueFd OpenRegularFile(const std::string& path, const std::string& action);
// Throws FileError when `path` is not a regular file (or a link to one): a FIFO, a device
// or a folder given as an input would block or make no sense. Never opens the path.
void RefuseInputThatIsNotAFile(const std::string& path, const std::string& action);

// Creates a new folder named `prefix` followed by six random characters, open only to its
// owner, and returns its path. A staging area made beside its target keeps the final
// rename on one file system.
std::string CreateUniqueFolder(const std::string& prefix);

// Flushes a folder's entries to the disk, so that a rename in it survives a power loss.
// Best effort: a folder that cannot be opened is passed over.
void SyncFolder(const std::string& folder);
// Writes to the disk everything written so far to the file system that holds `path`
// (syncfs), whatever file it went to. Throws FileError when the path cannot be opened or
// a write failed.
void SyncFileSystem(const std::string& path);
// Renames `from` to `to`, replacing it, and syncs both folders before returning, so that
// a series of such renames (a swap) reaches the disk in its order. Throws FileError.
void RenameDurably(const std::string& from, const std::string& to);
// The most bytes the program reads of each kind of file it reads whole. Each is far
// beyond any real file of its kind, so only a damaged or planted file (a runaway file, a
// copy of a disk) meets it; such a file is refused before it fills the memory.
namespace read_limits {
// recent.txt, qnest.cfg, autobackup.cfg, the restore records, snapshot descriptions, the
// readme: a few lines each, a description a few pages.
inline constexpr std::size_t kSmallFile = std::size_t {1} << 20;
// graph/notes.txt: a name and a one-line note for each of at most 65,535 pictures, at
// about 1 KB a pair.
inline constexpr std::size_t kPictureNotes = std::size_t {64} << 20;
// A work file: the format can count far more than anyone writes (65,535 description lines
// of up to 2 GB each), so the bound is what a work can really hold: at most 1,276
// descriptions (the work's and 255 of each of the five lists), every one 200 KB, a
// novel's length, and the fixed fields are under 1 MB together.
inline constexpr std::size_t kWorkFile = std::size_t {256} << 20;
// A picture file to show; Qt refuses to decode an image of more than 256 MB as well.
inline constexpr std::size_t kPicture = std::size_t {256} << 20;
// A PDF the program printed itself, read back to be passed on.
inline constexpr std::size_t kPrintedPdf = std::size_t {2} << 30;
}  // namespace read_limits

// "1 MB", "300 KB" or "1000 bytes": a limit as a person reads it.
std::string SizeText(std::size_t bytes);

// A file refused for what it is before it was read whole: not a regular file (a pipe, a
// device, a folder), or larger than the limit of its kind. A reader that makes do with a
// damaged file treats such a file as damaged too; a failed read is a plain FileError.
class RefusedFileError : public FileError {
public:
    using FileError::FileError;
};

// Reads a whole regular file of at most `limit` bytes. Anything else (a pipe, a device,
// a folder) is refused with RefusedFileError before it is read, and so is a larger file,
// as "Cannot read "<path>": it is larger than <limit>", with no more than `limit` + 1
// bytes read of it. Every reader names the limit of its kind (see read_limits).
std::string ReadWholeFile(const std::string& path, std::size_t limit);
// A whole file's bytes, as ReadWholeFileUncopied reads them.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};
// As ReadWholeFile, refused alike, but into a buffer that is not cleared first and in as
// few reads as the system allows: the bytes reach it without a copy on the way, which
// for a file of megabytes (a large work) is most of the reading's own work.
FileBytes ReadWholeFileUncopied(const std::string& path, std::size_t limit);
// The first `limit` + 1 bytes of the file at most, so that a caller sees a file larger
// than `limit` without reading all of it. Refused like ReadWholeFile.
std::string ReadAtMost(const std::string& path, std::size_t limit);

// The last component of a path: "a/b/c.qnd" -> "c.qnd".
std::string LastPathComponent(const std::string& path);

// A plain name names one entry inside a folder: not empty, not "." or "..", no "/" and
// no NUL byte. Names that come from files or archives must pass this before they are used.
bool IsPlainName(const std::string& name);

}  // namespace qn
