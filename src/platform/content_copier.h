#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qn {

// Copies ranges of one file to the current position of another in bounded memory: the
// kernel copies file to file when it can (copy_file_range); otherwise, for instance into
// a pipe or across file systems it cannot bridge, one fixed buffer does. One copier may
// serve many copies and keeps what it learnt about the kernel copy.
class ContentCopier {
public:
    // Copies `size` bytes of `from` starting at `offset`; a source that ends first is an
    // error. The paths name the files in the FileError.
    void Copy(int from, off_t offset, int to, std::int64_t size, const std::string& fromPath,
              const std::string& toPath);

private:
    bool useKernel_ = true;
    std::vector<char> buffer_;
};

// Writes all of `size` bytes to `fd`, retrying short writes; throws FileError naming `path`.
void WriteAll(int fd, const char* data, std::size_t size, const std::string& path);

}  // namespace qn
