#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace qn {

// Packs the plain files of one folder into one archive file and unpacks such an archive:
// chapter backups (".bck") and the parts of a work backup are built on it.
//
// The archive is a bare sequence of records, back to back from offset 0: no header, no
// trailer, no count, so an empty folder packs to a file of 0 bytes. Numbers are
// little-endian. One record per file:
//
//   offset  size  field
//        0     1  name length N, 0..24
//        1    24  name; the first N bytes count, the rest is ignored (written as zeros)
//       25     4  modification time, signed seconds since 1970-01-01 UTC; -1 = unknown
//       29     4  content size S, signed
//       33     S  the content, byte for byte
//
// Errors throw FileError; its text names the folder, file or archive and the reason, so a
// caller can show it as it stands.
class _tarEngine {
public:
    static constexpr std::size_t kNameSize = 24;
    static constexpr std::size_t kHeaderSize = 33;

    // Creates or replaces `archive` with one record per regular file of `folder`, in the
    // order the folder listing gives. Sub-folders, symbolic links, other special entries
    // and temporary files of the program's writers (see TemporaryFile) are left out. A
    // folder that does not exist packs as an empty one; a folder that cannot be read is
    // an error. A name longer than 24 bytes is stored cut to at most 24 bytes at a UTF-8
    // character boundary; a file of 2 GiB or more is refused. The archive is written by
    // WriteFileAtomically, so on any error the previous archive (or none) stays as it
    // was, and a link named as the archive is followed. `beforeEachFile`, when given, is
    // called before each file is packed and may throw to stop: the archive is then left as
    // it was, too. A file for which `required` says true must be packed: when it is a
    // link, a folder or a special file the packing is refused with FileError instead of
    // leaving it out. So is a packing that lacks any of `mustHold` in the end (a file that
    // went away while the folder was packed): the archive is then left as it was. A file
    // for which `leftOut` says true is not packed.
    void PackFolder(const std::string& folder, const std::string& archive,
                    const std::function<void()>& beforeEachFile = {},
                    const std::function<bool(const std::string& name)>& required = {},
                    const std::vector<std::string>& mustHold = {},
                    const std::function<bool(const std::string& name)>& leftOut = {}) const;

    // Creates or replaces in `folder`, which must exist, one file per record of `archive`,
    // with the stored modification time (and access time) unless the time is unknown.
    // An archive that is not a regular file (a pipe, a device, a folder) is refused
    // before it is opened. The whole archive is checked first and refused, before any
    // file is written, when a record's name is empty, ".", "..", holds "/" or a NUL byte
    // or is longer than 24 bytes, when a size is negative, when the archive ends inside a
    // record's header or content, or when a record's name is taken in `folder` by a
    // sub-folder or a special file. Fewer than 25 bytes after the last record end the
    // archive without error. Files are written under temporary names, synced, and only
    // then renamed to their names, so an error leaves the folder as it was; a symbolic
    // link in the folder is replaced, never written through. Temporary files that a
    // killed unpack left in the folder are removed.
    void UnpackArchive(const std::string& archive, const std::string& folder) const;

    // Whether UnpackIntoStage syncs what it wrote before it returns.
    enum class Sync { kBeforeReturning, kLeftToTheCaller };

    // Unpacks `archive` into `folder`, a folder being built that nobody reads yet and that
    // is published afterwards by a rename of it or of a folder holding it, as a restore's
    // staging folder is. The archive is checked first as UnpackArchive checks it; then each
    // file is created straight under its name, which must not be taken in `folder` (of
    // several records of one name only the last is written, so it wins as in
    // UnpackArchive), with the stored times. On an error every file written so far is
    // removed again and FileError thrown. A killed run leaves the files written so far
    // under their names: the folder must not be published before this returns. With
    // kBeforeReturning the file system is synced once at the end (syncfs), so that a
    // rename publishing the folder afterwards publishes it whole even after a power loss;
    // with kLeftToTheCaller the caller must sync the file system before that rename.
    void UnpackIntoStage(const std::string& archive, const std::string& folder, Sync sync) const;

    // The content of the first record named `name` in `archive`, without unpacking the
    // rest; none when there is no such record, or when it is larger than `maxSize` bytes.
    // The records up to it are checked as UnpackArchive checks them; a damaged archive
    // or one that cannot be read throws FileError.
    std::optional<std::string> ReadRecord(const std::string& archive, const std::string& name,
                                          std::size_t maxSize) const;
};

}  // namespace qn
