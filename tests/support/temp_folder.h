#pragma once

#include <string>

namespace qn::test {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes `content` to `path`, replacing it; creates nothing else.
void WriteFile(const std::string& path, const std::string& content);
// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Sets an environment variable for one scope and restores the previous value (or its absence).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);  // value nullptr: unset
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadValue_ = false;
};

// Changes the current folder for one scope.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& path);
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string old_;
};

// Makes every write past `bytes` of any file fail with EFBIG for one scope (RLIMIT_FSIZE),
// the kernel's own way to fail a writer part-way. Works as root, where permissions refuse
// nothing.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(unsigned long bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    unsigned long oldSoft_ = 0;
};

}  // namespace qn::test
