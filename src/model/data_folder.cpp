/*
 * Builds the paths and file names of a work's data folder and prepares its folders on disk. Every
 * path goes through DataFolderPath, which throws FileError for a data folder name that is not
 * plain; WorkInputs and FindPictureFile test the name first and skip the folder instead. Snapshot
 * names are spelt by two builder functions and read back by ReadSnapshotFileName.
 * PrepareChapterFolder moves any leftover aside, creates the folder and writes snapshot 1.
 * MovedAsideChapterMessage turns the name it returns into the person's message.
 */
#include "model/data_folder.h"

#include "model/settings.h"
#include "model/starter_work.h"
#include "model/work_engine.h"
#include "platform/clock.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "model/snapshot_description.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace qn {

std::string DocumentExtension(const _engine& engine)
{
    return DocumentExtension(engine.documentFormat);
}

// Formats are numbered 1 to 4; 0 or any other value gives an empty extension.
std::string DocumentExtension(std::uint8_t documentFormat)
{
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
    switch (engine.documentFormat) {
    case 1: return settings.editorTXT;
    case 2: return settings.editorRTF;
    case 3: return settings.editorDOC;
    case 4: return settings.editorODT;
    default: return {};
    }
}

std::string DataFolderPath(const _engine& engine, const _qnSettings& settings)
{
    const std::string name = engine.dataFolder.str();
    // A name such as "../x" from a damaged or crafted work file would reach outside the
    // works folder.
    if (!IsPlainName(name))
        throw FileError(
            FillText(CoreText("qn::DataFolder", "Refusing the work data folder \"%1\": not a plain folder name"), {name}));
    return settings.worksPath + "/" + name;
}

CommandInputs WorkInputs(const _engine& engine, const _qnSettings& settings)
{
    CommandInputs inputs;
    inputs.workFile = engine.workFilePath;
    // The name is tested first so a bad one leaves dataFolder empty instead of throwing; the work
    // file is still listed.
    if (IsPlainName(engine.dataFolder.str())) inputs.dataFolder = DataFolderPath(engine, settings);
    return inputs;
}

std::string ChapterFolderPath(const _engine& engine, const _qnSettings& settings,
                              std::uint16_t chapterId)
{
    // For ID 7 this gives ".../chpt7".
    return DataFolderPath(engine, settings) + "/chpt" + std::to_string(chapterId);
}

std::string SnapshotDocumentName(int snapshot, std::string_view extension)
{
    return std::to_string(snapshot) + "." + std::string(extension);
}

std::string SnapshotDescriptionName(int snapshot)
{
    return "snap" + std::to_string(snapshot) + ".txt";
}

SnapshotFileName ReadSnapshotFileName(std::string_view name, std::string_view extension)
{
    // The number between `prefix` and `suffix`; 0 when there is none.
    const auto numbered = [&](std::string_view prefix, std::string_view suffix) -> unsigned {
        // The size test requires at least one digit, so digits[0] below is in range.
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            return 0;
        const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // For "snap12.txt" the digits are "12", giving 12. A leading zero or a non-digit gives 0,
        // so "snap01.txt" and "snapx.txt" are not snapshot files.
        if (digits[0] == '0' || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        unsigned number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // A number that overflows or reaches kPastAnyCount becomes kPastAnyCount, so the name is
        // still a snapshot file but counts past any count.
        return error != std::errc() || number >= SnapshotFileName::kPastAnyCount ? SnapshotFileName::kPastAnyCount
                                                                                 : number;
    };
    if (const unsigned m = numbered("snap", ".txt")) return {SnapshotFileName::Kind::kDescription, m};
    // An empty extension would make the suffix ".", and a name such as "5." would read as a
    // document.
    if (!extension.empty())
        if (const unsigned m = numbered("", "." + std::string(extension))) return {SnapshotFileName::Kind::kDocument, m};
    return {};
}

void PrepareDataFolder(const _engine& engine, const _qnSettings& settings)
{
    const std::string folder = DataFolderPath(engine, settings);
    // An existing folder is not checked for its "graph" subfolder.
    if (FolderExists(folder)) return;
    try {
        CreateFolder(folder);
        CreateFolder(folder + "/graph");
    } catch (const FileError&) {
        // Not reported here: saving the notes file or a chapter's first snapshot fails
        // on the missing folder and says so.
    }
}

std::string PrepareChapterFolder(const _engine& engine, const _qnSettings& settings, const Clock& clock,
                                 std::uint16_t chapterId)
{
    const std::string folder = ChapterFolderPath(engine, settings, chapterId);
    const std::string extension = DocumentExtension(engine);
    // Whatever has the name already belongs to no chapter of this work: a copy that was
    // never saved, a chapter whose removal was not saved. Its text is neither given to
    // the new chapter nor lost: it is moved aside, the way the wizard moves a data folder.
    std::string movedAsideTo;
    // EntryExists rather than FolderExists: a plain file with the name is in the way too.
    if (EntryExists(folder)) {
        const std::string dataFolder = DataFolderPath(engine, settings);
        const std::string name = "chpt" + std::to_string(chapterId);
        movedAsideTo = MovedAsideName(dataFolder, name, clock.Today());
        std::error_code error;
        // The error_code form turns a failed rename into FileError with the system message, before
        // anything is created.
        std::filesystem::rename(folder, dataFolder + "/" + movedAsideTo, error);
        if (error)
            throw FileError(FillText(CoreText("qn::DataFolder", "Cannot move the leftover chapter folder \"%1\" aside to \"%2\": %3"),
                                     {folder, movedAsideTo, error.message()}));
    }
    try {
        CreateFolder(folder);
    } catch (const FileError&) {
        // Writing snap1.txt below fails on the missing folder and reports it.
    }
    try {
        const std::string first = SnapshotDocumentName(1, extension);
        CopyFileReplacing(settings.dataPath + "/defaults/" + first, folder + "/" + first);
    } catch (const FileError&) {
        // Not reported: writing the chapter finds no document and says so there.
    }

    _snap_data snapshot;
    snapshot.creationDate = clock.Today();
    snapshot.lastModifiedDate = snapshot.creationDate;
    // Unlike the steps above, a failure here is not caught and reaches the caller as FileError.
    snapshot.SaveToFile(folder + "/" + SnapshotDescriptionName(1));
    return movedAsideTo;
}

std::string MovedAsideChapterMessage(const _engine& engine, const _qnSettings& settings, std::uint16_t chapterId,
                                     const std::string& movedAsideTo)
{
    const std::string dataFolder = DataFolderPath(engine, settings);
    const std::string chapterFolder = ChapterFolderPath(engine, settings, chapterId);
    return FillText(CoreText("qn::DataFolder", "The work's data folder already had a folder \"%1\", which belongs to "
                                               "no chapter of the work. The new chapter does not use it: it was kept, "
                                               "with everything in it, as \"%2\"."),
                    {chapterFolder, dataFolder + "/" + movedAsideTo});
}

std::optional<std::string> FindPictureFile(const _engine& engine, const _qnSettings& settings,
                                           const std::string& name)
{
    // A plain name cannot leave the folders searched. The shared faces folder is tried first, so
    // its picture wins over an imported one with the same name.
    if (!IsPlainName(name)) return std::nullopt;
    const std::string face = settings.dataPath + "/faces/" + name;
    if (FileExists(face)) return face;
    // Tested before DataFolderPath, so a bad data folder name gives none instead of throwing.
    if (!IsPlainName(engine.dataFolder.str())) return std::nullopt;
    const std::string imported = DataFolderPath(engine, settings) + "/graph/" + name;
    if (FileExists(imported)) return imported;
    return std::nullopt;
}

}  // namespace qn
