/*
 * Builds the paths of chapter snapshot documents inside the work's data folder, and the texts that
 * say why such a document cannot be read. Every path comes from SnapshotDocumentPath, which
 * returns an empty string for an unknown format, a snapshot below 1, or a WorkFolder exception.
 */
#include "words/chapter_documents.h"

#include "model/chapter_list.h"
#include "model/work_folder.h"
#include "model/work_engine.h"
#include "platform/core_text.h"
#include "platform/file_error.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <sys/stat.h>

namespace qn {

std::string SnapshotDocumentPath(const _engine& work, const _qnSettings& settings, std::uint16_t chapterId,
                                 int snapshot)
{
    const std::string extension = DocumentExtension(work);
    // A chapter without snapshots has snapshotCount 0, so its latest path comes back empty here.
    if (extension.empty() || snapshot < 1) return {};
    try {
        // Any std::exception from building the folder path becomes an empty path, the same answer
        // callers already handle for an unknown format.
        return WorkFolder(work, settings).ChapterFolder(chapterId) + "/" + WorkFolder::SnapshotDocumentName(snapshot, extension);
    } catch (const std::exception&) {
        return {};  // a data folder name that is no plain name
    }
}

std::string LatestDocumentPath(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter)
{
    return SnapshotDocumentPath(work, settings, chapter.id, chapter.snapshotCount);
}

std::vector<std::string> LatestDocumentPaths(const _engine& work, const _qnSettings& settings)
{
    std::vector<std::string> paths;
    // Empty entries are kept, so entry i still belongs to the i-th chapter in the list.
    for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get())
        paths.push_back(LatestDocumentPath(work, settings, *chapter));
    return paths;
}

std::string UnknownDocumentFormatText()
{
    return CoreText("qn::Documents", "The work's document format is unknown.");
}

namespace {

// Why `folder` is no folder, `missing` when it is not there; empty when it is a folder.
std::string NoFolderReason(const std::string& folder, const std::string& missing)
{
    struct stat info {};
    // Only ENOENT maps to the caller's `missing` text; any other stat failure, such as a
    // permission error, reports the system's own message.
    if (::stat(folder.c_str(), &info) != 0) return errno == ENOENT ? missing : std::strerror(errno);
    return S_ISDIR(info.st_mode) ? std::string() : CoreText("qn::Documents", "it is not a folder");
}

}  // namespace

std::string MissingChapterFolderText(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter)
{
    // This check comes before WorkFolder is built, so a chapter without snapshots never reaches
    // the calls that can throw.
    if (chapter.snapshotCount == 0) return {};
    const std::string folder = WorkFolder(work, settings).ChapterFolder(chapter.id);
    const std::string data = WorkFolder(work, settings).Path();
    // The data folder is checked first, so when it is missing the text names it instead of each
    // chapter's folder.
    std::string reason = NoFolderReason(data, CoreText("qn::Documents", "the work's data folder is not there"));
    if (!reason.empty()) return FileErrorText("Cannot read folder", data, reason);
    reason = NoFolderReason(folder, CoreText("qn::Documents", "the chapter's folder is not there, though the work "
                                                              "file counts snapshots of it"));
    if (!reason.empty()) return FileErrorText("Cannot read folder", folder, reason);
    return {};
}

}  // namespace qn
