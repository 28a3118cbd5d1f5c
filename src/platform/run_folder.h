#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qn {

// A folder that belongs to one run of this program: made fresh inside `parent` under the
// name <stem><marker><process ID>-<6 random letters or digits>, held with a shared flock
// on the folder while the object lives, and removed with everything in it when the object
// goes.
//
// The lock, not the process ID, tells a later run that the folder is abandoned: the
// kernel drops it when the process ends, also by kill -9, and a process ID used again by
// another program cannot fake it. The ID and the marker only make the name recognisable.
// The lock is shared so that the writers of temporary files, which mark the folder they
// write in the same way (TemporaryFileArea), can work inside it.
class RunFolder {
public:
    // Throws FileError when the folder cannot be made or locked.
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

// The stem of a run folder's name: the part before "<marker><digits>-<6 letters or
// digits>" when `name` ends so, nothing when it does not.
std::optional<std::string> RunFolderStem(std::string_view name, std::string_view marker);

// Calls `visit` with the path and stem of every abandoned run folder in `parent` whose
// name has that marker: a real folder (not a link) that no living process holds locked.
// The visit runs while this process holds the folder's lock exclusively, so no other run
// can take it up meanwhile. A parent that cannot be listed has nothing to visit.
void ForEachAbandonedRunFolder(const std::string& parent, std::string_view marker,
                               const std::function<void(const std::string& path, const std::string& stem)>& visit);

// Removes the abandoned run folders in `parent` of that marker with an empty stem, with
// everything in them. A folder that cannot be removed is left for a later run.
void RemoveAbandonedRunFolders(const std::string& parent, std::string_view marker);

}  // namespace qn
