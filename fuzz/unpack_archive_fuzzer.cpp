// Unpacks arbitrary bytes as a packed archive into a fresh folder. A refused archive must
// leave the folder empty; an accepted one must give only regular files inside it, which
// pack and unpack again to the same names and contents.
#include "output/folder_packer.h"
#include "platform/file_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder on tmpfs where there is one: the unpacker syncs what it writes, which is
// free there and would make every run wait for a disk elsewhere. Removed at exit.
class WorkFolder {
public:
    WorkFolder()
    {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "qn-unpack-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~WorkFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.is_symlink()) std::abort();
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const WorkFolder folder;
    const fs::path& work = folder.path();
    const fs::path archive = work / "archive.bck";
    const fs::path out = work / "out";
    const fs::path again = work / "again";
    fs::remove_all(out);
    fs::remove_all(again);
    fs::create_directory(out);
    fs::create_directory(again);
    {
        std::ofstream file(archive, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    const qn::_tarEngine packer;
    try {
        packer.UnpackArchive(archive.string(), out.string() + "/");
    } catch (const qn::FileError&) {
        if (!fs::is_empty(out)) std::abort();  // a refused archive writes nothing
        return 0;
    }

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(work)) ++entries;
    if (entries != 3) std::abort();  // nothing written beside the target folder

    const auto unpacked = Contents(out);
    packer.PackFolder(out.string() + "/", archive.string());
    packer.UnpackArchive(archive.string(), again.string() + "/");
    if (Contents(again) != unpacked) std::abort();
    return 0;
}
