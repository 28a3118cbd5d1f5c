#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "cli/support/cli_arguments.h"
#include "cli/support/json_text.h"
#include "model/work_engine.h"
#include "words/appearances.h"
#include "words/document_text_cache.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qn {

namespace {

// The entries searched for: the work's characters and locations, with the aliases and
// exact case its aliases file keeps; a damaged file is refused (FileError), as counting
// without the aliases would give other counts than the writer asked for.
std::vector<NameEntry> EntriesWithAliases(const _engine& work, const _qnSettings& settings)
{
    return NameEntriesOf(work, ReadAliasesOfWork(work, settings));
}

std::string_view KindName(EntryKind kind)
{
    return kind == EntryKind::kCharacter ? "character" : "location";
}

std::string OnOneLine(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

// The columns a text takes on a terminal, roughly: a column for each character.
std::size_t Columns(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A field of a CSV line (RFC 4180): quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The first and last chapter, by ID, in which entry `e` is named.
std::pair<std::optional<std::uint16_t>, std::optional<std::uint16_t>> FirstAndLast(const Appearances& found,
                                                                                   std::size_t e)
{
    std::optional<std::uint16_t> first;
    std::optional<std::uint16_t> last;
    for (const ChapterAppearances& chapter : found.chapters) {
        if (chapter.mentions[e] == 0) continue;
        if (!first) first = chapter.chapterId;
        last = chapter.chapterId;
    }
    return {first, last};
}

void PrintJson(const Run& run, const std::vector<NameEntry>& entries, const Appearances& found)
{
    Json chapters = Json::array();
    for (const ChapterAppearances& chapter : found.chapters)
        chapters.push_back({{"id", chapter.chapterId}, {"name", chapter.name}});
    Json list = Json::array();
    for (std::size_t e = 0; e < entries.size(); ++e) {
        Json mentions = Json::array();
        for (const ChapterAppearances& chapter : found.chapters) mentions.push_back(chapter.mentions[e]);
        const auto [first, last] = FirstAndLast(found, e);
        list.push_back({{"kind", KindName(entries[e].kind)},
                        {"name", entries[e].name},
                        {"aliases", entries[e].aliases},
                        {"mentions", mentions},
                        {"first", first ? Json(*first) : Json(nullptr)},
                        {"last", last ? Json(*last) : Json(nullptr)}});
    }
    Json hints = Json::array();
    for (const AppearanceHint& hint : found.hints)
        hints.push_back({{"chapterId", hint.chapterId}, {"scene", hint.scene}, {"text", hint.text}});
    run.out << JsonText(Json {{"chapters", chapters}, {"entries", list}, {"hints", hints}}) << '\n';
}

// A line for each entry and chapter, and where the chapter's mentions are told per
// scene, one for each scene after it.
void PrintCsv(const Run& run, const std::vector<NameEntry>& entries, const Appearances& found)
{
    run.out << "kind,name,chapterId,chapter,scene,mentions\r\n";
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const std::string entry = std::string(KindName(entries[e].kind)) + ',' + CsvField(entries[e].name) + ',';
        for (const ChapterAppearances& chapter : found.chapters) {
            const std::string where = entry + std::to_string(chapter.chapterId) + ',' + CsvField(chapter.name) + ',';
            run.out << where << ',' << chapter.mentions[e] << "\r\n";
            for (std::size_t scene = 0; scene < chapter.sceneMentions.size(); ++scene)
                run.out << where << scene + 1 << ',' << chapter.sceneMentions[scene][e] << "\r\n";
        }
    }
}

void PrintTable(const Run& run, const std::vector<NameEntry>& entries, const Appearances& found)
{
    std::vector<std::vector<std::string>> rows = {{"KIND", "NAME", "MENTIONS", "CHAPTERS", "FIRST", "LAST"}};
    for (std::size_t e = 0; e < entries.size(); ++e) {
        std::int64_t mentions = 0;
        std::size_t chapters = 0;
        for (const ChapterAppearances& chapter : found.chapters) {
            mentions += chapter.mentions[e];
            chapters += chapter.mentions[e] > 0 ? 1 : 0;
        }
        const auto [first, last] = FirstAndLast(found, e);
        rows.push_back({std::string(KindName(entries[e].kind)), OnOneLine(entries[e].name), std::to_string(mentions),
                        std::to_string(chapters) + "/" + std::to_string(found.chapters.size()),
                        first ? std::to_string(*first) : "-", last ? std::to_string(*last) : "-"});
    }
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Columns(row[c]));
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) line += std::string(widths[c] - Columns(row[c]) + 2, ' ');
        }
        run.out << line << '\n';
    }
    for (const AppearanceHint& hint : found.hints)
        run.out << "hint\tchapter " << hint.chapterId << " scene " << hint.scene << '\t' << OnOneLine(hint.text)
                << '\n';
}

}  // namespace

int AppearancesCommand(const Run& run)
{
    if (run.arguments.json && run.arguments.csv) throw UsageError("appearances takes --json or --csv, not both");

    // Read as search reads: under the user's folder's lock shared, nothing written.
    WorkToRead opened;
    OpenWorkToRead(run, opened);
    const _engine& work = *opened.work;
    const _qnSettings& settings = opened.settings;
    const std::vector<NameEntry> entries = EntriesWithAliases(work, settings);

    // The texts are kept between runs, so only the documents that changed are read.
    DocumentTextCache cache(DocumentTextCacheFolder());
    cache.Read(AppearanceDocuments(work, settings));
    const Appearances found = FindAppearances(work, settings, entries, &cache);
    for (const SearchTrouble& problem : found.troubles)
        run.err << kProgram << ": chapter " << problem.chapterId << ": " << problem.reason << '\n';

    if (run.arguments.json) PrintJson(run, entries, found);
    else if (run.arguments.csv) PrintCsv(run, entries, found);
    else PrintTable(run, entries, found);
    return found.troubles.empty() ? kExitSuccess : kExitFailure;
}

}  // namespace qn
