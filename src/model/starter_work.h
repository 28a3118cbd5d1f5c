#pragma once

#include "model/description.h"
#include "model/work_header.h"
#include "model/work_names.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qn {

class Clock;
class WorkSession;
class _engine;
class _qnSettings;

// What the new-work wizard asks for.
struct StarterChoices {
    std::string workName;  // cut to 96 bytes
    std::string author;    // cut to 64 bytes
    std::uint8_t workForm = 0;
    std::uint8_t genre = 0;
    std::uint8_t subgenre = 0;  // 255: a genre without subgenres
    bool management = true;     // chapters keep a folder with snapshots
    Description description;
    std::uint8_t documentFormat = 1;  // 1 txt … 4 odt; anything else gives txt
    WorkNames names;                  // data folder and work file in the works folder
    bool chapter = true;    // a first chapter, "First chapter"
    bool scene = true;      // with a first scene, "Introduction" (only with the chapter)
    bool character = true;  // a first character, the scene's point of view
    bool female = true;     // the character is "Eva" rather than "Adam"
};

// The complete starting work for those choices, not on disk yet: a fresh header (nothing
// of any other work), the first character, the first chapter (ID 1, actual, one snapshot
// with management) and its first scene. workFileName is set; workFilePath and
// hasFileName wait for WriteNewWork.
std::unique_ptr<_engine> BuildStarterWork(const StarterChoices& choices);

// A new work's data folder in the works folder: the folder with its "graph" folder and
// the notes file of the work's pictures, and, with management, the folder with
// snapshot 1 of every chapter that counts a snapshot. Nothing of another work is reused:
// a folder of that name is first moved aside (see MovedAsideName) and left untouched.
//
// Throws FileError when any of it cannot be made; what was made is then removed again
// and a folder moved aside is back under its name. The same happens when the object goes
// away without Keep(), so a caller that fails later (writing the work file) leaves the
// works folder as it found it.
class NewDataFolder {
public:
    NewDataFolder(const _engine& work, const _qnSettings& settings, const Clock& clock);
    ~NewDataFolder();
    NewDataFolder(const NewDataFolder&) = delete;
    NewDataFolder& operator=(const NewDataFolder&) = delete;

    // The work is written: keep the new folder, and leave the old one where it was moved.
    void Keep() { kept_ = true; }
    // The name the folder that was there before now has; empty when there was none.
    const std::string& movedAsideTo() const { return movedAsideTo_; }

private:
    void Undo() noexcept;

    std::string worksPath_;
    std::string folder_;  // the new data folder's path
    std::string movedAsideTo_;
    bool made_ = false;
    bool kept_ = false;
};

// The name an existing data folder `folder` is moved to: `folder` + ".old-" + today as
// YYYYMMDD, then with "-2", "-3" … until the works folder holds nothing of that name.
// `today` is "DD MM YYYY"; another form gives `folder` + ".old", with the same counter.
std::string MovedAsideName(const std::string& worksPath, const std::string& folder, const std::string& today);

// Tells the person where the folder that had the new work's data folder name went.
std::string MovedAsideMessage(const std::string& folder, const std::string& movedAsideTo);

// The names a new work called `workName` is saved under: DeriveWorkNames of the name as
// the work keeps it (96 bytes), the data folder as the work file keeps it (64 bytes).
WorkNames NewWorkNames(std::string_view workName, const _qnSettings& settings);

// Writes a work that is not on disk yet into the works folder: its data folder
// (NewDataFolder), then the work file worksPath + "/" + workFileName, which replaces a
// file of that name only once it is complete. Then the work has its file name
// (workFilePath, hasFileName). Returns the name the old data folder was moved to, or
// empty. Throws FileError; the works folder and the work are then as they were.
std::string WriteNewWork(_engine& work, const _qnSettings& settings, const Clock& clock);
// The same for the open work of `session`, which has no files yet, once it has the main
// information `header`: its data folder, then Save as worksPath + "/" + workFileName.
// Throws FileError; the works folder is then as it was, and the work has the main
// information it had, unsaved.
std::string SaveNewWork(WorkSession& session, const _qnSettings& settings, const Clock& clock,
                        const WorkHeader& header, const std::string& workFileName);

}  // namespace qn
