#include "import/manuscript_plan.h"

#include "import/chapter_lines.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "words/documents/scene_break.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace qn {

namespace {

// The most words and bytes of a name made of a text's first words.
constexpr int kNameWords = 8;
constexpr std::size_t kNameBytes = 64;

using LineKind = MarkdownLineKind;

// The white space left out when separators are compared.
constexpr std::string_view kSpaces[] = {
    " ", "\t",
    "\xC2\xA0",      // NO-BREAK SPACE
    "\xE2\x80\x82",  // EN SPACE
    "\xE2\x80\x83",  // EM SPACE
    "\xE2\x80\x89",  // THIN SPACE
    "\xE2\x80\x8A",  // HAIR SPACE
    "\xE2\x80\xAF",  // NARROW NO-BREAK SPACE
};

std::string WithoutSpaces(std::string_view text)
{
    std::string bare;
    while (!text.empty()) {
        bool space = false;
        for (const std::string_view one : kSpaces) {
            if (text.starts_with(one)) {
                text.remove_prefix(one.size());
                space = true;
                break;
            }
        }
        if (space) continue;
        bare += text.front();
        text.remove_prefix(1);
    }
    return bare;
}

// The start of `text` cut to at most `bytes` bytes, at a character's start.
std::string_view CutAtCharacter(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The first words of the text of `paragraphs` [begin, end), of the paragraphs with words
// that `usable` takes: at most kNameWords words and kNameBytes bytes.
template <typename Usable>
std::string FirstWordsIn(const std::vector<SourceParagraph>& paragraphs, std::size_t begin, std::size_t end,
                         const Usable& usable)
{
    std::string words;
    int count = 0;
    for (std::size_t i = begin; i < end && i < paragraphs.size() && count < kNameWords; ++i) {
        if (paragraphs[i].words == 0 || !usable(i)) continue;
        std::string_view text = paragraphs[i].text;
        while (!text.empty() && count < kNameWords) {
            const std::size_t space = std::min(text.find(' '), text.size());
            const std::string_view word = text.substr(0, space);
            text.remove_prefix(std::min(space + 1, text.size()));
            if (word.empty()) continue;
            const std::size_t room = kNameBytes - words.size() - (words.empty() ? 0 : 1);
            if (word.size() > room) {
                if (words.empty()) words = CutAtCharacter(word, kNameBytes);
                return words;
            }
            if (!words.empty()) words += ' ';
            words += word;
            ++count;
        }
    }
    return words;
}

// Marks the headings of a Markdown file's lines: "# Title" to "###### Title" (the marks
// taken off its text, with any closing "#"s), and a line of text underlined by a line of
// "=" (level 1) or "-" (level 2). Lines between code fences ("```") are code, and so is
// a metadata block at the start between "---" and "---" or "...".
std::vector<LineKind> MarkMarkdown(std::vector<SourceParagraph>& lines)
{
    std::vector<LineKind> kinds(lines.size(), LineKind::kText);
    std::size_t first = 0;
    if (!lines.empty() && lines.front().text == "---") {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].text != "---" && lines[i].text != "...") continue;
            std::fill(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(i + 1), LineKind::kCode);
            first = i + 1;
            break;
        }
    }
    bool fenced = false;
    for (std::size_t i = first; i < lines.size(); ++i) {
        std::string& text = lines[i].text;
        if (text.starts_with("```")) {
            fenced = !fenced;
            kinds[i] = LineKind::kCode;
            continue;
        }
        if (fenced) {
            kinds[i] = LineKind::kCode;
            continue;
        }
        const std::size_t hashes = std::min(text.find_first_not_of('#'), text.size());
        if (hashes >= 1 && hashes <= 6 && hashes + 1 < text.size() && text[hashes] == ' ') {
            std::string title = text.substr(hashes + 1);
            // A closing sequence: " ##" at the end.
            const std::size_t closing = title.find_last_not_of('#');
            if (closing != std::string::npos && closing + 1 < title.size() && title[closing] == ' ') {
                title.erase(closing);
                while (!title.empty() && title.back() == ' ') title.pop_back();
            }
            if (!title.empty()) {
                text = std::move(title);
                lines[i].headingLevel = static_cast<int>(hashes);
                continue;
            }
        }
        const bool equals = !text.empty() && text.find_first_not_of('=') == std::string::npos;
        const bool dashes = !text.empty() && text.find_first_not_of('-') == std::string::npos;
        if ((equals || dashes) && i > 0 && kinds[i - 1] == LineKind::kText && lines[i - 1].headingLevel == 0 &&
            !lines[i - 1].text.empty() && !IsSceneBreakText(lines[i - 1].text)) {
            lines[i - 1].headingLevel = equals ? 1 : 2;
            kinds[i] = LineKind::kUnderline;
        }
    }
    return kinds;
}

// Where a chapter starts.
struct Start {
    std::size_t at = 0;
    std::optional<std::size_t> heading;
    std::size_t bodyBegin = 0;
};

// Reads one source's paragraphs into chapters and scenes.
class SourcePlanner {
public:
    SourcePlanner(std::vector<SourceParagraph> paragraphs, SourceFormat format, const ManuscriptPlanOptions& options)
        : paragraphs_(std::move(paragraphs)), options_(options)
    {
        kinds_ = format == SourceFormat::kMarkdown ? MarkMarkdown(paragraphs_)
                                                   : std::vector<LineKind>(paragraphs_.size(), LineKind::kText);
        for (const SourceParagraph& paragraph : paragraphs_) words_ += paragraph.words;
    }

    std::int64_t words() const { return words_; }
    std::size_t paragraphs() const { return paragraphs_.size(); }

    // Adds the source's chapters to `plan`, found by `rule` (kAuto: the first rule that
    // finds any); returns the rule that found them.
    ChapterRule Plan(ChapterRule rule, std::size_t source, const std::string& fileName, ManuscriptPlan& plan)
    {
        std::vector<Start> starts;
        const auto tryRule = [&](ChapterRule one) {
            starts = StartsBy(one);
            return !starts.empty();
        };
        if (rule == ChapterRule::kAuto) {
            // A rule that finds two chapters at least: one line that reads like a title is
            // as likely a sentence that happens to, and one heading (a book's title above
            // its "Chapter 1" lines) no division into chapters. A lone heading still
            // begins a chapter when nothing else divides the text.
            if (tryRule(ChapterRule::kHeadings) && starts.size() >= 2) rule = ChapterRule::kHeadings;
            else if (tryRule(ChapterRule::kLines) && starts.size() >= 2) rule = ChapterRule::kLines;
            else if (tryRule(ChapterRule::kPages) && starts.size() >= 2) rule = ChapterRule::kPages;
            else if (tryRule(ChapterRule::kHeadings)) rule = ChapterRule::kHeadings;
            else rule = ChapterRule::kFiles;
        } else if (rule != ChapterRule::kFiles && !tryRule(rule)) {
            rule = ChapterRule::kFiles;
        }
        if (rule == ChapterRule::kFiles) starts = WholeFile();

        const int subLevel = SubHeadingLevel(rule, starts);
        if (starts.front().at > 0) {
            if (Words(0, starts.front().at) > 0) {
                Start front;
                front.at = 0;
                front.bodyBegin = 0;
                starts.insert(starts.begin(), front);
                frontMatter_ = true;
            } else {
                starts.front().at = 0;  // blank paragraphs before the first heading go with it
            }
        }
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const Start& start = starts[i];
            PlannedChapter chapter;
            chapter.source = source;
            chapter.begin = start.at;
            chapter.end = i + 1 < starts.size() ? starts[i + 1].at : paragraphs_.size();
            chapter.heading = start.heading;
            chapter.bodyBegin = start.bodyBegin;
            chapter.frontMatter = frontMatter_ && i == 0;
            if (start.heading) chapter.headingWords = Words(*start.heading, start.bodyBegin);
            chapter.words = Words(chapter.begin, chapter.end) - chapter.headingWords;
            chapter.firstWords = FirstWords(chapter.bodyBegin, chapter.end);
            if (start.heading) chapter.name = paragraphs_[*start.heading].text;
            else if (chapter.frontMatter) chapter.name = CoreText("qn::Import", "Front matter");
            else if (rule != ChapterRule::kFiles && !chapter.firstWords.empty()) chapter.name = chapter.firstWords;
            else chapter.name = fileName;
            chapter.scenes = Scenes(chapter, subLevel);
            plan.chapters.push_back(std::move(chapter));
        }
        return rule;
    }

private:
    bool IsText(std::size_t i) const { return kinds_[i] == LineKind::kText; }
    // A heading paragraph with text: an empty one (a picture in a heading's style) names
    // nothing and begins nothing.
    int HeadingLevel(std::size_t i) const
    {
        return IsText(i) && !paragraphs_[i].text.empty() ? paragraphs_[i].headingLevel : 0;
    }

    bool IsSeparator(std::size_t i) const
    {
        const SourceParagraph& paragraph = paragraphs_[i];
        if (!IsText(i) || paragraph.headingLevel != 0) return false;
        if (options_.sceneSeparators.empty()) return IsSceneBreakText(paragraph.text);
        const std::string bare = WithoutSpaces(paragraph.text);
        if (bare.empty()) return false;
        return std::any_of(options_.sceneSeparators.begin(), options_.sceneSeparators.end(),
                           [&](const std::string& separator) { return WithoutSpaces(separator) == bare; });
    }

    // The paragraph after a heading's, and the line under it in Markdown.
    std::size_t AfterHeading(std::size_t i) const
    {
        return i + 1 < paragraphs_.size() && kinds_[i + 1] == LineKind::kUnderline ? i + 2 : i + 1;
    }

    std::vector<Start> StartsBy(ChapterRule rule)
    {
        std::vector<Start> starts;
        switch (rule) {
            case ChapterRule::kHeadings: {
                chapterLevel_ = ChapterLevel();
                if (chapterLevel_ == 0) break;
                for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
                    const int level = HeadingLevel(i);
                    if (level > 0 && level <= chapterLevel_) starts.push_back({i, i, AfterHeading(i)});
                }
                break;
            }
            case ChapterRule::kLines:
                for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
                    if (IsText(i) && IsChapterLine(paragraphs_[i].text)) starts.push_back({i, i, AfterHeading(i)});
                }
                break;
            case ChapterRule::kPages:
                for (std::size_t i = 1; i < paragraphs_.size(); ++i) {
                    if (paragraphs_[i].pageStart) starts.push_back({i, std::nullopt, i});
                }
                // The first page is a chapter too.
                if (!starts.empty()) starts.insert(starts.begin(), Start {0, std::nullopt, 0});
                break;
            case ChapterRule::kAuto:
            case ChapterRule::kFiles: break;
        }
        return starts;
    }

    // The whole source as one chapter: its heading is its first paragraph of text when
    // that is a heading or reads as a chapter's title.
    std::vector<Start> WholeFile()
    {
        for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
            if (paragraphs_[i].text.empty()) continue;
            if (HeadingLevel(i) > 0 || (IsText(i) && IsChapterLine(paragraphs_[i].text))) {
                wholeHeadingLevel_ = HeadingLevel(i);
                return {{i, i, AfterHeading(i)}};
            }
            break;
        }
        return {{0, std::nullopt, 0}};
    }

    // The heading level of chapters: the top level used at least twice (a book's title
    // above its chapters is used once), else the top level used; 0 without headings.
    int ChapterLevel() const
    {
        std::map<int, int> uses;
        for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
            if (HeadingLevel(i) > 0) ++uses[HeadingLevel(i)];
        }
        for (const auto& [level, count] : uses) {
            if (count >= 2) return level;
        }
        return uses.empty() ? 0 : uses.begin()->first;
    }

    // The level of the headings that begin scenes: the one below the chapters' headings;
    // where chapters have no headings, the top level used inside them.
    int SubHeadingLevel(ChapterRule rule, const std::vector<Start>& starts) const
    {
        if (rule == ChapterRule::kHeadings) return chapterLevel_ + 1;
        if (rule == ChapterRule::kFiles && wholeHeadingLevel_ > 0) return wholeHeadingLevel_ + 1;
        std::vector<bool> chapterHeading(paragraphs_.size(), false);
        for (const Start& start : starts) {
            if (start.heading) chapterHeading[*start.heading] = true;
        }
        int top = 0;
        for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
            const int level = HeadingLevel(i);
            if (level > 0 && !chapterHeading[i] && (top == 0 || level < top)) top = level;
        }
        return top;
    }

    std::int64_t Words(std::size_t begin, std::size_t end) const
    {
        std::int64_t words = 0;
        for (std::size_t i = begin; i < end && i < paragraphs_.size(); ++i) words += paragraphs_[i].words;
        return words;
    }

    std::string FirstWords(std::size_t begin, std::size_t end) const
    {
        return FirstWordsIn(paragraphs_, begin, end, [this](std::size_t i) { return IsText(i); });
    }

    std::vector<PlannedScene> Scenes(const PlannedChapter& chapter, int subLevel) const
    {
        std::vector<PlannedScene> scenes(1);
        scenes.front().start = chapter.bodyBegin;
        for (std::size_t i = chapter.bodyBegin; i < chapter.end; ++i) {
            if (!IsText(i)) continue;
            if (subLevel > 0 && HeadingLevel(i) == subLevel) {
                if (scenes.back().start == i) scenes.pop_back();
                scenes.push_back({i, paragraphs_[i].text, true, 0});
            } else if (IsSeparator(i)) {
                scenes.push_back({i + 1, {}, false, 0});
            }
        }
        if (scenes.size() == 1 && !scenes.front().subHeading) return {};
        std::vector<PlannedScene> kept;
        for (std::size_t k = 0; k < scenes.size(); ++k) {
            PlannedScene& scene = scenes[k];
            const std::size_t end = k + 1 < scenes.size() ? scenes[k + 1].start : chapter.end;
            scene.words = Words(scene.start, end);
            if (scene.words == 0) {
                // Nothing of it is lost: its paragraphs have no words, and belong to the
                // scene before when there is one.
                continue;
            }
            if (!scene.subHeading) scene.name = FirstWords(scene.start, end);
            kept.push_back(std::move(scene));
        }
        if (kept.size() == 1 && !kept.front().subHeading) return {};
        return kept;
    }

    std::vector<SourceParagraph> paragraphs_;
    std::vector<LineKind> kinds_;
    const ManuscriptPlanOptions& options_;
    std::int64_t words_ = 0;
    int chapterLevel_ = 0;
    int wholeHeadingLevel_ = 0;
    bool frontMatter_ = false;
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

}  // namespace

DocumentFormat ReadFormatOf(SourceFormat format)
{
    switch (format) {
        case SourceFormat::kRtf: return DocumentFormat::kRtf;
        case SourceFormat::kDocx: return DocumentFormat::kDocx;
        case SourceFormat::kOdt: return DocumentFormat::kOdt;
        case SourceFormat::kTxt:
        case SourceFormat::kMarkdown: break;
    }
    return DocumentFormat::kTxt;
}

std::optional<ChapterRule> ChapterRuleOfName(std::string_view name)
{
    for (const ChapterRule rule : {ChapterRule::kAuto, ChapterRule::kHeadings, ChapterRule::kLines,
                                   ChapterRule::kPages, ChapterRule::kFiles}) {
        if (ChapterRuleName(rule) == name) return rule;
    }
    return std::nullopt;
}

std::string_view ChapterRuleName(ChapterRule rule)
{
    switch (rule) {
        case ChapterRule::kAuto: return "auto";
        case ChapterRule::kHeadings: return "headings";
        case ChapterRule::kLines: return "lines";
        case ChapterRule::kPages: return "pages";
        case ChapterRule::kFiles: return "files";
    }
    return "auto";
}

std::optional<SourceFormat> SourceFormatOfName(std::string_view fileName)
{
    const auto dot = fileName.rfind('.');
    const auto slash = fileName.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
    const std::string extension = Lower(fileName.substr(dot + 1));
    if (extension == "txt") return SourceFormat::kTxt;
    if (extension == "md" || extension == "markdown") return SourceFormat::kMarkdown;
    if (extension == "rtf") return SourceFormat::kRtf;
    if (extension == "docx") return SourceFormat::kDocx;
    if (extension == "odt") return SourceFormat::kOdt;
    return std::nullopt;
}

std::string_view SourceFormatName(SourceFormat format)
{
    switch (format) {
        case SourceFormat::kTxt: return "txt";
        case SourceFormat::kMarkdown: return "md";
        case SourceFormat::kRtf: return "rtf";
        case SourceFormat::kDocx: return "docx";
        case SourceFormat::kOdt: return "odt";
    }
    return "txt";
}

ManuscriptPlan PlanManuscript(const std::vector<std::string>& paths, const ManuscriptPlanOptions& options,
                              const std::function<void(std::size_t file, std::size_t files)>& reading)
{
    ManuscriptPlan plan;
    // Several files are a chapter each unless a rule to split them is asked for.
    const ChapterRule rule =
        options.rule == ChapterRule::kAuto && paths.size() > 1 ? ChapterRule::kFiles : options.rule;
    for (const std::string& path : paths) {
        if (reading) reading(plan.sources.size(), paths.size());
        const auto format = SourceFormatOfName(path);
        if (!format) {
            throw FileError::Of("Cannot read", path,
                                CoreText("qn::Import", "not a txt, md, rtf, docx or odt document"));
        }
        SourcePlanner planner(ReadSourceParagraphs(path, ReadFormatOf(*format), options.limits), *format, options);
        PlannedSource source;
        source.path = path;
        source.format = *format;
        source.paragraphs = planner.paragraphs();
        source.words = planner.words();
        const std::string fileName = std::filesystem::path(path).stem().string();
        source.rule = planner.Plan(rule, plan.sources.size(), fileName, plan);
        plan.words += source.words;
        plan.sources.push_back(std::move(source));
    }
    return plan;
}

std::vector<SourceParagraph> ReadPlannedParagraphs(const PlannedSource& source, const DocumentLimits& limits)
{
    std::vector<SourceParagraph> paragraphs = ReadSourceParagraphs(source.path, ReadFormatOf(source.format), limits);
    if (source.format == SourceFormat::kMarkdown) {
        const std::vector<LineKind> kinds = MarkMarkdown(paragraphs);
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            if (kinds[i] != LineKind::kText) paragraphs[i].text.clear();
        }
    }
    return paragraphs;
}

std::vector<MarkdownLineKind> MarkMarkdownLines(std::vector<SourceParagraph>& lines)
{
    return MarkMarkdown(lines);
}

std::string FirstWordsOf(const std::vector<SourceParagraph>& paragraphs, std::size_t begin, std::size_t end)
{
    return FirstWordsIn(paragraphs, begin, end, [&](std::size_t i) { return !paragraphs[i].text.empty(); });
}

}  // namespace qn
