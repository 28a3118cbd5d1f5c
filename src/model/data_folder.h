#pragma once

#include "platform/output_over_input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn {

class Clock;
class _engine;
class _qnSettings;

// The work data folder: everything of a work that is not in its work file.
//
//   worksPath/dataFolder/graph/             imported pictures and notes.txt
//   worksPath/dataFolder/chpt<ID>/<M>.<ext> text of snapshot M of the chapter with that ID
//   worksPath/dataFolder/chpt<ID>/snap<M>.txt   its description file
//
// The data folder's name comes from the work file, so it is used only when it is a plain
// name; the functions that build a path from it throw FileError otherwise, before any
// file is touched.

// "txt", "rtf", "docx" or "odt" for the work's document format; empty for any other value.
std::string DocumentExtension(const _engine& engine);
std::string DocumentExtension(std::uint8_t documentFormat);
// The editor command set for the work's document format; empty for any other format.
std::string EditorCommand(const _engine& engine, const _qnSettings& settings);

// worksPath + "/" + dataFolder.
std::string DataFolderPath(const _engine& engine, const _qnSettings& settings);
// The folder of the chapter with that ID: the data folder + "/chpt" + ID.
std::string ChapterFolderPath(const _engine& engine, const _qnSettings& settings,
                              std::uint16_t chapterId);

// Snapshot M of a chapter is two files in the chapter's folder: its document "<M>.<ext>"
// and its description file "snap<M>.txt", M a number from 1 without leading zeros. These
// are the only places that spell the names.
std::string SnapshotDocumentName(int snapshot, std::string_view extension);
std::string SnapshotDescriptionName(int snapshot);

// What a name in a chapter folder is to the snapshots.
struct SnapshotFileName {
    enum class Kind { kOther, kDocument, kDescription };
    static constexpr unsigned kPastAnyCount = 0x10000;  // more than a work counts

    Kind kind = Kind::kOther;
    unsigned number = 0;  // M; kPastAnyCount for a number too large for a count; 0 for kOther
};
// `extension` empty: only description names are recognised as snapshot files.
SnapshotFileName ReadSnapshotFileName(std::string_view name, std::string_view extension);

// What every command on the work reads: its work file and its data folder (none when its
// name is not a plain name, as then nothing in it is read), for RefuseOutputOverInput. A
// command that reads documents adds them.
CommandInputs WorkInputs(const _engine& engine, const _qnSettings& settings);

// Creates the data folder and its "graph" folder when the data folder is missing; an
// existing data folder is left alone. A folder that cannot be created is not reported:
// whatever needs it later fails there.
void PrepareDataFolder(const _engine& engine, const _qnSettings& settings);

// Creates the folder of a chapter that is being made, with snapshot 1: the starting
// document of the work's format copied from dataPath/defaults, and "snap1.txt" written
// with today's date for both dates and an empty description. Anything already under the
// folder's name is a leftover of no chapter of the work: it is first moved aside, within
// the data folder, to the name MovedAsideName gives ("chpt7.old-20261213"), never reused.
// Returns that name; empty when nothing was in the way.
// Folder creation and the copy report nothing; a leftover that cannot be moved aside and
// writing snap1.txt throw FileError.
std::string PrepareChapterFolder(const _engine& engine, const _qnSettings& settings, const Clock& clock,
                                 std::uint16_t chapterId);

// What the person is told when PrepareChapterFolder moved a leftover aside from the folder
// of the chapter with `chapterId`: both folders, by their paths.
std::string MovedAsideChapterMessage(const _engine& engine, const _qnSettings& settings, std::uint16_t chapterId,
                                     const std::string& movedAsideTo);

// The file of picture `name`: the shared faces folder first, then the work's "graph"
// folder. None when neither holds it, or when the name is not a plain file name.
std::optional<std::string> FindPictureFile(const _engine& engine, const _qnSettings& settings,
                                           const std::string& name);

}  // namespace qn
