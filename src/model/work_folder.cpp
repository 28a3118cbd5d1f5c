#include "model/work_folder.h"

#include "model/data_folder.h"
#include "model/work_engine.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

namespace qn {

std::string WorkFolder::Path() const
{
    return DataFolderPath(work_, settings_);
}

bool WorkFolder::Exists() const
{
    return IsPlainName(work_.dataFolder.str()) && FolderExists(Path());
}

bool WorkFolder::Writable() const
{
    return work_.hasFileName;
}

std::string WorkFolder::ChapterFolder(std::uint16_t chapterId) const
{
    return ChapterFolderPath(work_, settings_, chapterId);
}

std::string WorkFolder::SnapshotDocument(std::uint16_t chapterId, int snapshot) const
{
    const std::string extension = DocumentExtension(work_);
    if (extension.empty())
        throw FileError(CoreText("qn::DataFolder", "The work's document format is none of txt, rtf, docx and odt."));
    return ChapterFolder(chapterId) + "/" + SnapshotDocumentName(snapshot, extension);
}

std::string WorkFolder::SnapshotDescription(std::uint16_t chapterId, int snapshot) const
{
    return ChapterFolder(chapterId) + "/" + SnapshotDescriptionName(snapshot);
}

std::optional<_snap_data> WorkFolder::ReadSnapshotDescription(std::uint16_t chapterId, int snapshot, bool whole) const
{
    const std::string file = SnapshotDescription(chapterId, snapshot);
    if (!EntryExists(file)) return std::nullopt;
    _snap_data description;
    if (whole)
        description.LoadCompleteFile(file);
    else
        description.LoadFromFile(file);
    return description;
}

_snap_data WorkFolder::ReadWholeSnapshotDescription(std::uint16_t chapterId, int snapshot) const
{
    _snap_data description;
    description.LoadCompleteFile(SnapshotDescription(chapterId, snapshot));
    return description;
}

std::string WorkFolder::SideFile(std::string_view name) const
{
    return Path() + "/" + std::string(name);
}

std::optional<std::string> WorkFolder::PictureNotesText() const
{
    const std::string notes = Path() + "/graph/notes.txt";
    if (!EntryExists(notes)) return std::nullopt;
    return ReadWholeFile(notes, read_limits::kPictureNotes);
}

void WorkFolder::Prepare() const
{
    PrepareDataFolder(work_, settings_);
}

std::string WorkFolder::WriteSideFile(std::string_view name, std::string_view content, Durability durability) const
{
    const std::string path = SideFile(name);
    Prepare();
    WriteFileAtomically(path, content, durability);
    return path;
}

}  // namespace qn
