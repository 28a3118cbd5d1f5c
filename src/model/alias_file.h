#pragma once

#include "platform/file_error.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

class _engine;
class _qnSettings;

// The lists whose entries have names that are found in the chapters' text.
enum class NamedKind : std::uint8_t { kCharacter, kLocation };

// The other names of a character or location ("Beth", "Bess", "Miss Marsh"; inflected
// forms), and whether its names are matched with their case exactly as written. Without
// exact case, a name that is also a common word ("Hope") is found only capitalised.
struct AlsoKnownAs {
    std::vector<std::string> aliases;
    bool exactCase = false;
    bool empty() const { return aliases.empty() && !exactCase; }
    friend bool operator==(const AlsoKnownAs&, const AlsoKnownAs&) = default;
};

// As the aliases file keeps them: with the entry's name as it was set, so that aliases
// kept for an entry that stood at a place are never taken for another's (AliasesOf).
struct EntryAliases : AlsoKnownAs {
    std::string entryName;
    friend bool operator==(const EntryAliases&, const EntryAliases&) = default;
};

// What the writer said of a hint or of a cell of the appearances: a cell is an entry in
// a chapter or scene; a hint is one of the kinds below about such a cell.
enum class MentionHint : std::uint8_t {
    kNone,              // the cell itself
    kPovNotNamed,       // the scene's point-of-view character is never named in its text
    kLocationNotNamed,  // the scene's location is not named, another location is
    kCastNotNamed,      // a character the plan puts in the scene is never named in it
};
enum class MentionVerdict : std::uint8_t { kConfirmed, kDismissed };

struct MentionChoiceKey {
    std::uint16_t chapterId = 0;
    std::uint16_t scene = 0;  // the scene's place in the chapter (from 1); 0: the whole chapter
    NamedKind kind = NamedKind::kCharacter;
    std::uint16_t place = 0;  // the entry's place in its list (from 1)
    MentionHint hint = MentionHint::kNone;
    friend auto operator<=>(const MentionChoiceKey&, const MentionChoiceKey&) = default;
};

// A work's aliases and the writer's choices about hints and cells, kept in the aliases
// file of its data folder, so that the work file stays as it is and backups carry them.
struct WorkAliases {
    // By the entry's place in its list (from 1).
    std::map<std::uint16_t, EntryAliases> characters;
    std::map<std::uint16_t, EntryAliases> locations;
    std::map<MentionChoiceKey, MentionVerdict> choices;
    bool empty() const { return characters.empty() && locations.empty() && choices.empty(); }
    friend bool operator==(const WorkAliases&, const WorkAliases&) = default;
};

// An aliases file that cannot be read as one. It is refused whole, and never written over.
// reason() is the reason alone, without the path and the line.
class DamagedAliasesFile : public FileError {
public:
    // "The aliases file "<path>" is damaged at line <line>: <reason>"
    DamagedAliasesFile(const std::string& path, int line, const std::string& reason);
    int line() const { return line_; }

private:
    int line_;
};

// The aliases file's name inside the data folder; work backups carry it under this name.
inline constexpr const char* kAliasesFileName = "aliases.txt";

// The bounds of what an entry keeps: its aliases, and the bytes of each.
inline constexpr std::size_t kMaxAliases = 50;
inline constexpr std::size_t kMaxAliasBytes = 100;

// The aliases file, one key=value a line (UTF-8, LF or CRLF, empty lines allowed):
//
//   quillnest-aliases=1
//   character.2=-<TAB>Elizabeth Marsh<TAB>Beth<TAB>Bess     case, name, aliases
//   location.1=exact<TAB>Hope<TAB>Hope Farm                  "exact": exact case
//   cell.12.3.character.2=confirmed                          chapter ID, scene or "-",
//   hint.12.-.location.1.location-not-named=dismissed        entry, (hint kind), verdict
//
// Hint kinds: pov-not-named, location-not-named, cast-not-named; verdicts: confirmed,
// dismissed. A missing file is a work without aliases. A file not exactly of this form
// (another first line, an unknown or repeated key, a chapter ID, scene or place of 0 or
// over 65535, an alias refused by CheckAlias, more than kMaxAliases aliases, a line over
// 8192 bytes, a NUL byte, a file over 4 MB) throws DamagedAliasesFile; other read
// failures throw FileError.
WorkAliases ReadAliases(const std::string& path);
// The same for the file's `content`, as if read from `path`. Control characters in an
// entry's name are read as spaces, as they are written.
WorkAliases ParseAliasesFile(std::string_view content, const std::string& path);
// Writes the file in the form above through WriteFileAtomically; control characters in an
// entry's name are written as spaces.
void WriteAliases(const std::string& path, const WorkAliases& aliases);
// The file's content, as WriteAliases writes it.
std::string AliasesFileText(const WorkAliases& aliases);
// A work's aliases, from its aliases file as ReadAliases reads it. Throws FileError, as
// WorkFolder::Path does, when the data folder name is not a plain name.
WorkAliases ReadAliasesOfWork(const _engine& work, const _qnSettings& settings);
// Writes a work's aliases to its aliases file, first making its data folder as
// WorkFolder::Prepare does. Returns the file's path. Every change of aliases on disk goes
// through here.
std::string WriteAliasesOfWork(const _engine& work, const _qnSettings& settings, const WorkAliases& aliases);

// Why `alias` cannot be an alias: empty, longer than kMaxAliasBytes, not UTF-8, or holding
// a comma (the editors part aliases at commas) or a control character. Empty when it can.
std::string CheckAlias(std::string_view alias);
// The aliases in `text` parted at commas ("Beth, Bess, Miss Marsh"), or given one by one:
// each trimmed of spaces, empty ones and repeats left out. Returns the reason when one is
// refused by CheckAlias or there are more than kMaxAliases; `aliases` is then as it was.
std::string ParseAliases(std::string_view text, std::vector<std::string>& aliases);
std::string ParseAliases(const std::vector<std::string>& given, std::vector<std::string>& aliases);
// The aliases as the editors show them: "Beth, Bess, Miss Marsh".
std::string AliasesText(const std::vector<std::string>& aliases);

// The aliases kept for the entry of `kind` at `place` (from 1) of `work`: none when none
// were set, or when they were set for an entry of another name that stood there.
const EntryAliases* AliasesOf(const WorkAliases& aliases, const _engine& work, NamedKind kind, std::uint16_t place);
// The same as what the editors show: nothing set when there is none.
AlsoKnownAs AlsoKnownAsOf(const WorkAliases& aliases, const _engine& work, NamedKind kind, std::uint16_t place);
// Sets the aliases of the entry of `kind` at `place`, named `entryName`; empty ones remove
// them. True when that changed them.
bool SetAliases(WorkAliases& aliases, NamedKind kind, std::uint16_t place, std::string_view entryName,
                const AlsoKnownAs& aka);

// Keeping the aliases and choices with their entries and scenes as the lists change.

// The entry at `place` left its list: its aliases and the choices about it go, the later
// entries' move one place up.
void AliasesOfEntryRemoved(WorkAliases& aliases, NamedKind kind, std::uint16_t place);
// The entry at `place` was renamed from `from` to `to`: its aliases follow it. Aliases kept
// for an entry of another name are left as they are.
void AliasesOfEntryRenamed(WorkAliases& aliases, NamedKind kind, std::uint16_t place, std::string_view from,
                           std::string_view to);
// The entry at `to` is a copy of the one at `from`: it gets its aliases.
void AliasesOfEntryCopied(WorkAliases& aliases, NamedKind kind, std::uint16_t from, std::uint16_t to);
// The scenes of the chapter were reordered: `newPlace` gives each old place (from 1) its
// new one, 0 for a scene that is gone. The choices about them follow; the chapter's own
// stay.
void ChoicesOfScenesMoved(WorkAliases& aliases, std::uint16_t chapterId,
                          const std::function<std::uint16_t(std::uint16_t)>& newPlace);
// The chapter left the work, or its ID is given to a new one: every choice about it goes.
void ChoicesOfChapterRemoved(WorkAliases& aliases, std::uint16_t chapterId);

}  // namespace qn
