#include "platform/output_over_input.h"

#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/file_identity.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace qn {

namespace {

namespace fs = std::filesystem;

// The file `path` names, links followed; none when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    return IdentityOf(path, FollowLinks::kYes);
}

// Where a write to `output` lands: its absolute path with every link resolved, also a last
// link whose target is not there yet (writing through it would make that target).
fs::path WrittenPath(const std::string& output)
{
    std::error_code error;
    fs::path path = fs::absolute(output, error);
    if (error) return {};
    // As many links in a row as the system itself follows.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return fs::weakly_canonical(path, error);
}

// True when `written`, or a folder above it, is the folder `folder`.
bool LiesIn(const fs::path& written, const FileIdentity& folder)
{
    for (fs::path at = written; !at.empty(); at = at.parent_path()) {
        if (IdentityOf(at.string()) == folder) return true;
        if (at == at.root_path()) break;
    }
    return false;
}

// True when a file under `folder` (links not followed) is the file `file`.
bool HeldIn(const std::string& folder, const FileIdentity& file)
{
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        struct stat info {};
        if (::lstat(entry->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            FileIdentity {info.st_dev, info.st_ino} == file)
            return true;
    }
    return false;
}

}  // namespace

void RefuseOutputOverInput(const std::string& output, const CommandInputs& inputs)
{
    const std::optional<FileIdentity> existing = IdentityOf(output);
    if (existing && existing == IdentityOf(inputs.workFile))
        throw FileError(FillText(CoreText("qn::Outputs", "Cannot write \"%1\": it is the work file \"%2\", which is "
                                                         "read to make it; choose another file. Nothing was "
                                                         "written."),
                                 {output, inputs.workFile}));
    if (existing)
        for (const std::string& document : inputs.documents)
            if (existing == IdentityOf(document))
                throw FileError(FillText(CoreText("qn::Outputs", "Cannot write \"%1\": it is the document \"%2\", "
                                                                 "which is read to make it; choose another file. "
                                                                 "Nothing was written."),
                                         {output, document}));
    const std::optional<FileIdentity> dataFolder = IdentityOf(inputs.dataFolder);
    if (!dataFolder) return;
    struct stat info {};
    // A file with more than one name may have one in the data folder.
    const bool linked = existing && ::stat(output.c_str(), &info) == 0 && info.st_nlink > 1;
    if (LiesIn(WrittenPath(output), *dataFolder) || (linked && HeldIn(inputs.dataFolder, *existing)))
        throw FileError(FillText(CoreText("qn::Outputs", "Cannot write \"%1\": it is a file of the work's data folder "
                                                         "\"%2\"; choose a file outside it. Nothing was written."),
                                 {output, inputs.dataFolder}));
}

}  // namespace qn
