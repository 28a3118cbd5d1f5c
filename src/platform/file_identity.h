#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>

namespace qn {

// A file as the system knows it, whatever its names: two paths name the same file when
// their identities are equal, also through hard links.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

enum class FollowLinks { kNo, kYes };

// The file `path` names (a symbolic link itself, or what it leads to); none when there
// is none.
inline std::optional<FileIdentity> IdentityOf(const std::string& path, FollowLinks follow)
{
    struct stat info {};
    if (path.empty()) return std::nullopt;
    const int status = follow == FollowLinks::kYes ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (status != 0) return std::nullopt;
    return FileIdentity {info.st_dev, info.st_ino};
}

}  // namespace qn
