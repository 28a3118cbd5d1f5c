#pragma once

#include "platform/unique_fd.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace qn {

// A file being written under a temporary name in an open folder, removed again unless it
// was renamed to its real name. The temporary name is the real name (cut to leave room)
// followed by ".qn-", eight random hex digits and ".part", or only that tail when the file
// is made for no name in particular: what a killed run leaves behind is recognisable.
// O_EXCL on a fresh name means no existing file and no symbolic link is ever opened.
class TemporaryFile {
public:
    // `forName` is the name the file is meant to get ("" for none); `shownPath` names it
    // in a FileError. `mode` is the mode it is created with (the umask applies).
    TemporaryFile(int folderFd, std::string_view forName, mode_t mode, std::string shownPath);
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_.get(); }

    // Syncs (when asked) and closes the file; it stays under its temporary name.
    void Finish(bool sync);

    // Gives the file its real name in the folder, replacing whatever entry had that name
    // (a symbolic link is replaced itself, its target is left alone).
    void RenameTo(const std::string& name);

private:
    int folderFd_;
    UniqueFd fd_;
    std::string name_;
    std::string shownPath_;
};

// True for a name that TemporaryFile makes.
bool IsTemporaryFileName(std::string_view name);

// True for a name that TemporaryFile makes for the file named `forName`.
bool IsTemporaryFileFor(std::string_view name, std::string_view forName);

}  // namespace qn
