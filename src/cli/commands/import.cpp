#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/support/json_text.h"
#include "cli/commands/commands.h"
#include "cli/support/cli_user_dialogs.h"
#include "import/imported_work.h"
#include "import/manuscript_import.h"
#include "import/manuscript_plan.h"
#include "model/starter_work.h"
#include "platform/clock.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace qn {

namespace {

// The --scenes list: separators between commas, white space around each dropped.
std::vector<std::string> SceneSeparators(const std::string& list)
{
    std::vector<std::string> separators;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        std::string separator = list.substr(at, comma - at);
        separator.erase(0, separator.find_first_not_of(" \t"));
        separator.erase(separator.find_last_not_of(" \t") + 1);
        if (separator.empty()) throw UsageError("--scenes wants separators between commas, as \"***,#\"");
        separators.push_back(std::move(separator));
        at = comma + 1;
    }
    return separators;
}

// The document format of the work the plan makes: a docx, odt or rtf manuscript keeps its
// own; text, Markdown among it, becomes txt. Several files make a work in the first one's.
std::string_view WorkFormat(const ManuscriptPlan& plan)
{
    if (plan.sources.empty()) return "txt";
    const SourceFormat format = plan.sources.front().format;
    return format == SourceFormat::kMarkdown ? "txt" : SourceFormatName(format);
}

// Makes WORK.qnd from the plan (ImportManuscript), holding the user's folder as a restore
// does, and says what it made.
int MakeWork(const Run& run, const ManuscriptPlan& plan)
{
    const std::string& workFile = run.arguments.operands.front();
    const _qnSettings settings = WorkRunFolders(run.arguments);
    CliUserDialogs dialogs(run.out, run.err, true, workFile);
    const ManuscriptImport made = ImportManuscript(plan, workFile, settings, Waiting(run, settings), SystemClock(), dialogs);
    run.changed = true;
    for (const std::string& note : made.notes) run.err << note << '\n';
    if (!made.folders.movedAsideTo.empty())
        run.err << MovedAsideMessage(settings.worksPath + "/" + made.folders.dataFolder, made.folders.movedAsideTo)
                << '\n';
    run.out << "Imported " << made.chapters << (made.chapters == 1 ? " chapter, " : " chapters, ") << made.words
            << " words, into " << workFile << '\n';
    return kExitSuccess;
}

}  // namespace

// Makes the work WORK.qnd from the manuscript in the files, or with --dry-run shows its
// plan: where its chapters and scenes begin and their words.
int ImportCommand(const Run& run)
{
    const CliArguments& arguments = run.arguments;
    // With --dry-run the work may be left out; it is neither read nor written then.
    std::vector<std::string> files = arguments.operands;
    const bool named = files.front().ends_with(".qnd");
    if (named) files.erase(files.begin());
    if (!named && !arguments.dryRun) throw UsageError("import wants WORK.qnd, the work to make, before the files");
    if (arguments.json && !arguments.dryRun) throw UsageError("import takes --json only with --dry-run");
    if (files.empty()) throw UsageError("import wants at least one manuscript file");
    if (named && std::find(files.begin(), files.end(), arguments.operands.front()) != files.end())
        throw UsageError("the work to make cannot be one of the manuscript's files");

    ManuscriptPlanOptions options;
    if (arguments.split) {
        const auto rule = ChapterRuleOfName(*arguments.split);
        if (!rule) {
            throw UsageError("--split wants auto, headings, lines, pages or files, not \"" + *arguments.split + "\"");
        }
        options.rule = *rule;
    }
    if (arguments.scenes) options.sceneSeparators = SceneSeparators(*arguments.scenes);

    const ManuscriptPlan plan = PlanManuscript(files, options);
    if (!arguments.dryRun) return MakeWork(run, plan);
    if (arguments.json) {
        Json chapters = Json::array();
        for (const PlannedChapter& chapter : plan.chapters) {
            chapters.push_back({{"name", chapter.name},
                                {"words", chapter.words},
                                {"headingWords", chapter.headingWords},
                                {"scenes", chapter.scenes.size()},
                                {"source", plan.sources[chapter.source].path}});
        }
        const Json shown = {{"format", WorkFormat(plan)}, {"words", plan.words}, {"chapters", std::move(chapters)}};
        run.out << JsonText(shown) << '\n';
        return kExitSuccess;
    }
    // A chapter a line: its place, its words (its heading's apart), its scenes, its name
    // and, from several files, the file.
    std::size_t number = 0;
    std::int64_t headings = 0;
    for (const PlannedChapter& chapter : plan.chapters) {
        run.out << ++number << '\t' << chapter.words << " words";
        if (chapter.headingWords > 0) run.out << " + " << chapter.headingWords << " in the heading";
        run.out << '\t' << chapter.scenes.size() << (chapter.scenes.size() == 1 ? " scene" : " scenes") << '\t'
                << chapter.name;
        if (plan.sources.size() > 1) run.out << '\t' << plan.sources[chapter.source].path;
        run.out << '\n';
        headings += chapter.headingWords;
    }
    run.out << plan.chapters.size() << (plan.chapters.size() == 1 ? " chapter, " : " chapters, ") << plan.words
            << " words (" << headings << " in headings), " << WorkFormat(plan) << '\n';
    return kExitSuccess;
}

}  // namespace qn
