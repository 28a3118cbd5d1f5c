#include "platform/temporary_file.h"

#include "platform/file_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace qn {

namespace {

constexpr std::string_view kMark = ".qn-";
constexpr std::string_view kEnd = ".part";
constexpr std::size_t kRandomDigits = 8;
constexpr std::size_t kTailSize = kMark.size() + kRandomDigits + kEnd.size();
// A file name holds at most 255 bytes; the tail must fit behind the real name.
constexpr std::size_t kMaxNamePart = 255 - kTailSize;

std::string_view NamePart(std::string_view forName)
{
    return forName.substr(0, std::min(forName.size(), kMaxNamePart));
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The random digits of temporary names. The device is asked for a seed once per thread:
// making one for each name cost more than writing a 100 KiB file (it probes the processor
// every time it is made). The names need not be secret, only unlikely to be taken. After
// a name was taken the engine is seeded afresh, so that a forked child, which goes on
// with its parent's engine, does not walk through the parent's names one by one.
std::uint32_t RandomBits(bool reseed)
{
    const auto seeded = [] {
        std::random_device device;
        std::seed_seq seed {device(), device(), device(), device()};
        return std::mt19937(seed);
    };
    thread_local std::mt19937 engine = seeded();
    if (reseed) engine = seeded();
    return static_cast<std::uint32_t>(engine());
}

}  // namespace

TemporaryFile::TemporaryFile(int folderFd, std::string_view forName, mode_t mode, std::string shownPath)
    : folderFd_(folderFd), shownPath_(std::move(shownPath))
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(NamePart(forName));
        name += kMark;
        for (std::uint32_t bits = RandomBits(attempt > 0), i = 0; i < kRandomDigits; ++i, bits >>= 4) name += kHex[bits & 0xF];
        name += kEnd;
        const int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            fd_ = UniqueFd(fd);
            name_ = std::move(name);
            return;
        }
        if (errno != EEXIST) throw FileError::FromErrno("Cannot write", shownPath_, errno);
    }
    throw FileError::FromErrno("Cannot write", shownPath_, EEXIST);
}

TemporaryFile::~TemporaryFile()
{
    if (!name_.empty()) ::unlinkat(folderFd_, name_.c_str(), 0);
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folderFd_(other.folderFd_),
      fd_(std::move(other.fd_)),
      name_(std::exchange(other.name_, {})),
      shownPath_(std::move(other.shownPath_))
{
}

void TemporaryFile::Finish(bool sync)
{
    if (sync && ::fsync(fd_.get()) != 0) throw FileError::FromErrno("Cannot write", shownPath_, errno);
    if (const int error = fd_.Close(); error != 0) throw FileError::FromErrno("Cannot write", shownPath_, error);
}

void TemporaryFile::RenameTo(const std::string& name)
{
    if (::renameat(folderFd_, name_.c_str(), folderFd_, name.c_str()) != 0)
        throw FileError::FromErrno("Cannot replace", shownPath_, errno);
    name_.clear();
}

bool IsTemporaryFileName(std::string_view name)
{
    if (name.size() < kTailSize || !name.ends_with(kEnd)) return false;
    const std::string_view tail = name.substr(name.size() - kTailSize);
    const std::string_view digits = tail.substr(kMark.size(), kRandomDigits);
    return tail.starts_with(kMark) && std::all_of(digits.begin(), digits.end(), IsHexDigit);
}

bool IsTemporaryFileFor(std::string_view name, std::string_view forName)
{
    return IsTemporaryFileName(name) && name.substr(0, name.size() - kTailSize) == NamePart(forName);
}

}  // namespace qn
