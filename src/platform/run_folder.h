#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qn {

// A folder that belongs to one run of this program: made fresh inside `parent` under the
// name <stem><marker><process ID>-<6 random letters or digits>, held with a shared flock
// on the folder while the object lives, marked with the program's record, and removed
// with everything in it when the object goes.
//
// A later run takes a folder for an abandoned run folder only when the folder holds the
// record and nobody holds its lock; the name only says where to look and what kind of
// folder it is, since a person's own folder may be named alike. The record is written
// once the folder is locked, so a folder with the record and a free lock is one whose run
// has ended: the kernel drops the lock when the process ends, also by kill -9, and a
// process ID used again by another program cannot fake it. The lock is shared so that
// the writers of temporary files, which mark the folder they write in the same way
// (TemporaryFileArea), can work inside it.
//
// The record is an empty sub-folder named ".quillnest-run-folder" + marker, so it also
// says which kind of run folder it marks. A folder is made whole in one system call, so a
// kill leaves either no record or a complete one; it is found without opening or reading
// anything, so no pipe or device can hold up the check; every file system the program
// writes to can hold one (a symbolic link or a special name could not be made on FAT or
// on many network shares); the folder packer leaves sub-folders out, so a backup staged
// in a run folder never carries it; and its name is longer than an archive's names can
// be, so nothing unpacked into the folder can take its place.
class RunFolder {
public:
    // Throws FileError when the folder cannot be made, locked or marked.
    RunFolder(const std::string& parent, const std::string& stem, std::string_view marker);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Removes the folder now and reports a failure as FileError.
    void Remove();
    // Leaves the folder where it is when the object goes, for a later run to deal with.
    void Keep() { done_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool done_ = false;  // removed or kept
};

// What the name of the record inside every run folder starts with; the marker follows.
inline constexpr std::string_view kRunFolderRecordPrefix = ".quillnest-run-folder";

// Removes a run folder with everything in it. The record goes last, just before the
// folder itself, so a removal that is cut short or fails half-way leaves a folder that a
// later run still knows for the program's own and removes. A folder that is gone already
// is no error. Throws FileError naming the folder.
void RemoveRunFolder(const std::string& path);

// The stem of a run folder's name: the part before "<marker><digits>-<6 letters or
// digits>" when `name` ends so, nothing when it does not.
std::optional<std::string> RunFolderStem(std::string_view name, std::string_view marker);

// Calls `visit` with the path and stem of every abandoned run folder in `parent` whose
// name has that marker: a real folder (not a link) that holds the record of a run folder
// of that marker and that no living process holds locked. A folder without the record is
// never visited, whatever its name and content. The visit runs while this process holds
// the folder's lock exclusively, so no other run can take it up meanwhile. A parent that
// cannot be listed has nothing to visit.
void ForEachAbandonedRunFolder(const std::string& parent, std::string_view marker,
                               const std::function<void(const std::string& path, const std::string& stem)>& visit);

// Removes the abandoned run folders in `parent` of that marker with an empty stem, with
// everything in them. A folder that cannot be removed is left for a later run.
void RemoveAbandonedRunFolders(const std::string& parent, std::string_view marker);

}  // namespace qn
