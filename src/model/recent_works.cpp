#include "model/recent_works.h"

#include "platform/atomic_file.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace qn {

namespace {

// The list is written unsynced: a power failure can take back its last change or empty
// it, which costs the person only a shortcut in the Work menu (every work file is saved
// durably on its own); two waits for the disk on every opening of another work do not
// pay for that. While the system runs, readers see the whole old or new list as before.
constexpr Durability kListDurability = Durability::kUnsynced;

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

std::string RecentWorks::Read() const
{
    if (!EntryExists(filePath_)) return {};
    try {
        return ReadWholeFile(filePath_, read_limits::kSmallFile);
    } catch (const RefusedFileError&) {
        // Something planted or runaway (a pipe, a device, a file of megabytes) holds no
        // list anyone wrote: nothing of it can be read, and the next Add writes it clean.
        return {};
    }
}

std::vector<std::string> RecentWorks::List() const
{
    return Parse(Read());
}

std::vector<std::string> RecentWorks::Parse(const std::string& content)
{
    std::istringstream lines(content);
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
    const std::string before = Read();
    std::vector<std::string> works = Parse(before);
    std::erase(works, path);
    works.insert(works.begin(), path);
    if (works.size() > kMaxCount) works.resize(kMaxCount);
    // Opening the newest work again changes nothing: the file is not written again. A
    // file that is not exactly what would be written is written clean.
    const std::string after = Content(works);
    if (after != before) WriteFileAtomically(filePath_, after, kListDurability);
}

void RecentWorks::Remove(const std::string& workFile)
{
    std::vector<std::string> works = List();
    if (std::erase(works, AbsolutePath(workFile)) == 0) return;
    WriteFileAtomically(filePath_, Content(works), kListDurability);
}

std::string RecentWorks::Content(const std::vector<std::string>& works)
{
    std::string content;
    for (const std::string& work : works) content += work + "\n";
    return content;
}

}  // namespace qn
