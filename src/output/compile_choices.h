#pragma once

#include "output/manuscript.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

class WorkSession;
class _engine;
class _qnSettings;

// What the person last chose for compiling a work's manuscript, so that the next compile
// starts from it. It lives beside the work's other side files in its data folder; the
// work file itself never changes for it.
struct CompileChoices {
    ManuscriptFormat format = ManuscriptFormat::kOdt;
    ManuscriptLayout layout = ManuscriptLayout::kBook;
    bool numberChapters = false;
    bool titlePage = true;
    // The work's language as a language tag ("en-GB"), normalised; empty: none set, the
    // locale's is taken.
    std::string language;
    std::string file;  // the file compiled into; empty: none chosen yet
    std::vector<std::uint16_t> uncheckedChapterIds;  // the chapters left out, by ID
    // The surname of the standard manuscript's running header; empty: the guess from the
    // author.
    std::string surname;
    // The work's EPUB identifier ("urn:uuid:…"), made on its first EPUB compile and kept
    // for every later one, so that e-readers know each new EPUB for the same book.
    std::string epubIdentifier;
    friend bool operator==(const CompileChoices&, const CompileChoices&) = default;
};

// The file's name inside the data folder.
inline constexpr const char* kCompileChoicesFileName = "compile.txt";

// The data folder's "compile.txt". Throws FileError, as WorkFolder::Path does, when the
// work's data folder name is not a plain name.
std::string CompileChoicesPath(const _engine& engine, const _qnSettings& settings);

// The file, one "key value" a line (UTF-8, LF or CRLF, empty lines allowed):
//
//   quillnest-compile 1
//   format odt                  odt, docx, epub, md or pdf
//   layout book                 book or manuscript
//   number-chapters no          yes or no
//   title-page yes              yes or no
//   language en-GB              a language tag; only when one was set
//   file /home/ann/Tide.odt     the rest of the line; only when a file was chosen
//   unchecked 3 7               chapter IDs from 1 to 65535; only when any are left out
//   surname Le Guin             the rest of the line; only when one was set
//   epub-id urn:uuid:…          a UUID in lower-case hex; only once an EPUB was compiled
//
// Anything else (another first line, an unknown or repeated key, a value not of its
// kind, a NUL byte or a carriage return inside a line) is not a choices file: none.
std::optional<CompileChoices> ParseCompileChoices(std::string_view text);
// The file's text. A file name or surname that cannot stand on one line is left out.
std::string CompileChoicesText(const CompileChoices& choices);

// The choices kept at `path`; the defaults when the file is missing, unreadable, larger
// than 64 KB or damaged, as choices are a convenience and never stop a compile.
CompileChoices ReadCompileChoices(const std::string& path);
// Replaces the file atomically. The EPUB identifier, once kept, stays: choices without
// one keep the file's. Throws FileError when it cannot be written.
void WriteCompileChoices(const std::string& path, const CompileChoices& choices);

// The EPUB identifier kept at `path`; when there is none yet, a new one, kept there (with
// the choices the file holds) before it is returned. Throws FileError when a new one
// cannot be kept.
std::string KeptEpubIdentifier(const std::string& path);

// The open work's choices as its data folder keeps them (ReadCompileChoices); none when it
// keeps no choices file, or its data folder name is not a plain name.
std::optional<CompileChoices> CompileChoicesOfWork(const WorkSession& session, const _qnSettings& settings);

// Keeps `choices` as the open work's compile choices, as WriteCompileChoices does, through
// the session: its data folder is made when missing, and the change is counted and told
// like any change of the folder. A work that was never named keeps none (its data folder
// name may be another work's): false, nothing written. Throws FileError.
bool SetCompileChoices(WorkSession& session, const _qnSettings& settings, const CompileChoices& choices);

// The open work's EPUB identifier (KeptEpubIdentifier), a new one kept through the
// session as SetCompileChoices keeps choices. A work that was never named gets a new one
// that is not kept. Throws FileError when a new one cannot be kept.
std::string KeptEpubIdentifier(WorkSession& session, const _qnSettings& settings);

}  // namespace qn
