/*
 * Gives tests a private temporary folder and scoped changes to process-wide state: environment
 * variables, the current folder and the file-size limit. Each constructor records the old value
 * before changing it, and the matching destructor puts that value back. Nested objects therefore
 * undo in reverse order. The destructors ignore errors, so cleanup after a failed check never
 * throws.
 */
#include "support/temp_folder.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace qn::test {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qn-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string's own buffer, so afterwards pattern holds the
    // created folder's path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // A file that would not open leaves the stream failed, so it lands here too.
    if (!out) throw std::runtime_error("cannot write test file " + path);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name)
{
    // Later setenv calls may invalidate getenv's pointer, so the value is copied into old_ first.
    if (const char* old = std::getenv(name)) {
        hadValue_ = true;
        old_ = old;
    }
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (hadValue_)
        ::setenv(name_.c_str(), old_.c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

ScopedCurrentFolder::ScopedCurrentFolder(const std::string& path)
    : old_(std::filesystem::current_path().string())
{
    std::filesystem::current_path(path);
}

ScopedCurrentFolder::~ScopedCurrentFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(unsigned long bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing us
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the hard limit is written back as it was read.
    oldSoft_ = limit.rlim_cur;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldSoft_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace qn::test
