#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

class _engine;
class _qnSettings;
struct ChapterRecord;

// The document of snapshot `snapshot` of a chapter: "<data folder>/chpt<ID>/<M>.<ext>".
// Empty when the work's document format is none of the four or its data folder's name is
// not a plain name, so that nothing outside the data folder is ever read.
std::string SnapshotDocumentPath(const _engine& work, const _qnSettings& settings, std::uint16_t chapterId,
                                 int snapshot);

// The document of the chapter's latest snapshot; empty as above, and for a chapter
// without snapshots.
std::string LatestDocumentPath(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter);

// The latest document of every chapter, in the chapters' order (an entry may be empty).
std::vector<std::string> LatestDocumentPaths(const _engine& work, const _qnSettings& settings);

// Why a chapter's document could not be read when its path is empty as above.
std::string UnknownDocumentFormatText();

// Why none of the chapter's documents can be read when the work file counts snapshots of
// it but its folder is not there: the whole data folder is missing (a drive that is not
// plugged in, a restore half done), or only the chapter's folder; the text names the
// folder. Empty when the folder is there, and for a chapter without snapshots, kept
// without chapter management, which has no folder and no text. Throws FileError when the
// data folder's name is not a plain name.
std::string MissingChapterFolderText(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter);

}  // namespace qn
