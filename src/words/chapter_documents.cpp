#include "words/chapter_documents.h"

#include "model/chapter_list.h"
#include "model/data_folder.h"
#include "model/work_engine.h"
#include "platform/core_text.h"

#include <exception>

namespace qn {

std::string SnapshotDocumentPath(const _engine& work, const _qnSettings& settings, std::uint16_t chapterId,
                                 int snapshot)
{
    const std::string extension = DocumentExtension(work);
    if (extension.empty() || snapshot < 1) return {};
    try {
        return ChapterFolderPath(work, settings, chapterId) + "/" + std::to_string(snapshot) + "." + extension;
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
    for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get())
        paths.push_back(LatestDocumentPath(work, settings, *chapter));
    return paths;
}

std::string UnknownDocumentFormatText()
{
    return CoreText("qn::Documents", "The work's document format is unknown.");
}

}  // namespace qn
