#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace qn {

// A file or folder operation that failed. The text always names the path and the
// system's reason, so a message box can show it as it stands.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& text) : std::runtime_error(text) {}
    // With the reason alone as well, for a caller that names the file in words of its own.
    FileError(const std::string& text, std::string reason) : std::runtime_error(text), reason_(std::move(reason)) {}

    // "<action> "<path>": <reason>" (FileErrorText), keeping the reason.
    static FileError Of(const std::string& action, const std::string& path, const std::string& reason);
    // The same with strerror(errnum) for the reason.
    static FileError FromErrno(const std::string& action, const std::string& path, int errnum);

    // Why the operation failed, without the action and the path; empty when the text is
    // all there is.
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// "<action> "<path>": <reason>" in the person's language. `action` is one the program
// names ("Cannot read", "Cannot write", …); each is translated as a whole sentence so
// that a translation puts the path and the reason where its language wants them.
std::string FileErrorText(const std::string& action, const std::string& path, const std::string& reason);

}  // namespace qn
