/*
 * Reads and writes the compile choices side file, a header line followed by one "key value" line
 * per choice. ParseCompileChoices and CompileChoicesText are built as a matching pair: the text
 * writer emits only values the parser accepts, so written choices read back the same.
 * ReadCompileChoices turns any missing, unreadable or rejected file into defaults. Every writer
 * keeps an EPUB identifier the file already holds. The WorkSession overloads first check that the
 * folder is writable, then write inside session.ChangeFolder using the work that the session
 * passes in.
 */
#include "output/compile_choices.h"

#include "model/work_folder.h"
#include "model/work_session.h"
#include "output/epub_writer.h"
#include "output/language_tag.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace qn {

namespace {

// The whole first line must equal this text exactly; any other header makes the file unreadable as
// choices.
constexpr std::string_view kFirstLine = "quillnest-compile 1";
// A few short lines and a file name; anything larger is no choices file of ours.
constexpr std::size_t kReadLimit = std::size_t {64} << 10;

// The formats a "format" value may name, each matched by its extension; a format missing here
// could be written but never read back.
constexpr ManuscriptFormat kFormats[] = {ManuscriptFormat::kOdt, ManuscriptFormat::kDocx, ManuscriptFormat::kEpub,
                                         ManuscriptFormat::kMarkdown, ManuscriptFormat::kPdf};

// Only the exact lower-case words count; "Yes" gives none, and the parse fails.
std::optional<bool> YesNo(std::string_view value)
{
    if (value == "yes") return true;
    if (value == "no") return false;
    return std::nullopt;
}

// "3 7 12": IDs from 1 to 65535, one space between them.
std::optional<std::vector<std::uint16_t>> ChapterIds(std::string_view value)
{
    std::vector<std::uint16_t> ids;
    std::size_t start = 0;
    // The loop runs while start <= size, so a trailing or doubled space yields an empty item that
    // is refused. For "3 7": "3", then start 2 and item "7", then start 4 ends the loop. For "3 ":
    // "3", then start 2 and an empty item, so none.
    while (start <= value.size()) {
        const std::size_t space = std::min(value.find(' ', start), value.size());
        const std::string_view item = value.substr(start, space - start);
        unsigned id = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), id);
        // Requiring end to reach the item's end refuses "3x". Parsing as unsigned refuses a sign.
        // Repeated IDs are accepted as given.
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || id == 0 || id > 65535)
            return std::nullopt;
        ids.push_back(static_cast<std::uint16_t>(id));
        start = space + 1;
    }
    return ids;
}

// "urn:uuid:" and a UUID in lower-case hex, 8-4-4-4-12, as NewEpubIdentifier makes them.
bool IsEpubIdentifier(std::string_view value)
{
    constexpr std::string_view kPrefix = "urn:uuid:";
    if (!value.starts_with(kPrefix)) return false;
    value.remove_prefix(kPrefix.size());
    // 36 is 32 hex digits plus 4 hyphens.
    if (value.size() != 36) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Hyphens only at 8, 13, 18 and 23; upper-case hex is refused, so only the lower-case form
        // passes.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string CompileChoicesPath(const _engine& engine, const _qnSettings& settings)
{
    return WorkFolder(engine, settings).SideFile(kCompileChoicesFileName);
}

std::optional<CompileChoices> ParseCompileChoices(std::string_view text)
{
    // One NUL anywhere refuses the whole text.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    CompileChoices choices;
    std::set<std::string_view> seen;
    bool first = true;
    std::size_t start = 0;
    // A final newline ends the loop with start == size, so no empty trailing line is seen.
    while (start < text.size()) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        // Only one carriage return, at the end, is stripped (CRLF); any other one refuses the
        // text.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) return std::nullopt;
        // A file holding just the header is valid and yields the defaults.
        if (first) {
            if (line != kFirstLine) return std::nullopt;
            first = false;
            continue;
        }
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        // The key ends at the first space; the value is the rest of the line and may hold spaces,
        // as in "surname Le Guin".
        if (space == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, space);
        const std::string_view value = line.substr(space + 1);
        // The views in seen point into text, which outlives the loop; a repeated key refuses the
        // file.
        if (!seen.insert(key).second) return std::nullopt;
        if (key == "format") {
            const auto* format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                              [&](ManuscriptFormat f) { return ManuscriptExtension(f) == value; });
            if (format == std::end(kFormats)) return std::nullopt;
            choices.format = *format;
        } else if (key == "layout") {
            if (value == "book") choices.layout = ManuscriptLayout::kBook;
            else if (value == "manuscript") choices.layout = ManuscriptLayout::kStandard;
            else return std::nullopt;
        } else if (key == "number-chapters" || key == "title-page") {
            const std::optional<bool> yes = YesNo(value);
            if (!yes) return std::nullopt;
            (key == "title-page" ? choices.titlePage : choices.numberChapters) = *yes;
        } else if (key == "language") {
            // The normalised tag is stored, not the text as written.
            std::optional<std::string> tag = NormalLanguageTag(value);
            if (!tag) return std::nullopt;
            choices.language = std::move(*tag);
        } else if (key == "file") {
            if (value.empty()) return std::nullopt;
            choices.file = value;
        } else if (key == "surname") {
            if (value.empty()) return std::nullopt;
            choices.surname = value;
        } else if (key == "unchecked") {
            std::optional<std::vector<std::uint16_t>> ids = ChapterIds(value);
            if (!ids) return std::nullopt;
            choices.uncheckedChapterIds = std::move(*ids);
        } else if (key == "epub-id") {
            if (!IsEpubIdentifier(value)) return std::nullopt;
            choices.epubIdentifier = value;
        } else {
            return std::nullopt;
        }
    }
    // Empty text never passes the header check, so first is still true.
    if (first) return std::nullopt;  // an empty file
    return choices;
}

std::string CompileChoicesText(const CompileChoices& choices)
{
    // Keys with defaults are always written; optional ones only when they would parse again.
    std::string text(kFirstLine);
    text += "\nformat ";
    text += ManuscriptExtension(choices.format);
    text += choices.layout == ManuscriptLayout::kStandard ? "\nlayout manuscript" : "\nlayout book";
    text += choices.numberChapters ? "\nnumber-chapters yes" : "\nnumber-chapters no";
    text += choices.titlePage ? "\ntitle-page yes" : "\ntitle-page no";
    // A language that does not normalise is left out, so the next read gives none.
    if (NormalLanguageTag(choices.language)) text += "\nlanguage " + *NormalLanguageTag(choices.language);
    // The view's length of 3 makes the NUL part of the searched set.
    if (!choices.file.empty() && choices.file.find_first_of(std::string_view("\n\r\0", 3)) == std::string::npos)
        text += "\nfile " + choices.file;
    if (!choices.surname.empty() && choices.surname.find_first_of(std::string_view("\n\r\0", 3)) == std::string::npos)
        text += "\nsurname " + choices.surname;
    if (!choices.uncheckedChapterIds.empty()) {
        text += "\nunchecked";
        for (std::uint16_t id : choices.uncheckedChapterIds) text += " " + std::to_string(id);
    }
    if (IsEpubIdentifier(choices.epubIdentifier)) text += "\nepub-id " + choices.epubIdentifier;
    text += '\n';
    return text;
}

CompileChoices ReadCompileChoices(const std::string& path)
{
    try {
        // A missing file is not an error: plain defaults. A read over the limit throws FileError
        // and also falls back to defaults.
        if (!FileExists(path)) return {};
        return ParseCompileChoices(ReadWholeFile(path, kReadLimit)).value_or(CompileChoices {});
    } catch (const FileError&) {
        return {};
    }
}

void WriteCompileChoices(const std::string& path, const CompileChoices& choices)
{
    // Another program (the window, the command line) may have kept an identifier since
    // these choices were read; choices without one never drop it.
    if (choices.epubIdentifier.empty()) {
        // A damaged or missing file reads as defaults, whose empty identifier keeps nothing.
        std::string kept = ReadCompileChoices(path).epubIdentifier;
        if (!kept.empty()) {
            CompileChoices withIdentifier = choices;
            withIdentifier.epubIdentifier = std::move(kept);
            WriteFileAtomically(path, CompileChoicesText(withIdentifier), Durability::kUnsynced);
            return;
        }
    }
    // Losing the choices costs the person a few clicks: not worth waiting for the disk.
    WriteFileAtomically(path, CompileChoicesText(choices), Durability::kUnsynced);
}

namespace {

// Keeps the identifier `choices` carries, written through to the disk: it is what lets a
// reader's library replace the book rather than add another.
void KeepIdentifier(const std::string& path, CompileChoices& choices)
{
    // The caller's choices take the new identifier, so the caller can return it after the write.
    choices.epubIdentifier = NewEpubIdentifier();
    // Unlike WriteCompileChoices, this passes no kUnsynced, so the identifier is written with the
    // default durability.
    WriteFileAtomically(path, CompileChoicesText(choices));
}

}  // namespace

std::string KeptEpubIdentifier(const std::string& path)
{
    CompileChoices choices = ReadCompileChoices(path);
    if (choices.epubIdentifier.empty()) KeepIdentifier(path, choices);
    return choices.epubIdentifier;
}

std::optional<CompileChoices> CompileChoicesOfWork(const WorkSession& session, const _qnSettings& settings)
{
    const WorkFolder folder(session.work(), settings);
    // None, not defaults, when the folder or the file is missing; ReadCompileChoices alone would
    // give defaults.
    if (!folder.Exists()) return std::nullopt;
    const std::string path = folder.SideFile(kCompileChoicesFileName);
    if (!FileExists(path)) return std::nullopt;
    return ReadCompileChoices(path);
}

bool SetCompileChoices(WorkSession& session, const _qnSettings& settings, const CompileChoices& choices)
{
    // Refused before any write, so nothing is counted as a change of the folder.
    if (!WorkFolder(session.work(), settings).Writable()) return false;
    session.ChangeFolder([&](const _engine& work) {
        const WorkFolder folder(work, settings);
        const std::string path = folder.SideFile(kCompileChoicesFileName);
        // The folder is prepared before the write so that the atomic replace has a folder to write
        // into.
        folder.Prepare();
        WriteCompileChoices(path, choices);
    });
    return true;
}

std::string KeptEpubIdentifier(WorkSession& session, const _qnSettings& settings)
{
    CompileChoices choices = CompileChoicesOfWork(session, settings).value_or(CompileChoices {});
    if (!choices.epubIdentifier.empty()) return choices.epubIdentifier;
    // An unwritable folder gets a fresh identifier on every call, so each compile of it differs.
    if (!WorkFolder(session.work(), settings).Writable()) return NewEpubIdentifier();
    session.ChangeFolder([&](const _engine& work) {
        const WorkFolder folder(work, settings);
        const std::string path = folder.SideFile(kCompileChoicesFileName);
        folder.Prepare();
        // Read again beside the write: the choices may have been kept in the meantime.
        choices = ReadCompileChoices(path);
        if (choices.epubIdentifier.empty()) KeepIdentifier(path, choices);
    });
    return choices.epubIdentifier;
}

}  // namespace qn
