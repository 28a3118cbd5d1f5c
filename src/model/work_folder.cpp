/*
 * Maps a work's data folder to paths under the settings' works folder, and reads and writes the
 * files kept there. Each chapter has a folder named from its ID, holding numbered snapshot
 * documents in the work's document format and "snap<n>.txt" descriptions; beside these sit side
 * files and a picture folder. Every path is built through Path, which throws FileError for a data
 * folder name that is not plain, so Exists, Inputs and FindPictureFile check the name first and
 * give nothing instead. Writers call Prepare, and PrepareChapterFolder moves any leftover folder
 * of the same name aside before making a chapter's first snapshot.
 */
#include "model/work_folder.h"

#include "model/settings.h"
#include "model/starter_work.h"
#include "model/work_engine.h"
#include "platform/clock.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace qn {

std::string DocumentExtension(const _engine& engine)
{
    // Delegates to the overload that takes the format code.
    return DocumentExtension(engine.documentFormat);
}

std::string DocumentExtension(std::uint8_t documentFormat)
{
    // Codes 1 to 4 give an extension; any other code gives an empty string, which SnapshotDocument
    // refuses and ReadSnapshotFileName treats as "no document names".
    switch (documentFormat) {
    case 1: return "txt";
    case 2: return "rtf";
    case 3: return "docx";
    case 4: return "odt";
    default: return {};
    }
}

std::string EditorCommand(const _engine& engine, const _qnSettings& settings)
{
    // Uses the same codes as DocumentExtension to pick the editor command from the settings; an
    // unknown format gives an empty command.
    switch (engine.documentFormat) {
    case 1: return settings.editorTXT;
    case 2: return settings.editorRTF;
    case 3: return settings.editorDOC;
    case 4: return settings.editorODT;
    default: return {};
    }
}

// ---------------------------------------------------------------------------------------
// The layout's names

std::string WorkFolder::ChapterFolderName(std::uint16_t chapterId)
{
    // Chapter ID 12 gives "chpt12".
    return "chpt" + std::to_string(chapterId);
}

std::string WorkFolder::SnapshotDocumentName(int snapshot, std::string_view extension)
{
    // Snapshot 2 with extension "rtf" gives "2.rtf".
    return std::to_string(snapshot) + "." + std::string(extension);
}

std::string WorkFolder::SnapshotDescriptionName(int snapshot)
{
    // Snapshot 2 gives "snap2.txt".
    return "snap" + std::to_string(snapshot) + ".txt";
}

SnapshotFileName WorkFolder::ReadSnapshotFileName(std::string_view name, std::string_view extension)
{
    // The number between `prefix` and `suffix`; 0 when there is none.
    const auto numbered = [&](std::string_view prefix, std::string_view suffix) -> unsigned {
        // At least one character must lie between prefix and suffix, so "snap.txt" gives 0.
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            return 0;
        const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // A leading zero or any non-digit gives 0, so "snap01.txt" and "snap1a.txt" are not
        // snapshot files, and no snapshot is ever numbered 0.
        if (digits[0] == '0' || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        unsigned number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // A number that overflows unsigned, or reaches kPastAnyCount, comes back as kPastAnyCount
        // rather than 0, so the name still counts as a snapshot file.
        return error != std::errc() || number >= SnapshotFileName::kPastAnyCount ? SnapshotFileName::kPastAnyCount
                                                                                 : number;
    };
    // Description names are tried first: "snap3.txt" gives description 3, and with extension
    // "txt", "3.txt" gives document 3.
    if (const unsigned m = numbered("snap", ".txt")) return {SnapshotFileName::Kind::kDescription, m};
    // With no extension, only description names are recognised.
    if (!extension.empty())
        if (const unsigned m = numbered("", "." + std::string(extension))) return {SnapshotFileName::Kind::kDocument, m};
    // A name of neither form gives the default SnapshotFileName.
    return {};
}

// ---------------------------------------------------------------------------------------
// Paths

std::string WorkFolder::Path() const
{
    const std::string name = work_.dataFolder.str();
    // A name such as "../x" from a damaged or crafted work file would reach outside the
    // works folder.
    if (!IsPlainName(name))
        throw FileError(
            FillText(CoreText("qn::DataFolder", "Refusing the work data folder \"%1\": not a plain folder name"), {name}));
    // With worksPath "/w" and data folder "data_newwork", this gives "/w/data_newwork".
    return settings_.worksPath + "/" + name;
}

bool WorkFolder::Exists() const
{
    // The name is checked first, so an unsafe name gives false instead of the exception Path would
    // throw.
    return IsPlainName(work_.dataFolder.str()) && FolderExists(Path());
}

bool WorkFolder::Writable() const
{
    // Only a work that has a file name counts as writable.
    return work_.hasFileName;
}

CommandInputs WorkFolder::Inputs() const
{
    CommandInputs inputs;
    inputs.workFile = work_.workFilePath;
    // An unsafe name leaves dataFolder at its default instead of throwing.
    if (IsPlainName(work_.dataFolder.str())) inputs.dataFolder = Path();
    return inputs;
}

std::string WorkFolder::ChapterFolder(std::uint16_t chapterId) const
{
    return Path() + "/" + ChapterFolderName(chapterId);
}

std::string WorkFolder::SnapshotDocument(std::uint16_t chapterId, int snapshot) const
{
    const std::string extension = DocumentExtension(work_);
    // Refused here so that no document name without an extension is ever built.
    if (extension.empty())
        throw FileError(CoreText("qn::DataFolder", "The work's document format is none of txt, rtf, docx and odt."));
    return ChapterFolder(chapterId) + "/" + SnapshotDocumentName(snapshot, extension);
}

std::string WorkFolder::SnapshotDescription(std::uint16_t chapterId, int snapshot) const
{
    return ChapterFolder(chapterId) + "/" + SnapshotDescriptionName(snapshot);
}

std::string WorkFolder::SideFile(std::string_view name) const
{
    return Path() + "/" + std::string(name);
}

std::string WorkFolder::SnapshotChangeRecord() const
{
    return SideFile(kSnapshotChangeRecordName);
}

std::string WorkFolder::SnapshotChangeStage() const
{
    return SideFile(kSnapshotChangeStageName);
}

std::string WorkFolder::PictureFolder() const
{
    return SideFile(kPictureFolderName);
}

std::string WorkFolder::PictureNotesFile() const
{
    return PictureFolder() + "/" + std::string(kPictureNotesName);
}

// ---------------------------------------------------------------------------------------
// Reading

std::optional<_snap_data> WorkFolder::ReadSnapshotDescription(std::uint16_t chapterId, int snapshot, bool whole) const
{
    const std::string file = SnapshotDescription(chapterId, snapshot);
    // A missing description gives nullopt; whole chooses LoadCompleteFile over LoadFromFile.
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
    // Unlike ReadSnapshotDescription, this does not check first that the file exists.
    _snap_data description;
    description.LoadCompleteFile(SnapshotDescription(chapterId, snapshot));
    return description;
}

std::optional<std::string> WorkFolder::PictureNotesText() const
{
    const std::string notes = PictureNotesFile();
    // A missing notes file gives nullopt; the read is bounded by read_limits::kPictureNotes.
    if (!EntryExists(notes)) return std::nullopt;
    return ReadWholeFile(notes, read_limits::kPictureNotes);
}

std::optional<std::string> WorkFolder::FindPictureFile(const std::string& name) const
{
    // A name that is not plain is refused before it is joined to any folder.
    if (!IsPlainName(name)) return std::nullopt;
    // The shared faces folder is searched before the work's imported pictures, so a face with the
    // same name wins.
    const std::string face = settings_.dataPath + "/faces/" + name;
    if (FileExists(face)) return face;
    // Checked here so that PictureFolder, through Path, does not throw.
    if (!IsPlainName(work_.dataFolder.str())) return std::nullopt;
    const std::string imported = PictureFolder() + "/" + name;
    if (FileExists(imported)) return imported;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Writing

void WorkFolder::Prepare() const
{
    const std::string folder = Path();
    // When the data folder already exists, nothing is created, not even a missing picture folder
    // inside it.
    if (FolderExists(folder)) return;
    try {
        CreateFolder(folder);
        CreateFolder(PictureFolder());
    } catch (const FileError&) {
        // Not reported here: saving the notes file or a chapter's first snapshot fails
        // on the missing folder and says so.
    }
}

std::string WorkFolder::WriteSideFile(std::string_view name, std::string_view content, Durability durability) const
{
    const std::string path = SideFile(name);
    // Prepare runs first so the folder exists; a failure is then reported by WriteFileAtomically.
    Prepare();
    WriteFileAtomically(path, content, durability);
    return path;
}

std::string WorkFolder::PrepareChapterFolder(const Clock& clock, std::uint16_t chapterId) const
{
    const std::string folder = ChapterFolder(chapterId);
    const std::string extension = DocumentExtension(work_);
    // Runs before anything is created, so the new chapter starts empty; if the move fails, it
    // throws and nothing is created.
    const std::string movedAsideTo = MoveLeftoverChapterFolderAside(clock, chapterId);
    try {
        CreateFolder(folder);
    } catch (const FileError&) {
        // Writing the description below fails on the missing folder and reports it.
    }
    try {
        const std::string first = SnapshotDocumentName(1, extension);
        // Copies the default first document, such as "1.txt" for the txt format, over whatever has
        // that name.
        CopyFileReplacing(settings_.dataPath + "/defaults/" + first, folder + "/" + first);
    } catch (const FileError&) {
        // Not reported: writing the chapter finds no document and says so there.
    }

    // The first description is dated today, both created and last modified; a failure in
    // SaveToFile is not caught here.
    _snap_data snapshot;
    snapshot.creationDate = clock.Today();
    snapshot.lastModifiedDate = snapshot.creationDate;
    snapshot.SaveToFile(folder + "/" + SnapshotDescriptionName(1));
    // An empty string when nothing was moved aside; otherwise the name to pass to
    // MovedAsideChapterMessage.
    return movedAsideTo;
}

std::string WorkFolder::MoveLeftoverChapterFolderAside(const Clock& clock, std::uint16_t chapterId) const
{
    // Whatever has the name already belongs to no chapter of this work: a copy that was
    // never saved, a chapter whose removal was not saved. Its text is neither given to
    // the new chapter nor lost: it is moved aside, the way the wizard moves a data folder.
    const std::string folder = ChapterFolder(chapterId);
    // Any entry with this name, file or folder, is moved; with none, nothing is moved and the
    // result is empty.
    if (!EntryExists(folder)) return {};
    const std::string dataFolder = Path();
    // The new name is chosen inside the data folder from the chapter folder's name and today's
    // date.
    std::string movedAsideTo = MovedAsideName(dataFolder, ChapterFolderName(chapterId), clock.Today());
    std::error_code error;
    // The error_code form turns a failed rename into a FileError that names both paths.
    std::filesystem::rename(folder, dataFolder + "/" + movedAsideTo, error);
    if (error)
        throw FileError(FillText(CoreText("qn::DataFolder", "Cannot move the leftover chapter folder \"%1\" aside to \"%2\": %3"),
                                 {folder, movedAsideTo, error.message()}));
    return movedAsideTo;
}

std::string WorkFolder::MovedAsideChapterMessage(std::uint16_t chapterId, const std::string& movedAsideTo) const
{
    // Both paths in the message are full: the chapter folder and the one it was moved to.
    return FillText(CoreText("qn::DataFolder", "The work's data folder already had a folder \"%1\", which belongs to "
                                               "no chapter of the work. The new chapter does not use it: it was kept, "
                                               "with everything in it, as \"%2\"."),
                    {ChapterFolder(chapterId), Path() + "/" + movedAsideTo});
}

}  // namespace qn
