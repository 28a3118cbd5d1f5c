#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

class UserDialogs;
class WorkSession;
class _engine;
class _qnSettings;

// The pictures of a work: the twelve default faces of the shared data folder and the
// pictures imported into the work's "graph" folder, with the notes of "graph/notes.txt".
// The operations below keep the notes list, the notes file and importedPicturesCount in
// step with the folder. Notes-file failures are shown through `dialogs` by the notes list
// itself and do not stop an operation; a picture file that cannot be copied or deleted
// throws FileError.

inline constexpr int kInternalPictures = 12;
inline constexpr const char* kImportedNote = "Imported by user.";

// "default<number>.bmp" for the default faces 1 … 12.
std::string InternalPictureName(int number);
// "Default man face #<n>" for faces 1 … 6, "Default woman face #<n − 6>" for 7 … 12.
std::string DefaultPictureLabel(int number);

// The imported pictures: every entry of the picture folder but the notes file, in the
// order the folder lists them. A missing folder has none.
std::vector<std::string> ImportedPictureNames(const _engine& work, const _qnSettings& settings);
// importedPicturesCount := the number of imported pictures the folder holds now. Files
// may have been put in or taken out behind the program's back.
void RecountImportedPictures(_engine& work, const _qnSettings& settings);

// Why a picture file named `name` cannot be imported, as the message for the person;
// empty when it can. The name becomes a path in the work's folder and a line of the notes
// file, and characters and locations keep it in a 32-byte field.
std::string ImportRefusal(const std::string& name);
// Whether the picture folder already holds an entry named `name`.
bool HasImportedPicture(const _engine& work, const _qnSettings& settings, const std::string& name);
// Copies the file `source` into the picture folder under its own name, replacing a
// picture of that name, and notes it "Imported by user." unless the name has a note
// already. The copy comes first: when it fails (FileError) the notes stay as they were.
void ImportPicture(_engine& work, const _qnSettings& settings, UserDialogs& dialogs, const std::string& source);

// Deletes the imported picture `name` with every note of that name, so that a later
// picture of the name starts without one. Throws FileError when the file stays.
void ErasePicture(_engine& work, const _qnSettings& settings, UserDialogs& dialogs, const std::string& name);

struct EraseAllResult {
    int oldCount = 0;   // importedPicturesCount before
    int removed = 0;    // files deleted
    int remaining = 0;  // entries that could not be deleted; they keep their notes
};
// Deletes every imported picture with its notes; the notes of default faces stay.
EraseAllResult EraseAllPictures(_engine& work, const _qnSettings& settings, UserDialogs& dialogs);

// Gives picture `name` the note `note` (made one line), replacing its first note or
// adding one, and writes the notes file.
void SetPictureNote(_engine& work, const _qnSettings& settings, UserDialogs& dialogs, const std::string& name,
                    const std::string& note);

// The same changes of the open work of `session`. Each is on disk when it is made, so the
// work stays as saved as it was; the session's listeners are told.
// RecountImportedPictures tells nobody when the count was right.
void RecountImportedPictures(WorkSession& session, const _qnSettings& settings);
void ImportPicture(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs, const std::string& source);
void ErasePicture(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs, const std::string& name);
EraseAllResult EraseAllPictures(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs);
void SetPictureNote(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs, const std::string& name,
                    const std::string& note);

// An imported picture with the characters and locations that show it (PictureUsers).
struct PictureInUse {
    std::string name;
    std::vector<std::string> users;
};
// The imported pictures that some character or location shows, in folder order.
std::vector<PictureInUse> ImportedPicturesInUse(const _engine& work, const _qnSettings& settings);

}  // namespace qn
