/*
 * Gathers a work's chapters into a Manuscript for the file writers, and holds the helpers they
 * share. GatherManuscript walks the work's chapter list twice. The first pass counts the chapters
 * the options take, for progress. The second builds each chapter's heading and reads its latest
 * document through ReadChapter, which hands the text to ManuscriptBlocks. A failed read leaves the
 * chapter with its heading and a trouble. ManuscriptBlocks turns paragraphs into blocks, attaching
 * notes and renumbering headings; ForEachCitation later replays a block's runs with its note
 * citations in place. The rest derives the running header's surname, capitals and language tag,
 * and formats word counts and extensions.
 */
#include "output/manuscript.h"

#include "model/work_folder.h"
#include "model/work_engine.h"
#include "output/language_tag.h"
#include "platform/file_error.h"
#include "words/chapter_documents.h"
#include "words/documents/scene_break.h"
#include "words/search/text_search.h"
#include "words/documents/word_rule.h"

#include <unicode/ucasemap.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace qn {

namespace {

bool IsWhite(char c)
{
    // Only spaces and tabs count, so Trimmed leaves line breaks and other Unicode spaces in place.
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text)
{
    // Only ASCII letters change, and bytes above 127 stay as they are; that is enough for
    // extensions and the ASCII suffix and particle tables.
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A paragraph of only a separator ("#", "* * *", "---", "§", …) marks a break between scenes.
bool IsSceneBreak(const TextParagraph& paragraph)
{
    // The runs are joined first, so a separator split across differently formatted runs ("* *"
    // bold, " *" plain) is still recognised.
    std::string text;
    for (const TextRun& run : paragraph.runs) text += run.text;
    return IsSceneBreakText(text);
}

bool Takes(const ManuscriptOptions& options, std::uint16_t id)
{
    // Duplicate IDs in chapterIds change nothing, since only membership is tested.
    return options.chapterIds.empty() ||
           std::find(options.chapterIds.begin(), options.chapterIds.end(), id) != options.chapterIds.end();
}

// The chapter's blocks from its latest document, its words added to `words`; the
// trouble when the document cannot be read.
std::optional<std::string> ReadChapter(const _engine& work, const _qnSettings& settings, const ChapterRecord& record,
                                       ManuscriptChapter& chapter, std::int64_t& words)
{
    if (record.snapshotCount == 0) return std::nullopt;  // kept without chapter management: no text
    try {
        // A non-empty text names the missing folder. A FileError thrown while checking becomes the
        // trouble too, so one bad chapter never aborts the gathering.
        if (std::string missing = MissingChapterFolderText(work, settings, record); !missing.empty()) return missing;
    } catch (const FileError& error) {
        return error.what();
    }
    const std::string path = LatestDocumentPath(work, settings, record);
    // An empty path means no document of a known format was found for the latest snapshot.
    if (path.empty()) return UnknownDocumentFormatText();
    DocumentTextResult read = ReadDocumentFileText(path);
    if (!read.text) return FileErrorText("Cannot read", path, read.reason);
    // Words are counted only here, on success, so a chapter with a trouble adds nothing to the
    // manuscript's count.
    chapter.blocks = ManuscriptBlocks(std::move(*read.text), words);
    return std::nullopt;
}

std::string WithThousands(std::int64_t number)
{
    std::string digits = std::to_string(number);
    // Commas are inserted from the right, so earlier positions stay valid: for 1234567, at 4 it
    // gives "1234,567", then at 1 it gives "1,234,567".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

}  // namespace

std::vector<ManuscriptBlock> ManuscriptBlocks(DocumentText text, std::int64_t& words)
{
    std::vector<ManuscriptBlock> blocks;
    // The document's headings that the next one may go below: {its level in the document,
    // its level in the manuscript}, outermost first. The chapter's own heading is level 1.
    std::vector<std::pair<int, int>> open;
    for (TextParagraph& paragraph : text.paragraphs) {
        if (paragraph.note != NoteKind::kNone) {
            // A note goes with the paragraph citing it, which comes right before it.
            for (const TextRun& run : paragraph.runs) words += CountWords(run.text);
            // A note right after a scene break, or before any block, has no paragraph to cite it.
            if (!blocks.empty() && !blocks.back().sceneBreak) {
                blocks.back().notes.push_back(std::move(paragraph));
                continue;
            }
            // Clearing the kind makes every writer treat it as ordinary text.
            paragraph.note = NoteKind::kNone;  // cited by nothing: a paragraph of its own
            ManuscriptBlock block;
            block.paragraph = std::move(paragraph);
            blocks.push_back(std::move(block));
            continue;
        }
        ManuscriptBlock block;
        // A heading is never taken as a scene break, and a scene-break block keeps a default
        // paragraph and adds no words.
        block.sceneBreak = paragraph.headingLevel == 0 && IsSceneBreak(paragraph);
        if (!block.sceneBreak) {
            // The paragraph's runs joined: a word partly in emphasis ("*Marguerite*’s") is one.
            words += CountWords(ParagraphText(paragraph));
            // The chapter's own heading is the top level: the document's headings go below it,
            // each one level below the heading it stands under, so that no level is skipped
            // (a document that starts at Heading 2, or goes from Heading 1 to Heading 3).
            if (paragraph.headingLevel > 0) {
                while (!open.empty() && open.back().first >= paragraph.headingLevel) open.pop_back();
                // Take a document's Heading 2, Heading 4, Heading 3. H2 finds nothing open and
                // gets level 2. H4 stands under it and gets 3. H3 pops the H4 and gets 3 again.
                // Levels stop at 6.
                const int level = std::min((open.empty() ? 1 : open.back().second) + 1, 6);
                open.emplace_back(paragraph.headingLevel, level);
                paragraph.headingLevel = level;
            }
            block.paragraph = std::move(paragraph);
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

void ForEachCitation(const ManuscriptBlock& block, const std::function<void(const TextRun&)>& text,
                     const std::function<void(std::size_t)>& note)
{
    const std::vector<std::uint32_t>& marks = block.paragraph.noteMarks;
    std::size_t next = 0;  // the next note to cite
    std::size_t at = 0;    // where the run being written starts in the paragraph's text
    for (const TextRun& run : block.paragraph.runs) {
        std::size_t from = 0;
        // Marks are byte offsets in the paragraph's joined text. A mark at a run's very end is
        // cited after that run, before the next one; marks past the number of notes are ignored.
        while (next < block.notes.size() && next < marks.size() && marks[next] <= at + run.text.size()) {
            // A mark behind the point already written (marks out of order) is cited where writing
            // stands, never going back. For runs "Hello" and " world" with mark 5: "Hello", then
            // note 0, then " world".
            const std::size_t cut = std::max<std::size_t>(marks[next], at + from) - at;
            // Each piece keeps the formatting of the run it was cut from.
            if (cut > from) text({run.text.substr(from, cut - from), run.italic, run.bold, run.underline});
            from = cut;
            note(next++);
        }
        if (from < run.text.size()) text({run.text.substr(from), run.italic, run.bold, run.underline});
        at += run.text.size();
    }
    while (next < block.notes.size()) note(next++);
}

std::optional<ManuscriptFormat> ManuscriptFormatOfName(std::string_view fileName)
{
    const std::size_t dot = fileName.rfind('.');
    // A '/' after the last dot means the dot belongs to a folder name ("notes.d/draft"), so there
    // is no extension; a name ending in '.' has an empty one and matches nothing.
    if (dot == std::string_view::npos || fileName.find('/', dot) != std::string_view::npos) return std::nullopt;
    const std::string extension = Lower(fileName.substr(dot + 1));
    for (ManuscriptFormat format : {ManuscriptFormat::kOdt, ManuscriptFormat::kDocx, ManuscriptFormat::kEpub,
                                    ManuscriptFormat::kMarkdown, ManuscriptFormat::kPdf})
        if (extension == ManuscriptExtension(format)) return format;
    return std::nullopt;
}

std::string_view ManuscriptExtension(ManuscriptFormat format)
{
    switch (format) {
    case ManuscriptFormat::kOdt: return "odt";
    case ManuscriptFormat::kDocx: return "docx";
    case ManuscriptFormat::kEpub: return "epub";
    case ManuscriptFormat::kMarkdown: return "md";
    case ManuscriptFormat::kPdf: return "pdf";
    }
    // This line is reached only by a value outside the enumerators.
    return "";
}

Manuscript GatherManuscript(const _engine& work, const _qnSettings& settings, const ManuscriptOptions& options,
                            const std::function<void(int, int)>& progress)
{
    Manuscript manuscript;
    manuscript.title = work.workName;
    manuscript.author = work.author;
    const std::string_view chosenSurname = Trimmed(options.surname);
    // An options surname of only blanks counts as none.
    manuscript.surname = chosenSurname.empty() ? Surname(manuscript.author) : std::string(chosenSurname);
    manuscript.genre = work.genres.GenreName(work.genre);
    manuscript.language = NormalLanguageTag(options.language).value_or(LocaleLanguage());
    manuscript.layout = options.layout;
    manuscript.titlePage = options.titlePage;

    int total = 0;
    // This first pass gives progress its total before any document is read.
    for (const ChapterRecord* record = work.chapters.first(); record != nullptr; record = record->next.get())
        if (Takes(options, record->id)) ++total;
    int done = 0;
    // `place` counts every chapter, while `done` counts only those taken. With numbering on, a
    // chapter named "Arrival" at place 3 is "Chapter 3: Arrival" and an unnamed one is "Chapter
    // 3"; with numbering off, the heading is the name, which may be empty.
    int place = 0;  // the chapter's place in the whole work, from 1
    for (const ChapterRecord* record = work.chapters.first(); record != nullptr; record = record->next.get()) {
        ++place;
        if (!Takes(options, record->id)) continue;
        ManuscriptChapter chapter;
        chapter.id = record->id;
        const std::string name = record->name.str();
        const std::string number = std::to_string(options.workChapterNumbers ? place : done + 1);
        chapter.heading = !options.numberChapters ? name
                          : name.empty()          ? "Chapter " + number
                                                  : "Chapter " + number + ": " + name;
        // A chapter with a trouble stays in the manuscript, with its heading only.
        if (std::optional<std::string> trouble = ReadChapter(work, settings, *record, chapter, manuscript.words)) {
            chapter.blocks.clear();
            manuscript.troubles.push_back({record->id, std::move(*trouble)});
        }
        manuscript.chapters.push_back(std::move(chapter));
        ++done;
        // Progress is reported for failed chapters too, so `done` always reaches `total`.
        if (progress) progress(done, total);
    }
    return manuscript;
}

CommandInputs ManuscriptInputs(const _engine& work, const _qnSettings& settings, const ManuscriptOptions& options)
{
    CommandInputs inputs = WorkFolder(work, settings).Inputs();
    for (const ChapterRecord* record = work.chapters.first(); record != nullptr; record = record->next.get())
        if (Takes(options, record->id)) {
            // A chapter with no findable document adds no input.
            std::string document = LatestDocumentPath(work, settings, *record);
            if (!document.empty()) inputs.documents.push_back(std::move(document));
        }
    return inputs;
}

std::string AboutWords(std::int64_t words)
{
    if (words < 100) return std::to_string(words) + (words == 1 ? " word" : " words");
    // Halves round up. 149 gives "about 100 words" and 9,950 gives "about 10,000 words" (still to
    // the hundred). 12,499 gives "about 12,000 words".
    const std::int64_t unit = words >= 10'000 ? 1000 : 100;
    return "about " + WithThousands((words + unit / 2) / unit * unit) + " words";
}

std::string LocaleLanguage()
{
    // The first variable that is set decides. If it is C, POSIX or not a valid tag, the later
    // variables are not consulted; the function goes straight to "en".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string locale(value);
        // Codeset and modifier are dropped: "sr_RS@latin" becomes "sr_RS", then "sr-RS", before
        // NormalLanguageTag checks it.
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX" || locale.empty()) break;
        std::replace(locale.begin(), locale.end(), '_', '-');
        if (std::optional<std::string> tag = NormalLanguageTag(locale)) return *tag;
        break;
    }
    return "en";
}

std::string Surname(std::string_view author)
{
    std::string_view name = Trimmed(author);
    // "Smith, John": the surname comes first. What follows a comma may instead be a suffix
    // of the name ("King, Jr."), which is left out.
    if (const std::size_t comma = name.find(','); comma != std::string_view::npos) {
        std::string_view rest = Trimmed(name.substr(comma + 1));
        while (rest.ends_with('.')) rest.remove_suffix(1);
        const std::string suffix = Lower(rest);
        constexpr std::string_view kSuffixes[] = {"jr", "sr", "ii", "iii", "iv", "phd", "md", "esq"};
        const std::string_view before = Trimmed(name.substr(0, comma));
        const bool isSuffix = std::find(std::begin(kSuffixes), std::end(kSuffixes), suffix) != std::end(kSuffixes);
        // With "Smith, John", "john" is no suffix, so "Smith" is returned at once. With ", John",
        // the empty part before the comma is returned.
        if (!isSuffix) return std::string(before);
        name = before;
    }
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find_first_of(" \t", start), name.size());
        if (end > start) words.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    if (words.empty()) return {};
    // The words that join the surname after them, as nobiliary particles do.
    constexpr std::string_view kParticles[] = {"af",  "al",  "av",  "da",  "das", "de",  "degli", "dei", "del",
                                               "della", "delle", "dello", "den", "der", "des", "di",  "do",
                                               "dos", "du",  "la",  "las", "le",  "les", "lo",  "ten", "ter",
                                               "van", "vander", "von", "zu",  "zur"};
    const auto isParticle = [&](std::string_view word) {
        const std::string lower = Lower(word);
        return std::find(std::begin(kParticles), std::end(kParticles), lower) != std::end(kParticles);
    };
    std::size_t first = words.size() - 1;
    while (first > 1 && isParticle(words[first - 1])) --first;
    std::string surname(words[first]);
    for (std::size_t i = first + 1; i < words.size(); ++i) surname += " " + std::string(words[i]);
    return surname;
}

std::string UpperCase(std::string_view text, std::string_view language)
{
    const auto asciiUpper = [&] {
        std::string upper(text);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return upper;
    };
    // ICU names a locale with underscores, and only its language matters for case.
    std::string locale(language.substr(0, language.find_first_of("-_")));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open(locale.c_str(), 0, &status),
                                                                    &ucasemap_close);
    // If ICU cannot open a case map, or the text is too long for its 32-bit lengths, only ASCII
    // letters are capitalised.
    if (U_FAILURE(status) || text.size() > static_cast<std::size_t>(INT32_MAX / 3)) return asciiUpper();
    // Full case mapping makes a text at most three times as long ("ΐ" is three letters).
    std::string upper(text.size() * 3 + 4, '\0');
    // ICU functions return at once when handed a failure code, so the status starts clean for the
    // mapping.
    status = U_ZERO_ERROR;
    const std::int32_t length =
        ucasemap_utf8ToUpper(map.get(), upper.data(), static_cast<std::int32_t>(upper.size()), text.data(),
                             static_cast<std::int32_t>(text.size()), &status);
    // The function returns the length it needs. A result longer than the buffer signals overflow,
    // and the ASCII capitals are used instead.
    if (U_FAILURE(status) || length < 0 || static_cast<std::size_t>(length) > upper.size()) return asciiUpper();
    upper.resize(static_cast<std::size_t>(length));
    return upper;
}

std::string RunningHeaderText(const Manuscript& manuscript)
{
    std::string header;
    // A surname stored in the manuscript wins; otherwise it is guessed from the author. For "Le
    // Guin" and "The Dispossessed" the result is "Le Guin / THE DISPOSSESSED / ", and with both
    // empty it is "".
    const std::string surname = manuscript.surname.empty() ? Surname(manuscript.author) : manuscript.surname;
    if (!surname.empty()) header += surname + " / ";
    if (!manuscript.title.empty()) header += UpperCase(manuscript.title, manuscript.language) + " / ";
    return header;
}

}  // namespace qn
