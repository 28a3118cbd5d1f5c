#include "model/recent_works.h"

#include "platform/atomic_file.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace qn {

namespace {

// A path the list can hold: absolute, and without the line break that ends an entry or
// the NUL byte no file name has.
bool IsStorablePath(const std::string& path)
{
    return !path.empty() && path.front() == '/' && path.find_first_of(std::string("\n\r\0", 3)) == std::string::npos;
}

std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

RecentWorks RecentWorks::InUserFolder(const std::string& userPath)
{
    return RecentWorks(userPath + "/recent.txt");
}

std::vector<std::string> RecentWorks::List() const
{
    if (!EntryExists(filePath_)) return {};
    std::istringstream lines(ReadWholeFile(filePath_));
    std::vector<std::string> works;
    std::string line;
    while (works.size() < kMaxCount && std::getline(lines, line)) {
        if (!IsStorablePath(line) || std::find(works.begin(), works.end(), line) != works.end()) continue;
        works.push_back(line);
    }
    return works;
}

void RecentWorks::Add(const std::string& workFile)
{
    const std::string path = AbsolutePath(workFile);
    if (!IsStorablePath(path)) return;  // a name with a line break cannot be listed
    std::vector<std::string> works = List();
    std::erase(works, path);
    works.insert(works.begin(), path);
    if (works.size() > kMaxCount) works.resize(kMaxCount);
    Write(works);
}

void RecentWorks::Remove(const std::string& workFile)
{
    std::vector<std::string> works = List();
    if (std::erase(works, AbsolutePath(workFile)) == 0) return;
    Write(works);
}

void RecentWorks::Write(const std::vector<std::string>& works) const
{
    std::string content;
    for (const std::string& work : works) content += work + "\n";
    WriteFileAtomically(filePath_, content);
}

}  // namespace qn
