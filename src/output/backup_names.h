#pragma once

#include <string>
#include <string_view>

// The names a work backup gives its records, and the rule for the names it stores.

namespace qn {

inline constexpr std::string_view kRestoreInfoName = "restore.dat";
inline constexpr std::string_view kGraphArchiveName = "graph.bck";

// "chpt" + digits + ".bck" gives "chpt" + digits, the chapter folder it restores to;
// any other name gives an empty text.
std::string ChapterFolderOfArchive(const std::string& name);

// restore.dat, graph.bck or a chapter archive: a work file of such a name would be
// mistaken for one of the backup's own records.
bool IsBackupRecordName(const std::string& name);

// A plain name (see IsPlainName) without control characters. restore.dat keeps one name
// per line, so a line feed or carriage return inside a name would make a backup that
// cannot be restored; names read from files are checked against this before use.
bool IsStorableName(const std::string& name);

}  // namespace qn
