#pragma once

#include "model/snapshot_description.h"
#include "platform/atomic_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn {

class _engine;
class _qnSettings;

// The open work's data folder as one thing: the paths of everything in it, the rules
// about them and the writes to them. Windows and commands reach it through the session's
// operations (the work's own, and those beside each side file's format: story times,
// goals, compile choices, pictures), never by spelling a path themselves.
//
//   <data folder>/chpt<ID>/<M>.<ext>      text of snapshot M of the chapter with that ID
//   <data folder>/chpt<ID>/snap<M>.txt    its description file
//   <data folder>/graph/                  imported pictures and notes.txt
//   <data folder>/<side file>             storytime.txt, goals.txt, compile.txt, …
//
// It holds the work and the settings it was made with and must not outlive them. Every
// path is worked out when asked for, so it always follows the work's data folder name;
// one that is not a plain name throws FileError before any file is touched.
class WorkFolder {
public:
    WorkFolder(const _engine& work, const _qnSettings& settings) : work_(work), settings_(settings) {}

    // The data folder itself.
    std::string Path() const;
    // Whether it is there. False, not an error, for a name that is not a plain name.
    bool Exists() const;
    // Whether a file may be written into it for the work: a work that was never named has
    // the default data folder name, whose folder may belong to another never-named work.
    bool Writable() const;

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
    // The text of the pictures' notes file; none when there is none.
    std::optional<std::string> PictureNotesText() const;

    // Makes the data folder, with its "graph" folder, when it is missing (PrepareDataFolder).
    void Prepare() const;
    // Replaces side file `name` with `content` atomically, making the data folder first
    // when it is missing. Returns the file's path. Throws FileError.
    std::string WriteSideFile(std::string_view name, std::string_view content,
                              Durability durability = Durability::kSynced) const;

private:
    const _engine& work_;
    const _qnSettings& settings_;
};

}  // namespace qn
