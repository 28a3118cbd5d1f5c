#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/support/json_text.h"
#include "cli/commands/commands.h"
#include "cli/support/cli_user_dialogs.h"
#include "import/imported_work.h"
#include "import/manuscript_cut.h"
#include "import/manuscript_import.h"
#include "import/manuscript_plan.h"
#include "model/snapshot_change.h"
#include "model/starter_work.h"
#include "model/work_engine.h"
#include "model/work_folder.h"
#include "model/work_lock.h"
#include "model/work_session.h"
#include "output/whole_work_run.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <variant>
#include <ostream>
#include <string>
#include <vector>

namespace qn {

namespace {

// The work file's number of a document format: 1 txt, 2 rtf, 3 docx, 4 odt.
std::uint8_t Number(DocumentFormat format)
{
    return static_cast<std::uint8_t>(static_cast<int>(format) + 1);
}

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

// The --format value: the document format the chapters are made in.
std::optional<DocumentFormat> ChosenFormat(const CliArguments& arguments)
{
    if (!arguments.format) return std::nullopt;
    const std::string& name = *arguments.format;
    const std::optional<DocumentFormat> format = DocumentFormatOfName("." + name);
    if (!format || name.empty() || name.find('.') != std::string::npos || name != DocumentExtension(Number(*format)))
        throw UsageError("--format wants txt, rtf, docx or odt, not \"" + name + "\"");
    return format;
}

// A source's own document format: text, Markdown among it, is txt.
std::string_view OwnFormat(const PlannedSource& source)
{
    return source.format == SourceFormat::kMarkdown ? "txt" : SourceFormatName(source.format);
}

// The document format of the work the plan makes: the chosen one; else a docx, odt or
// rtf manuscript keeps its own and text becomes txt. Files of different formats are
// refused without a chosen one, as the import refuses them.
std::string WorkFormat(const ManuscriptPlan& plan, std::optional<DocumentFormat> chosen)
{
    return DocumentExtension(ImportedDocumentFormat(plan, chosen));
}

// Says on standard error, before anything is written, which files are converted into
// documents of `format` rather than cut in their own: "will be", or with --dry-run "would be".
void TellConversion(const Run& run, const ManuscriptPlan& plan, const std::string& format)
{
    std::vector<std::string> converted;
    for (const PlannedSource& source : plan.sources)
        if (OwnFormat(source) != format) converted.push_back(source.path);
    if (converted.empty()) return;
    std::string files;
    for (std::size_t i = 0; i < converted.size(); ++i)
        files += (i == 0 ? "" : i + 1 == converted.size() ? " and " : ", ") + ("\"" + converted[i] + "\"");
    run.err << (converted.size() == 1 ? "The file " : "The files ") << files
            << (run.arguments.dryRun ? " would be" : " will be") << " converted into " << format
            << " documents: their words, headings, emphasis and notes are kept, their styles, pictures and layout "
               "are not.\n";
}

// Makes WORK.qnd from the plan (ImportManuscript), holding the user's folder as a restore
// does, and says what it made.
int MakeWork(const Run& run, const ManuscriptPlan& plan)
{
    const std::string& workFile = run.arguments.operands.front();
    const _qnSettings settings = WorkRunFolders(run.arguments);
    CliUserDialogs dialogs(run.out, run.err, true, workFile);
    const std::optional<DocumentFormat> chosen = ChosenFormat(run.arguments);
    if (chosen) TellConversion(run, plan, WorkFormat(plan, chosen));
    const ManuscriptImport made =
        ImportManuscript(plan, workFile, settings, Waiting(run, settings), SystemClock(), dialogs, chosen);
    run.changed = true;
    for (const std::string& note : made.notes) run.err << note << '\n';
    if (!made.folders.movedAsideTo.empty())
        run.err << MovedAsideMessage(settings.worksPath + "/" + made.folders.dataFolder, made.folders.movedAsideTo)
                << '\n';
    run.out << "Imported " << made.chapters << (made.chapters == 1 ? " chapter, " : " chapters, ") << made.words
            << " words, into " << workFile << '\n';
    return kExitSuccess;
}

// The document format of the work to add to, whose extension is `own`: refused when
// --format names another.
DocumentFormat WorksFormat(const std::string& workFile, const std::string& own, const CliArguments& arguments)
{
    const std::optional<DocumentFormat> format = DocumentFormatOfName("." + own);
    if (!format) throw FileError("Cannot import into \"" + workFile + "\": its document format is unknown.");
    if (const std::optional<DocumentFormat> chosen = ChosenFormat(arguments); chosen && *chosen != *format)
        throw FileError("Cannot import into \"" + workFile + "\": its chapters are " + own + " documents, and a work "
                        "has one format: leave out --format, or give --format " + own + ".");
    return *format;
}

// Shows the plan of adding the files to WORK.qnd without writing anything: the work is
// only read, for its document format.
std::string AppendedFormat(const Run& run, const ManuscriptPlan& plan)
{
    const std::string& workFile = run.arguments.operands.front();
    if (!EntryExists(workFile))
        throw FileError("Cannot import into \"" + workFile + "\": there is no such work. Leave out --append to make it.");
    auto read = std::make_unique<_engine>();
    OpenWork(workFile, *read);
    const std::string own = DocumentExtension(*read);
    WorksFormat(workFile, own, run.arguments);
    TellConversion(run, plan, own);
    return own;
}

// The work's lock, taken as the commands that change a work take it: refused while
// another program has the work open.
WorkLock LockToAppend(const std::string& workFile)
{
    auto taken = WorkLock::Take(workFile);
    if (const auto* holder = std::get_if<WorkLockHolder>(&taken))
        throw FileError("Cannot import into \"" + workFile + "\": the work is open " + DescribeLockHolder(*holder) +
                        ". Close it there first.");
    return std::move(std::get<WorkLock>(taken));
}

// Adds the chapters of the plan after those of WORK.qnd, holding the user's folder and
// then the work's lock, in the order of every command that changes a work: the chapters
// are cut into the run's own folder, then added with their folders in one step.
int AppendToWork(const Run& run, const ManuscriptPlan& plan)
{
    const std::string& workFile = run.arguments.operands.front();
    if (!EntryExists(workFile))
        throw FileError("Cannot import into \"" + workFile + "\": there is no such work. Leave out --append to make it.");
    _qnSettings settings = WorkRunFolders(run.arguments);
    WholeWorkRun wholeRun(settings, Waiting(run, settings), WholeWorkRun::Staging::kInTemporaryFolder);
    WorkLock lock = LockToAppend(workFile);
    auto read = std::make_unique<_engine>();
    OpenWork(workFile, *read);
    RecoverSnapshotChange(*read, settings);
    // A work has one document format: files of another are converted into it.
    const std::string own = DocumentExtension(*read);
    const DocumentFormat format = WorksFormat(workFile, own, run.arguments);
    const std::size_t before = static_cast<std::size_t>(read->chapters.count());
    const std::size_t scenesBefore = static_cast<std::size_t>(read->scenes.count());
    const std::size_t room = kMostImportedChapters - std::min(before, kMostImportedChapters);
    if (room == 0)
        throw FileError("Cannot import into \"" + workFile + "\": it holds " + std::to_string(kMostImportedChapters) +
                        " chapters, as many as a work can.");
    TellConversion(run, plan, own);
    const ImportedWork imported = CutManuscript(plan, read->workName.str(), wholeRun.folder(), {}, room, format);
    for (const std::string& note : ImportLimitNotes(imported, scenesBefore)) run.err << note << '\n';

    WorkSession session;
    session.OpenRead(std::move(read), std::move(lock));
    const std::vector<std::string> movedAside = AppendImportedWork(imported, session, settings, SystemClock());
    run.changed = true;
    const WorkFolder folder(session.work(), settings);
    for (const std::string& name : movedAside)
        run.err << "The data folder \"" << folder.Path() << "\" already had a folder of a new chapter's name; it was "
                << "kept, moved aside to \"" << name << "\".\n";
    run.out << "Added " << imported.chapters.size() << (imported.chapters.size() == 1 ? " chapter, " : " chapters, ")
            << plan.words << " words, to " << workFile << '\n';
    CliUserDialogs dialogs(run.out, run.err, true, workFile);
    wholeRun.End(dialogs);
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
    if (arguments.append && !named) throw UsageError("import takes --append with WORK.qnd, the work to add to");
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

    const std::optional<DocumentFormat> chosen = ChosenFormat(arguments);
    const ManuscriptPlan plan = PlanManuscript(files, options);
    if (arguments.append && !arguments.dryRun) return AppendToWork(run, plan);
    if (!arguments.dryRun) return MakeWork(run, plan);
    // The format the chapters' documents will have.
    const std::string format = arguments.append ? AppendedFormat(run, plan) : WorkFormat(plan, chosen);
    if (!arguments.append && chosen) TellConversion(run, plan, format);
    if (arguments.json) {
        Json chapters = Json::array();
        for (const PlannedChapter& chapter : plan.chapters) {
            chapters.push_back({{"name", chapter.name},
                                {"words", chapter.words},
                                {"headingWords", chapter.headingWords},
                                {"scenes", chapter.scenes.size()},
                                {"source", plan.sources[chapter.source].path}});
        }
        const Json shown = {{"format", format}, {"words", plan.words}, {"chapters", std::move(chapters)}};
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
            << " words (" << headings << " in headings), " << format << '\n';
    return kExitSuccess;
}

}  // namespace qn
