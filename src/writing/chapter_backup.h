#pragma once

#include <cstdint>
#include <string>

namespace qn {

class _engine;
class _qnSettings;

// One chapter's folder in one archive file (the folder packer's format), and back. Both
// refuse, with FileError, an ID that names no chapter of the work and a chapter without a
// folder (one made while chapter management was off).

// Packs the folder of the chapter with ID `chapterId` into `archive`, which is replaced
// only once the new archive is complete. Throws FileError.
void BackupChapter(const _engine& work, const _qnSettings& settings, std::uint16_t chapterId,
                   const std::string& archive);

// Replaces the folder of the chapter with ID `chapterId` by the content of `archive`, all
// or nothing: the archive is unpacked beside the folder, checked (its snapshot files must
// be a contiguous series 1 … N, each with its description file) and only then swapped in.
// The chapter's snapshot count becomes N; the caller saves the work. Returns N. Anything
// refused or failed throws FileError and leaves the folder and the count as they were.
// When the chapter is the actual chapter and its actual snapshot is beyond N, the actual
// snapshot becomes N. The restore is staged in the data folder, beside the chapter
// folder, so it needs no whole-work lock.
std::uint16_t RestoreChapter(_engine& work, const _qnSettings& settings, std::uint16_t chapterId,
                             const std::string& archive);

// Puts back the chapter folder of a restore killed between its two renames, and removes
// what killed restores left in `dataFolder`. RestoreChapter calls it first.
void RecoverChapterRestores(const std::string& dataFolder);

}  // namespace qn
