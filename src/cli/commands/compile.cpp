#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "cli/support/pdf_printing.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_lock.h"
#include "model/work_session.h"
#include "output/compile_choices.h"
#include "output/epub_writer.h"
#include "output/language_tag.h"
#include "output/manuscript_files.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/output_over_input.h"
#include "platform/whole_work_lock.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace qn {

namespace {

// An item of --chapters: one ID, or a range of them.
struct IdRange {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    bool range = false;
};

// The items of --chapters: "1,3-5" is 1 and 3 to 5.
std::vector<IdRange> ChapterIdRanges(const std::string& list)
{
    const auto number = [&](std::string_view text) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
            throw UsageError("--chapters wants chapter IDs from 1 to 65535, as 1,3-5, not \"" + list + "\"");
        return static_cast<std::uint16_t>(value);
    };
    std::vector<IdRange> ranges;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = std::string_view(list).substr(start, comma - start);
        const std::size_t dash = item.find('-');
        const std::uint16_t first = number(item.substr(0, dash));
        const std::uint16_t last = dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        if (last < first) throw UsageError("--chapters: the range " + std::string(item) + " runs backwards");
        ranges.push_back({first, last, dash != std::string_view::npos});
        start = comma + 1;
    }
    return ranges;
}

// The IDs of the work's chapters that `ranges` name. A single ID must be a chapter's; a
// range takes the chapters whose IDs fall in it (IDs of removed chapters are gaps), and
// must take one at least.
std::vector<std::uint16_t> ChosenChapterIds(const _engine& work, const std::vector<IdRange>& ranges)
{
    std::vector<std::uint16_t> ids;
    for (const IdRange& range : ranges) {
        bool any = false;
        for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get())
            if (chapter->id >= range.first && chapter->id <= range.last) {
                ids.push_back(chapter->id);
                any = true;
            }
        if (!any && !range.range)
            throw FileError("The work has no chapter with the ID " + std::to_string(range.first) + ".");
        if (!any)
            throw FileError("The work has no chapter with an ID from " + std::to_string(range.first) + " to " +
                            std::to_string(range.last) + ".");
    }
    return ids;
}

ManuscriptFormat FormatOf(const CliArguments& arguments, const std::string& out)
{
    if (arguments.format) {
        std::optional<ManuscriptFormat> format = ManuscriptFormatOfName("." + *arguments.format);
        if (!format) throw UsageError("--format wants odt, docx, epub, md or pdf, not \"" + *arguments.format + "\"");
        if (out == "-" && *format != ManuscriptFormat::kMarkdown)
            throw UsageError("only Markdown can be written to standard output");
        return *format;
    }
    if (out == "-") return ManuscriptFormat::kMarkdown;
    if (std::optional<ManuscriptFormat> format = ManuscriptFormatOfName(out)) return *format;
    throw UsageError("cannot tell the format of \"" + out + "\": name it .odt, .docx, .epub, .md or .pdf, or give --format");
}

// Holds the work's lock while what this compile chose is kept in its data folder, as a
// command that changes the work does: the one OpenWorkToRead took, else one taken now. False,
// and standard error says why `what` is not kept, when another program has the work open.
bool HoldWorkToKeep(const Run& run, WorkToRead& opened, std::optional<WorkLock>& keeping, const char* what)
{
    if (opened.lock.held() || keeping) return true;
    auto taken = WorkLock::Take(run.arguments.operands[0]);
    if (const auto* holder = std::get_if<WorkLockHolder>(&taken)) {
        run.err << kProgram << ": " << what << ": the work is open " << DescribeLockHolder(*holder) << '\n';
        return false;
    }
    keeping = std::move(std::get<WorkLock>(taken));
    return true;
}

// The identifier every EPUB of the work carries, kept in its data folder; when it cannot
// be kept there, this EPUB has a new one and standard error says so.
std::string WorkEpubIdentifier(const Run& run, WorkToRead& opened, WorkSession& session,
                               std::optional<WorkLock>& keeping)
{
    constexpr const char* kNotKept = "the EPUB's identifier cannot be kept, so e-readers will take it for a new book";
    const std::optional<CompileChoices> kept = CompileChoicesOfWork(session, opened.settings);
    if (kept && !kept->epubIdentifier.empty()) return kept->epubIdentifier;
    if (!HoldWorkToKeep(run, opened, keeping, kNotKept)) return NewEpubIdentifier();
    try {
        return KeptEpubIdentifier(session, opened.settings);
    } catch (const FileError& error) {
        run.err << kProgram << ": " << kNotKept << ": " << error.what() << '\n';
        return NewEpubIdentifier();
    }
}

// The work's language: `given` (--language), which is then kept in the data folder for
// later compiles, else the one kept there; empty for the locale's. A language that cannot
// be kept is still used for this compile, and standard error says so.
std::string WorkLanguage(const Run& run, WorkToRead& opened, WorkSession& session, std::optional<WorkLock>& keeping,
                         const std::optional<std::string>& given)
{
    constexpr const char* kNotKept = "the work's language cannot be kept for later compiles";
    CompileChoices choices = CompileChoicesOfWork(session, opened.settings).value_or(CompileChoices {});
    if (!given) return choices.language;
    if (choices.language != *given && HoldWorkToKeep(run, opened, keeping, kNotKept)) {
        choices.language = *given;
        try {
            SetCompileChoices(session, opened.settings, choices);
        } catch (const FileError& error) {
            run.err << kProgram << ": " << kNotKept << ": " << error.what() << '\n';
        }
    }
    return *given;
}

}  // namespace

int CompileCommand(const Run& run)
{
    const std::string& out = run.arguments.operands[1];
    const ManuscriptFormat format = FormatOf(run.arguments, out);
    ManuscriptOptions options;
    if (run.arguments.layout) {
        if (*run.arguments.layout == "book") options.layout = ManuscriptLayout::kBook;
        else if (*run.arguments.layout == "manuscript") options.layout = ManuscriptLayout::kStandard;
        else throw UsageError("--layout wants book or manuscript, not \"" + *run.arguments.layout + "\"");
    }
    const std::vector<IdRange> chapters =
        run.arguments.chapters ? ChapterIdRanges(*run.arguments.chapters) : std::vector<IdRange> {};
    options.titlePage = !run.arguments.noTitlePage;
    options.numberChapters = run.arguments.numberChapters;
    options.workChapterNumbers = run.arguments.workChapterNumbers;
    std::optional<std::string> language;
    if (run.arguments.language) {
        language = NormalLanguageTag(*run.arguments.language);
        if (!language) throw UsageError(NotALanguageTagMessage(*run.arguments.language));
    }

    // Read as search reads (OpenWorkToRead): under the user's folder's lock, shared.
    WorkToRead opened;
    OpenWorkToRead(run, opened);
    // What the compile keeps in the data folder goes through the session's operations.
    WorkSession session(opened.settings);
    session.OpenRead(std::move(opened.work), {});
    std::optional<WorkLock> keeping;
    const _engine& work = session.work();
    options.chapterIds = ChosenChapterIds(work, chapters);
    const _qnSettings& settings = opened.settings;
    // The surname given, else the one the writer kept in the Compile window, else the guess.
    if (run.arguments.surname) {
        options.surname = *run.arguments.surname;
    } else {
        options.surname = CompileChoicesOfWork(session, settings).value_or(CompileChoices {}).surname;
    }
    if (out != "-") RefuseOutputOverInput(out, ManuscriptInputs(work, settings, options));
    options.language = WorkLanguage(run, opened, session, keeping, language);

    const Manuscript manuscript = GatherManuscript(work, settings, options);
    // A manuscript short of a chapter never replaces an earlier one, which may be whole.
    const bool keepEarlier = out != "-" && !manuscript.troubles.empty() && FileExists(out);
    ManuscriptFileNeeds needs;
    needs.pdf = ManuscriptToPdf;
    if (format == ManuscriptFormat::kEpub) needs.epubIdentifier = WorkEpubIdentifier(run, opened, session, keeping);
    const std::string bytes = ManuscriptBytes(manuscript, format, needs);
    if (out == "-") {
        errno = 0;
        if (!(run.out << bytes << std::flush))
            throw FileError(std::string("Cannot write standard output: ") + std::strerror(errno != 0 ? errno : EIO));
    } else if (!keepEarlier) {
        WriteFileAtomically(out, bytes);
        run.changed = true;
    }
    for (const ManuscriptTrouble& trouble : manuscript.troubles)
        run.err << kProgram << ": chapter " << trouble.chapterId << " has only its heading: " << trouble.reason << '\n';
    if (keepEarlier) run.err << kProgram << ": \"" << out << "\" was left as it was\n";
    return manuscript.troubles.empty() ? kExitSuccess : kExitFailure;
}

}  // namespace qn
