#pragma once

#include "model/chapter_list.h"
#include "model/character_list.h"
#include "model/idea_list.h"
#include "model/location_list.h"
#include "model/scene_list.h"
#include "model/work_header.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The work file (".qnd"): a little-endian binary file of fixed-size fields without padding.
// It begins with the length-prefixed magic "QNDF" and a version byte; this program writes
// version 3 and reads versions 1, 2 and 3. Text fields are string[N]: a length byte and N
// bytes. Descriptions are a 16-bit line count followed by the lines (versions 2 and 3: a
// signed 32-bit byte length and the bytes; version 1: string[80] each).

namespace qn {

class _engine;
class _qnSettings;

inline constexpr std::uint8_t kWorkFileVersion = 3;

// A work file that cannot be written or read as it stands; the text says why, without
// the file's name, e.g. "the file ends inside chapter 3".
class WorkFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Everything a work file holds.
struct StoredWork {
    std::uint8_t version = 0;  // 0: a version this program does not read; nothing else was read
    WorkHeader header;
    cChapter chapters;  // with the lastId stored in the file
    cScene scenes;
    cCharacter characters;
    cIdea ideas;
    cLocation locations;
};

// The bytes of `work` as a version 3 file. Throws WorkFileError when a description has
// more lines, or a line more bytes, than the format can count.
std::string EncodeWorkFile(const _engine& work);

// Reads the bytes of a work file. A version byte other than 1, 2 or 3 gives version 0 and
// an empty work. Every count and length is checked against the bytes left before it is
// used, and a data folder name that is not a plain name is refused: anything short,
// damaged or unsafe throws WorkFileError.
StoredWork DecodeWorkFile(std::string_view bytes);

// Moves the header and the five lists of `stored` into `work`; nothing else of `work` changes.
void HandOver(StoredWork&& stored, _engine& work);

// Writes `work` to `fileName` as a version 3 file, replacing the previous file only once
// the new one is complete. On failure prints "File <fileName> could not be created
// because: <reason>" to standard output and throws FileError; the previous file is intact.
void SaveWork(const _engine& work, const std::string& fileName);

// Reads the work file `fileName` into `work`, a new work (NewWork) or one the caller has
// reset with ResetWork. Returns the version read; 0 for a version this program does not
// read, in which case `work` stays as it was, without a message. Version 1 and 2 files had no picture folder:
// their data folder in settings.worksPath gets one, with an empty "notes.txt".
//
// A file that cannot be read, is incomplete or damaged, or whose data folder cannot be
// prepared prints the failure to standard output and throws FileError naming the file;
// `work` is then left exactly as it was. The caller sets workFilePath, workFileName,
// hasFileName, saved, the picture list and the actual chapter.
std::uint8_t LoadWork(_engine& work, const std::string& fileName, const _qnSettings& settings);

}  // namespace qn
