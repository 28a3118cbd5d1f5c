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

// "<action> "<path>": <reason>" in the person's language. `action` is one the program
// names ("Cannot read", "Cannot write", …); each is translated as a whole sentence so
// that a translation puts the path and the reason where its language wants them.
std::string FileErrorText(const std::string& action, const std::string& path, const std::string& reason);

}  // namespace qn
