#include "platform/file_error.h"

#include <cstring>

namespace qn {

FileError FileError::FromErrno(const std::string& action, const std::string& path, int errnum)
{
    return FileError(action + " \"" + path + "\": " + std::strerror(errnum));
}

}  // namespace qn
