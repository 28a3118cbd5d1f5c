#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "cli/support/json_text.h"
#include "model/work_folder.h"
#include "model/work_engine.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "words/document_text_cache.h"
#include "words/work_search.h"

#include <optional>
#include <ostream>
#include <string>

namespace qn {

namespace {

// A name from the work as one word of a plain line: its tabs and line ends would split
// the line or its two columns.
std::string OnOneLine(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

// WHERE of a plain line: "chapter 3 snapshot 2 paragraph 7", "scene 3.1 name", …
std::string Where(const WorkSearchHit& hit)
{
    std::string where(SearchPlaceName(hit.place));
    switch (hit.place) {
    case SearchPlace::kChapter:
        where += " " + std::to_string(hit.chapterId);
        if (hit.field.empty())
            return where + " snapshot " + std::to_string(hit.snapshot) + " paragraph " + std::to_string(hit.paragraph);
        break;
    case SearchPlace::kScene:
        where += " " + std::to_string(hit.chapterId) + "." + std::to_string(hit.index);
        break;
    case SearchPlace::kCharacter:
    case SearchPlace::kIdea:
    case SearchPlace::kLocation:
        where += " " + std::to_string(hit.index);
        break;
    case SearchPlace::kPicture:
        where += " " + OnOneLine(hit.picture);
        break;
    case SearchPlace::kWork:
        break;
    }
    return where + " " + hit.field;
}

Json JsonOf(const WorkSearchHit& hit)
{
    Json object = {{"kind", SearchPlaceName(hit.place)}};
    if (hit.place == SearchPlace::kChapter || hit.place == SearchPlace::kScene) object["chapterId"] = hit.chapterId;
    if (hit.snapshot > 0) object["snapshot"] = hit.snapshot;
    if (hit.paragraph > 0) object["paragraph"] = hit.paragraph;
    if (hit.index > 0) object["index"] = hit.index;
    if (!hit.field.empty()) object["field"] = hit.field;
    if (hit.place == SearchPlace::kPicture) object["file"] = hit.picture;
    object["context"] = hit.context.context;
    object["match"] = hit.context.Match();
    return object;
}

// The notes of the work's pictures, from its "graph" folder; a work without the file has none.
void ReadPictureNotes(_engine& work, const _qnSettings& settings)
{
    if (const std::optional<std::string> notes = WorkFolder(work, settings).PictureNotesText())
        work.pictures.LoadFromText(*notes);
}

}  // namespace

int SearchCommand(const Run& run)
{
    const std::string& query = run.arguments.operands[1];
    SearchOptions options;
    options.matchCase = run.arguments.matchCase;
    options.wholeWords = run.arguments.wholeWords;
    options.ignoreAccents = run.arguments.ignoreAccents;
    options.allSnapshots = run.arguments.allSnapshots;
    if (TextSearch(query, options).Empty()) throw UsageError("TEXT must hold something to search for");

    // Read under the user's folder's lock shared, with a restore or a snapshot change a
    // killed run left half-made finished or undone first: else the search could read files
    // in the middle of a move, or a data folder that is not there yet.
    WorkToRead opened;
    OpenWorkToRead(run, opened);
    _engine& work = *opened.work;
    const _qnSettings& settings = opened.settings;
    bool trouble = false;
    try {
        ReadPictureNotes(work, settings);
    } catch (const FileError& error) {
        run.err << kProgram << ": " << error.what() << '\n';
        trouble = true;
    }

    // The texts are kept between runs, so a search reads only the documents that changed.
    DocumentTextCache cache(DocumentTextCacheFolder());
    cache.Read(SearchedDocuments(work, settings, options.allSnapshots));
    const WorkSearchResult result = SearchWork(work, settings, query, options, &cache);
    for (const SearchTrouble& problem : result.troubles) {
        run.err << kProgram << ": chapter " << problem.chapterId;
        if (problem.snapshot > 0) run.err << " snapshot " << problem.snapshot;
        run.err << ": " << problem.reason << '\n';
        trouble = true;
    }
    if (run.arguments.json) {
        Json hits = Json::array();
        for (const WorkSearchHit& hit : result.hits) hits.push_back(JsonOf(hit));
        run.out << JsonText(hits) << '\n';
    } else {
        for (const WorkSearchHit& hit : result.hits) run.out << Where(hit) << '\t' << hit.context.context << '\n';
    }
    if (trouble) return kExitSearchTrouble;
    return result.hits.empty() ? kExitNotFound : kExitSuccess;
}

}  // namespace qn
