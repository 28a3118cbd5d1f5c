#pragma once

#include "model/snapshot_description.h"
#include "platform/atomic_file.h"
#include "platform/output_over_input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn {

class Clock;
class _engine;
class _qnSettings;

// "txt", "rtf", "docx" or "odt" for the work's document format; empty for any other value.
std::string DocumentExtension(const _engine& engine);
std::string DocumentExtension(std::uint8_t documentFormat);
// The editor command set for the work's document format; empty for any other format.
std::string EditorCommand(const _engine& engine, const _qnSettings& settings);

// What a name in a chapter folder is to the snapshots.
struct SnapshotFileName {
    enum class Kind { kOther, kDocument, kDescription };
    static constexpr unsigned kPastAnyCount = 0x10000;  // more than a work counts

    Kind kind = Kind::kOther;
    unsigned number = 0;  // M; kPastAnyCount for a number too large for a count; 0 for kOther
};

// The open work's data folder as one thing: the paths of everything in it, the rules
// about them and the writes to them. Windows and commands reach it through the session's
// operations (the work's own, and those beside each side file's format: story times, aliases,
// goals, compile choices, pictures), never by spelling a path themselves.
//
//   <data folder>/chpt<ID>/<M>.<ext>      text of snapshot M of the chapter with that ID
//   <data folder>/chpt<ID>/snap<M>.txt    its description file
//   <data folder>/graph/                  imported pictures and notes.txt
//   <data folder>/<side file>             storytime.txt, aliases.txt, goals.txt, compile.txt, …
//   <data folder>/snapshot-change.txt     the record of a snapshot change under way,
//   <data folder>/snapshot-change.files/  with the files it moved away
//
// worksPath/<data folder name from the work file>. The name is used only when it is a
// plain name: every path built from it throws FileError otherwise, before any file is
// touched. The layout's names (the static members) are the same for a data folder that is
// being built elsewhere, such as a restore's stage, and are spelled nowhere else.
//
// It holds the work and the settings it was made with and must not outlive them. Every
// path is worked out when asked for, so it always follows the work's data folder name.
class WorkFolder {
public:
    WorkFolder(const _engine& work, const _qnSettings& settings) : work_(work), settings_(settings) {}

    // "chpt<ID>".
    static std::string ChapterFolderName(std::uint16_t chapterId);
    // Snapshot M of a chapter is two files in the chapter's folder: its document "<M>.<ext>"
    // and its description file "snap<M>.txt", M a number from 1 without leading zeros.
    static std::string SnapshotDocumentName(int snapshot, std::string_view extension);
    static std::string SnapshotDescriptionName(int snapshot);
    // `extension` empty: only description names are recognised as snapshot files.
    static SnapshotFileName ReadSnapshotFileName(std::string_view name, std::string_view extension);
    static constexpr std::string_view kPictureFolderName = "graph";
    static constexpr std::string_view kPictureNotesName = "notes.txt";
    static constexpr std::string_view kSnapshotChangeRecordName = "snapshot-change.txt";
    static constexpr std::string_view kSnapshotChangeStageName = "snapshot-change.files";
    static constexpr std::string_view kChapterAppendRecordName = "chapter-append.txt";
    static constexpr std::string_view kChapterAppendStageName = "chapter-append.files";

    // The data folder itself.
    std::string Path() const;
    // Whether it is there. False, not an error, for a name that is not a plain name.
    bool Exists() const;
    // Whether a file may be written into it for the work: a work that was never named has
    // the default data folder name, whose folder may belong to another never-named work.
    bool Writable() const;
    // What every command on the work reads: its work file and its data folder (none when
    // its name is not a plain name, as then nothing in it is read), for
    // RefuseOutputOverInput. A command that reads documents adds them.
    CommandInputs Inputs() const;

    std::string ChapterFolder(std::uint16_t chapterId) const;
    // Snapshot M of a chapter: its document and its description file. The document throws
    // FileError for a work whose document format is none of the four.
    std::string SnapshotDocument(std::uint16_t chapterId, int snapshot) const;
    std::string SnapshotDescription(std::uint16_t chapterId, int snapshot) const;

    // The description of snapshot M of a chapter; none when its file is missing. Throws
    // FileError when it is there and cannot be read, and, `whole`, when it ends before its
    // end (_snap_data::LoadCompleteFile), for a caller that must not go on with a damaged one.
    std::optional<_snap_data> ReadSnapshotDescription(std::uint16_t chapterId, int snapshot, bool whole = false) const;
    // The same for a description that must be there: a missing file throws FileError too.
    _snap_data ReadWholeSnapshotDescription(std::uint16_t chapterId, int snapshot) const;

    // The side file `name` (one of the side files' names, such as kStoryTimeFileName).
    std::string SideFile(std::string_view name) const;
    // The record of a snapshot change under way and the folder of the files it moved away.
    std::string SnapshotChangeRecord() const;
    std::string SnapshotChangeStage() const;

    std::string PictureFolder() const;
    std::string PictureNotesFile() const;
    // The text of the pictures' notes file; none when there is none.
    std::optional<std::string> PictureNotesText() const;
    // The file of picture `name`: the shared faces folder first, then the picture folder.
    // None when neither holds it, or when the name is not a plain file name.
    std::optional<std::string> FindPictureFile(const std::string& name) const;

    // Makes the data folder, with its picture folder, when it is missing; an existing data
    // folder is left alone. A folder that cannot be made is not reported: whatever needs it
    // later fails there.
    void Prepare() const;
    // Replaces side file `name` with `content` atomically, making the data folder first
    // when it is missing. Returns the file's path. Throws FileError.
    std::string WriteSideFile(std::string_view name, std::string_view content,
                              Durability durability = Durability::kSynced) const;

    // Makes the folder of a chapter that is being made, with snapshot 1: the starting
    // document of the work's format copied from dataPath/defaults, and its description
    // written with today's date for both dates and an empty description. Anything already
    // under the folder's name is a leftover of no chapter of the work: it is first moved
    // aside, within the data folder, to the name MovedAsideName gives ("chpt7.old-20261213"),
    // never reused. Returns that name; empty when nothing was in the way.
    // Folder creation and the copy report nothing; a leftover that cannot be moved aside and
    // writing the description throw FileError.
    std::string PrepareChapterFolder(const Clock& clock, std::uint16_t chapterId) const;
    // Moves whatever is under the folder name of the new chapter `chapterId` aside, as
    // PrepareChapterFolder does, and returns the name it went to; empty when nothing was
    // there. Throws FileError when it cannot be moved.
    std::string MoveLeftoverChapterFolderAside(const Clock& clock, std::uint16_t chapterId) const;
    // What the person is told when PrepareChapterFolder moved a leftover aside from the
    // folder of the chapter with `chapterId`: both folders, by their paths.
    std::string MovedAsideChapterMessage(std::uint16_t chapterId, const std::string& movedAsideTo) const;

private:
    const _engine& work_;
    const _qnSettings& settings_;
};

}  // namespace qn
