/*
 * Keeps the pictures imported into a work's picture folder in step with the notes list
 * `work.pictures`, the notes file it is saved to, and `importedPicturesCount`. Each `_engine`
 * operation changes the folder first, then updates and saves the notes, then recounts the folder,
 * so a failing copy or delete throws before any note changes. Names are checked with IsPlainName
 * and against the notes-file name before they are joined into a path. The WorkSession overloads
 * run the same operations through `session.ChangeFolder`.
 */
#include "model/picture_operations.h"

#include "model/character_list.h"
#include "model/work_folder.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace qn {

namespace {

// A character's or location's picture field holds this many bytes.
constexpr std::size_t kPictureNameCapacity = decltype(CharacterRecord::picture)::kCapacity;

// Writes the whole notes list to the work's notes file, handing `dialogs` to the notes list's own
// save.
void SaveNotes(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs)
{
    work.pictures.SaveToFile(WorkFolder(work, settings).PictureNotesFile(), dialogs);
}

// Removes every note of `name`; true when there was one.
bool RemoveNotes(_engine& work, const std::string& name)
{
    // Calls Remove until it returns false, so every note of the name goes, not only the first.
    bool removed = false;
    while (work.pictures.Remove(name)) removed = true;
    return removed;
}

}  // namespace

std::string InternalPictureName(int number)
{
    // No range check: 3 gives "default3.bmp", and 0 or 13 would still give a name.
    return "default" + std::to_string(number) + ".bmp";
}

std::string DefaultPictureLabel(int number)
{
    // Numbers up to 6 use the man label with the number as given, later ones the woman label
    // counted from 7. For example, 8 gives "Default woman face #2".
    return number <= 6 ? FillText(CoreText("qn::Pictures", "Default man face #%1"), {std::to_string(number)})
                       : FillText(CoreText("qn::Pictures", "Default woman face #%1"), {std::to_string(number - 6)});
}

std::vector<std::string> ImportedPictureNames(const _engine& work, const _qnSettings& settings)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code forms, a missing or unreadable folder yields an empty list instead of
    // throwing, and an error part-way through returns the names read so far.
    for (std::filesystem::directory_iterator it(WorkFolder(work, settings).PictureFolder(), error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        // Every entry type counts, subfolders included; only the notes file is left out.
        if (name != WorkFolder::kPictureNotesName) names.push_back(std::move(name));
    }
    return names;
}

void RecountImportedPictures(_engine& work, const _qnSettings& settings)
{
    work.importedPicturesCount = CountImportedPictures(WorkFolder(work, settings).PictureFolder());
}

std::string ImportRefusal(const std::string& name)
{
    // The first failing check gives the message. A line break is refused because the name becomes
    // one line of the notes file. A name such as "default3.bmp" is refused as a default face even
    // though it is plain.
    if (!IsPlainName(name) || name.find_first_of("\n\r") != std::string::npos)
        return FillText(CoreText("qn::Pictures", "\"%1\" cannot be used as the file name of a picture."), {name});
    if (name == WorkFolder::kPictureNotesName)
        return CoreText("qn::Pictures",
                        "A picture cannot be named \"notes.txt\": the work keeps the notes of its pictures in that file.");
    for (int number = 1; number <= kInternalPictures; ++number)
        if (name == InternalPictureName(number))
            return FillText(CoreText("qn::Pictures", "\"%1\" is the name of a default face. Rename the picture to import it."),
                            {name});
    // size() counts bytes, so a name of exactly kPictureNameCapacity bytes passes.
    if (name.size() > kPictureNameCapacity)
        return FillText(
            CoreText("qn::Pictures", "The file name \"%1\" is longer than %2 characters. Rename the picture to import it."),
            {name, std::to_string(kPictureNameCapacity)});
    return {};
}

bool HasImportedPicture(const _engine& work, const _qnSettings& settings, const std::string& name)
{
    // Invalid names answer false before any path is built from them.
    if (!IsPlainName(name) || name == WorkFolder::kPictureNotesName) return false;
    std::error_code error;
    // symlink_status does not follow a link, so a link counts as present even when its target is
    // gone. Any error is ignored and the answer comes from the status alone.
    return std::filesystem::exists(std::filesystem::symlink_status(WorkFolder(work, settings).PictureFolder() + "/" + name, error));
}

void ImportPicture(_engine& work, const _qnSettings& settings, UserDialogs& dialogs, const std::string& source)
{
    const std::string name = LastPathComponent(source);
    if (const std::string refusal = ImportRefusal(name); !refusal.empty()) throw FileError(refusal);
    // This must be read before the copy, because once the copy is made an entry of that name
    // always exists.
    const bool replacing = HasImportedPicture(work, settings, name);
    CopyFileReplacing(source, WorkFolder(work, settings).PictureFolder() + "/" + name);
    // A new picture starts with the import note, even over a note left from an earlier
    // picture of its name; one that replaces a picture keeps that picture's note.
    if (!replacing) {
        // SetNote returns false when the name has no note; the import note is then added instead.
        if (!work.pictures.SetNote(name, kImportedNote)) work.pictures.Add(name, kImportedNote);
        SaveNotes(work, settings, dialogs);
    } else if (work.pictures.GetNote(name) == "-1") {
        work.pictures.Add(name, kImportedNote);
        SaveNotes(work, settings, dialogs);
    }
    // The folder is recounted after every successful copy, whether the import added a picture or
    // replaced one.
    RecountImportedPictures(work, settings);
}

void ErasePicture(_engine& work, const _qnSettings& settings, UserDialogs& dialogs, const std::string& name)
{
    // Invalid names return silently, with nothing deleted and nothing recounted.
    if (!IsPlainName(name) || name == WorkFolder::kPictureNotesName) return;
    const std::string path = WorkFolder(work, settings).PictureFolder() + "/" + name;
    std::error_code error;
    // Removing an entry that is already gone sets no error, so the code goes on to drop that
    // name's notes.
    std::filesystem::remove(path, error);
    if (error) {
        // The count is refreshed before throwing, and the notes are left as they were.
        RecountImportedPictures(work, settings);
        throw FileError::FromErrno("Cannot delete", path, error.value());
    }
    // The notes file is written only when a note was removed.
    if (RemoveNotes(work, name)) SaveNotes(work, settings, dialogs);
    RecountImportedPictures(work, settings);
}

EraseAllResult EraseAllPictures(_engine& work, const _qnSettings& settings, UserDialogs& dialogs)
{
    EraseAllResult result;
    // Taken before the loop and the final recount, so the caller can compare it with `removed`.
    result.oldCount = work.importedPicturesCount;
    const std::string folder = WorkFolder(work, settings).PictureFolder();
    for (const std::string& name : ImportedPictureNames(work, settings)) {
        std::error_code error;
        // remove returns false for an entry that vanished after the listing, and it fails for a
        // non-empty subfolder. Both count as `remaining`, and their notes stay. For example, 5
        // entries with 1 failure give removed 4, remaining 1.
        if (std::filesystem::remove(folder + "/" + name, error) && !error) {
            ++result.removed;
            RemoveNotes(work, name);
        } else {
            ++result.remaining;
        }
    }
    // Saved once after the loop, even when nothing was removed.
    SaveNotes(work, settings, dialogs);
    RecountImportedPictures(work, settings);
    return result;
}

void SetPictureNote(_engine& work, const _qnSettings& settings, UserDialogs& dialogs, const std::string& name,
                    const std::string& note)
{
    // A note is one line of the notes file.
    std::string line = note;
    // Each CR or LF becomes a space, so "a\nb" is stored as "a b". The name itself is not checked
    // here.
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    if (!work.pictures.SetNote(name, line)) work.pictures.Add(name, line);
    SaveNotes(work, settings, dialogs);
}

std::vector<PictureInUse> ImportedPicturesInUse(const _engine& work, const _qnSettings& settings)
{
    std::vector<PictureInUse> inUse;
    // The name is taken by non-const reference so it can be moved into the result.
    for (std::string& name : ImportedPictureNames(work, settings)) {
        std::vector<std::string> users = PictureUsers(work, name);
        if (!users.empty()) inUse.push_back({std::move(name), std::move(users)});
    }
    return inUse;
}

void RecountImportedPictures(WorkSession& session, const _qnSettings& settings)
{
    const _engine& work = session.work();
    // When the disk count already matches, nothing runs through the session.
    if (CountImportedPictures(WorkFolder(work, settings).PictureFolder()) == work.importedPicturesCount) return;
    session.ChangeFolder([&](_engine& changed) { RecountImportedPictures(changed, settings); });
}

void ImportPicture(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs,
                   const std::string& source)
{
    session.ChangeFolder([&](_engine& work) { ImportPicture(work, settings, dialogs, source); });
}

void ErasePicture(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs, const std::string& name)
{
    session.ChangeFolder([&](_engine& work) { ErasePicture(work, settings, dialogs, name); });
}

EraseAllResult EraseAllPictures(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs)
{
    // ChangeFolder passes back the lambda's EraseAllResult.
    return session.ChangeFolder([&](_engine& work) { return EraseAllPictures(work, settings, dialogs); });
}

void SetPictureNote(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs, const std::string& name,
                    const std::string& note)
{
    session.ChangeFolder([&](_engine& work) { SetPictureNote(work, settings, dialogs, name, note); });
}

}  // namespace qn
