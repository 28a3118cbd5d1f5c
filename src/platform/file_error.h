#pragma once

#include <stdexcept>
#include <string>

namespace qn {

// A file or folder operation that failed. The text always names the path and the
// system's reason, so a message box can show it as it stands.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& text) : std::runtime_error(text) {}

    // "<action> "<path>": <strerror(errnum)>"
    static FileError FromErrno(const std::string& action, const std::string& path, int errnum);
};

}  // namespace qn
