// Real documents, written by pandoc and LibreOffice (fixtures/real, see make-corpus.sh
// there): the words, search, diff and compile read each one the same way, agree with
// what LibreOffice, ripgrep and git found in them (fixtures/real/manifest.txt), and agree
// across the formats of one text.

#include "cli/cli_process.h"
#include "cli/support/json_text.h"
#include "output/manuscript.h"
#include "words/compare/compared_text.h"
#include "words/documents/document_text.h"
#include "words/document_text_cache.h"
#include "words/documents/document_words.h"
#include "words/documents/scene_break.h"
#include "words/search/searchable_text.h"
#include "words/search/text_search.h"
#include "words/compare/word_diff.h"
#include "words/documents/word_rule.h"
#include "words/work_search.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qn::test {
namespace {

const std::string kCorpus = std::string(QN_TEST_FIXTURES) + "/real/";

struct CorpusDocument {
    std::string file;
    std::string text;                   // the text it holds; documents of one text read the same
    std::int64_t words = 0;             // by the word rule
    std::int64_t libreoffice = 0;       // LibreOffice's count
    std::int64_t libreofficeExtra = 0;  // what LibreOffice counts beyond the text and its marks
    bool emphasisUnread = false;        // its emphasis is known not to be read
};
struct CorpusSearch {
    std::string text;
    std::size_t hits = 0;
    bool ignoreAccents = false;
    std::string phrase;
};
struct CorpusDiff {
    std::string older, newer;
    std::int64_t inserted = 0, deleted = 0;
    int moved = 0;
    std::int64_t insertedMarks = 0, deletedMarks = 0;
};
struct Corpus {
    std::vector<CorpusDocument> documents;
    std::vector<CorpusSearch> searches;
    std::vector<CorpusDiff> diffs;
};

// The manifest: a line a document, search or pair of versions; "#" starts a comment at a
// line's start or after two spaces.
Corpus ReadManifest()
{
    Corpus corpus;
    std::ifstream manifest(kCorpus + "manifest.txt");
    std::string line;
    while (std::getline(manifest, line)) {
        if (const std::size_t comment = line.find("  #"); comment != std::string::npos) line.erase(comment);
        std::istringstream fields(line);
        std::string kind;
        if (!(fields >> kind) || kind.starts_with('#')) continue;
        if (kind == "document") {
            CorpusDocument document;
            fields >> document.file >> document.text >> document.words >> document.libreoffice;
            for (std::string flag; fields >> flag;) {
                if (flag.starts_with("libreoffice")) document.libreofficeExtra = std::stoll(flag.substr(11));
                else if (flag == "emphasis-unread") document.emphasisUnread = true;
                else ADD_FAILURE() << "unknown flag " << flag << " in: " << line;
            }
            corpus.documents.push_back(document);
        } else if (kind == "search") {
            CorpusSearch search;
            std::string options;
            fields >> search.text >> search.hits >> options >> std::ws;
            search.ignoreAccents = options == "ignore-accents";
            std::getline(fields, search.phrase);
            corpus.searches.push_back(search);
        } else if (kind == "diff") {
            CorpusDiff diff;
            fields >> diff.older >> diff.newer >> diff.inserted >> diff.deleted >> diff.moved >> diff.insertedMarks >>
                diff.deletedMarks;
            corpus.diffs.push_back(diff);
        } else {
            ADD_FAILURE() << "unknown line: " << line;
        }
        if (fields.fail() && !fields.eof()) ADD_FAILURE() << "cannot read: " << line;
    }
    EXPECT_FALSE(corpus.documents.empty());
    return corpus;
}

bool IsTxt(const std::string& file)
{
    return file.ends_with(".txt");
}

// Emphasis is compared only between documents that have it as written: a txt has none.
bool HasEmphasis(const CorpusDocument& document)
{
    return !IsTxt(document.file) && !document.emphasisUnread;
}

DocumentText Read(const std::string& file)
{
    const DocumentTextResult read = ReadDocumentFileText(kCorpus + file);
    EXPECT_TRUE(read.text) << file << ": " << read.reason;
    return read.text.value_or(DocumentText {});
}

std::vector<std::string> ParagraphTexts(const DocumentText& text)
{
    std::vector<std::string> paragraphs;
    for (const TextParagraph& paragraph : text.paragraphs) paragraphs.push_back(ParagraphText(paragraph));
    return paragraphs;
}

bool IsDash(std::string_view piece)
{
    return piece == "\xE2\x80\x94" || piece == "\xE2\x80\x93";
}

// The runs without a letter or digit that LibreOffice counts as words and the word rule
// does not: "#", each star of "* * *", "…" standing alone.
std::int64_t Marks(const DocumentText& text)
{
    std::int64_t marks = 0;
    const DiffText compared = ComparedText(text);
    for (const DiffWord& piece : compared.words)
        if (CountWords(compared.Text(piece)) == 0 && !IsDash(compared.Text(piece))) ++marks;
    return marks;
}

DiffText WithoutEmphasis(DiffText text)
{
    for (DiffWord& word : text.words) word.emphasis = 0;
    return text;
}

std::string Counts(const TextDiff& diff)
{
    return "+" + std::to_string(diff.inserted) + " -" + std::to_string(diff.deleted) + " moved " +
           std::to_string(diff.moved) + " marks +" + std::to_string(diff.insertedMarks) + " -" +
           std::to_string(diff.deletedMarks);
}

std::size_t Hits(const DocumentText& text, const TextSearch& search)
{
    std::size_t hits = 0;
    SearchableText(text).Find(search, [&](std::size_t, const TextHit&) { ++hits; });
    return hits;
}

// The manifest and every document's text, read once for all the tests.
struct ReadCorpus {
    Corpus corpus = ReadManifest();
    std::map<std::string, DocumentText> read;  // by file
    ReadCorpus()
    {
        for (const CorpusDocument& document : corpus.documents) read[document.file] = Read(document.file);
    }
};

class RealDocumentsTest : public CliTest {
protected:
    static const ReadCorpus& Shared()
    {
        static const ReadCorpus shared;
        return shared;
    }
    const Corpus& corpus = Shared().corpus;
    const std::map<std::string, DocumentText>& read = Shared().read;

    // Makes works/<format>.qnd: a chapter for each document in that format ("txt", "rtf",
    // "docx", "odt"), in the manifest's order, named after the document; returns its file.
    std::string MakeWork(_engine& made, const std::string& format, std::vector<const CorpusDocument*>& chapters)
    {
        const std::map<std::string, std::uint8_t> formats {{"txt", 1}, {"rtf", 2}, {"docx", 3}, {"odt", 4}};
        made.NewWork();
        made.workName = format;
        made.author = "Ann Writer";
        const std::string dataFolder = format + "_data";
        made.dataFolder = dataFolder;
        made.documentFormat = formats.at(format);
        CreateFolder(works + "/" + dataFolder);
        std::uint16_t id = 0;
        for (const CorpusDocument& document : corpus.documents) {
            if (!document.file.ends_with("." + format)) continue;
            AddChapter(made, ++id, document.file, 1);
            chapters.push_back(&document);
            const std::string folder = works + "/" + dataFolder + "/chpt" + std::to_string(id);
            CreateFolder(folder);
            WriteFile(folder + "/1." + format, ReadFile(kCorpus + document.file));
            WriteFile(folder + "/snap1.txt",
                      "creationDate\n01 02 2024\n\nlastModifiedDate\n01 02 2024\n\ndescription\n[end]\n\n<end>\n");
        }
        made.chapters.SetLastId(id);
        made.workFilePath = works + "/" + format + ".qnd";
        made.workFileName = format + ".qnd";
        made.hasFileName = true;
        SaveWork(made, made.workFilePath);
        return made.workFilePath;
    }

    // The documents holding `text`.
    std::vector<const CorpusDocument*> Holding(const std::string& text) const
    {
        std::vector<const CorpusDocument*> documents;
        for (const CorpusDocument& document : corpus.documents)
            if (document.text == text) documents.push_back(&document);
        return documents;
    }
};

// Every document's words: the count, the words of the text read for search, diff and
// compile, and LibreOffice's count less the marks it counts and the word rule does not
// (and the footer LibreOffice reads in pandoc's odt); the CLI's count is the same.
TEST_F(RealDocumentsTest, WordsAreCountedInTheTextThatIsReadAndAsLibreOfficeCountsThem)
{
    std::vector<std::string> files;
    for (const CorpusDocument& document : corpus.documents) {
        SCOPED_TRACE(document.file);
        files.push_back(kCorpus + document.file);
        EXPECT_EQ(CountDocumentFileWords(kCorpus + document.file), WordCount::Known(document.words));
        std::int64_t words = 0;
        for (const std::string& paragraph : ParagraphTexts(read.at(document.file))) words += CountWords(paragraph);
        EXPECT_EQ(words, document.words);
        EXPECT_EQ(document.words + Marks(read.at(document.file)) + document.libreofficeExtra, document.libreoffice);
    }

    std::vector<std::string> arguments {"words"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const Outcome counted = RunCli(arguments);
    EXPECT_EQ(counted.status, 0) << counted.err;
    std::string expected;
    for (const CorpusDocument& document : corpus.documents)
        expected += std::to_string(document.words) + "\t" + kCorpus + document.file + "\n";
    EXPECT_EQ(counted.out, expected);
}

// The formats of one text read as the same paragraphs, and the same emphasis where both
// have it: a diff between any two finds nothing but the emphasis a txt lacks (each is
// compared with the first of its text, and with the first that has emphasis); a document
// compared with itself is the same, by the library and the CLI. A document whose emphasis
// is known not to be read has none read.
TEST_F(RealDocumentsTest, TheFormatsOfOneTextReadTheSame)
{
    std::map<std::string, const CorpusDocument*> first, firstWithEmphasis;  // by text
    for (const CorpusDocument& one : corpus.documents) {
        SCOPED_TRACE(one.file);
        const DiffText compared = ComparedText(read.at(one.file));
        EXPECT_TRUE(DiffTexts(compared, compared).Same());
        if (one.emphasisUnread) {
            EXPECT_TRUE(compared == WithoutEmphasis(compared)) << "its emphasis is read now: take its flag away";
        }
        if (const CorpusDocument* other = first.emplace(one.text, &one).first->second; other != &one) {
            SCOPED_TRACE(other->file);
            EXPECT_EQ(ParagraphTexts(read.at(one.file)), ParagraphTexts(read.at(other->file)));
            const TextDiff plain = DiffTexts(WithoutEmphasis(ComparedText(read.at(other->file))), WithoutEmphasis(compared));
            EXPECT_TRUE(plain.Same()) << Counts(plain);
        }
        // The CLI, for the first text: each document against itself, and against the first
        // with emphasis when it has emphasis too.
        const bool byCli = one.text == corpus.documents.front().text;
        if (byCli) {
            const Outcome same = RunCli({"diff", kCorpus + one.file, kCorpus + one.file});
            EXPECT_EQ(same.status, 0) << same.err;
            EXPECT_EQ(same.out, "0 words inserted, 0 words deleted\n");
        }
        if (!HasEmphasis(one)) continue;
        if (const CorpusDocument* other = firstWithEmphasis.emplace(one.text, &one).first->second; other != &one) {
            SCOPED_TRACE(other->file);
            const TextDiff diff = DiffTexts(ComparedText(read.at(other->file)), compared);
            EXPECT_TRUE(diff.Same()) << Counts(diff);
            if (byCli) {
                const Outcome same = RunCli({"diff", kCorpus + other->file, kCorpus + one.file});
                EXPECT_EQ(same.status, 0) << same.err;
                EXPECT_EQ(same.out, "0 words inserted, 0 words deleted\n");
            }
        }
    }
}

// Each phrase is found as often as ripgrep finds it in pandoc's plain text of the text
// (typographic quotes, dashes and ellipses typed straight), in every format, by the
// library and by the CLI's search of a work whose chapters are the documents.
TEST_F(RealDocumentsTest, SearchFindsWhatRipgrepFindsInEveryFormat)
{
    for (const CorpusSearch& search : corpus.searches) {
        SCOPED_TRACE(search.phrase);
        SearchOptions options;
        options.ignoreAccents = search.ignoreAccents;
        const TextSearch query(search.phrase, options);
        ASSERT_FALSE(Holding(search.text).empty()) << search.text;
        for (const CorpusDocument* document : Holding(search.text))
            EXPECT_EQ(Hits(read.at(document->file), query), search.hits) << document->file;
    }
}

// A work whose chapters are the documents, one work for each format, is searched by the
// library and by the CLI: each phrase is found as often in each chapter holding its text
// (by the CLI, the first phrase of each text).
TEST_F(RealDocumentsTest, SearchingAWorkOfTheDocumentsFindsTheSame)
{
    for (const std::string format : {"txt", "rtf", "docx", "odt"}) {
        _engine made;
        std::vector<const CorpusDocument*> chapters;
        const std::string file = MakeWork(made, format, chapters);
        std::map<std::string, bool> searchedByCli;  // by text
        DocumentTextCache cache;
        for (const CorpusSearch& search : corpus.searches) {
            SCOPED_TRACE(format + ": " + search.phrase);
            SearchOptions options;
            options.ignoreAccents = search.ignoreAccents;
            std::map<int, std::size_t> byChapter;
            const WorkSearchResult result = SearchWork(made, settings, search.phrase, options, &cache);
            EXPECT_TRUE(result.troubles.empty());
            for (const WorkSearchHit& hit : result.hits)
                if (hit.place == SearchPlace::kChapter && hit.field.empty()) ++byChapter[hit.chapterId];

            std::map<int, std::size_t> byChapterInCli;
            if (!std::exchange(searchedByCli[search.text], true)) {
                std::vector<std::string> arguments {"search", "--json", file, search.phrase};
                if (search.ignoreAccents) arguments.push_back("--ignore-accents");
                const Outcome found = RunCli(arguments);
                EXPECT_EQ(found.status, search.hits > 0 ? 0 : 1) << found.err;
                const Json hits = Json::parse(found.out, nullptr, false);
                ASSERT_TRUE(hits.is_array()) << found.out;
                for (const Json& hit : hits)
                    if (hit["kind"] == "chapter" && !hit.contains("field")) ++byChapterInCli[hit["chapterId"].get<int>()];
                EXPECT_EQ(byChapterInCli, byChapter);
            }
            for (std::size_t i = 0; i < chapters.size(); ++i) {
                if (chapters[i]->text == search.text) {
                    EXPECT_EQ(byChapter[static_cast<int>(i + 1)], search.hits) << chapters[i]->file;
                }
            }
        }
    }
}

// Two versions of a text differ as git counts their words and marks once the moved
// paragraph is put back, in every format; the CLI says the same (for the first format of
// each pair of texts).
TEST_F(RealDocumentsTest, DiffCountsWhatGitCounts)
{
    ASSERT_FALSE(corpus.diffs.empty());
    std::map<std::string, bool> comparedByCli;  // by the older text
    for (const CorpusDiff& pair : corpus.diffs) {
        SCOPED_TRACE(pair.older + " " + pair.newer);
        const TextDiff diff = DiffTexts(ComparedText(read.at(pair.older)), ComparedText(read.at(pair.newer)));
        EXPECT_EQ(diff.inserted, pair.inserted);
        EXPECT_EQ(diff.deleted, pair.deleted);
        EXPECT_EQ(diff.moved, pair.moved);
        EXPECT_EQ(diff.insertedMarks, pair.insertedMarks);
        EXPECT_EQ(diff.deletedMarks, pair.deletedMarks);

        if (std::exchange(comparedByCli[pair.older.substr(0, pair.older.find('.'))], true)) continue;
        const Outcome shown = RunCli({"diff", "--json", kCorpus + pair.older, kCorpus + pair.newer});
        EXPECT_EQ(shown.status, 1) << shown.err;
        const Json counts = Json::parse(shown.out, nullptr, false);
        ASSERT_TRUE(counts.is_object()) << shown.out;
        EXPECT_EQ(counts["inserted"], pair.inserted);
        EXPECT_EQ(counts["deleted"], pair.deleted);
        EXPECT_EQ(counts["moved"], pair.moved);
        EXPECT_EQ(counts["insertedMarks"], pair.insertedMarks);
        EXPECT_EQ(counts["deletedMarks"], pair.deletedMarks);
    }
}

// A compiled Markdown line as plain text: its escapes undone and its emphasis marks gone.
std::string Unmarked(std::string_view line)
{
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line.substr(i).starts_with("<u>")) i += 2;
        else if (line.substr(i).starts_with("</u>")) i += 3;
        else if (line[i] == '\\' && i + 1 < line.size()) text += line[++i];
        else if (line[i] != '*') text += line[i];
    }
    return text;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? "" : text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// A work of the documents compiled to Markdown gives back, chapter by chapter, the
// paragraphs read and their words (a scene break of any separator, "#", "* * *", "§",
// "⁂", …, is the manuscript's own), and the manuscript counts the words the documents have.
TEST_F(RealDocumentsTest, CompilingAWorkOfTheDocumentsGivesBackTheirParagraphsAndWords)
{
    for (const std::string format : {"txt", "rtf", "docx", "odt"}) {
        SCOPED_TRACE(format);
        _engine made;
        std::vector<const CorpusDocument*> chapters;
        const std::string file = MakeWork(made, format, chapters);
        std::int64_t words = 0;
        std::map<std::string, std::vector<std::string>> expected;  // by chapter heading
        for (const CorpusDocument* document : chapters) {
            words += document->words;
            for (std::string paragraph : ParagraphTexts(read.at(document->file))) {
                paragraph = Trimmed(paragraph);
                expected[document->file].push_back(IsSceneBreakText(paragraph) ? "* * *" : paragraph);
            }
        }
        EXPECT_EQ(GatherManuscript(made, settings, {}).words, words);

        const Outcome compiled = RunCli({"compile", file, "-", "--no-title-page"});
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        std::map<std::string, std::vector<std::string>> paragraphs;
        std::map<std::string, std::int64_t> compiledWords;
        std::string chapter;
        std::istringstream lines(compiled.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            if (line.starts_with("# ")) {
                chapter = line.substr(2);
                continue;
            }
            paragraphs[chapter].push_back(line == "* * *" ? line : Unmarked(line));
            compiledWords[chapter] += CountWords(Unmarked(line));
        }
        EXPECT_EQ(paragraphs, expected);
        for (const CorpusDocument* document : chapters)
            EXPECT_EQ(compiledWords[document->file], document->words) << document->file;

        // An ODT keeps the emphasis too: read back, each chapter is the documents' paragraphs
        // run by run, a scene break being the manuscript's mark.
        if (format == "txt") continue;
        const std::string odt = temp / (format + ".odt");
        const Outcome written = RunCli({"compile", file, odt, "--no-title-page"});
        ASSERT_EQ(written.status, 0) << written.err;
        const DocumentTextResult back = ReadDocumentFileText(odt);
        ASSERT_TRUE(back.text) << back.reason;
        std::size_t at = 0;
        const std::vector<TextParagraph>& compiledParagraphs = back.text->paragraphs;
        for (const CorpusDocument* document : chapters) {
            SCOPED_TRACE(document->file);
            ASSERT_LT(at, compiledParagraphs.size());
            EXPECT_EQ(ParagraphText(compiledParagraphs[at++]), document->file);
            for (const TextParagraph& paragraph : read.at(document->file).paragraphs) {
                ASSERT_LT(at, compiledParagraphs.size());
                const TextParagraph& compiledParagraph = compiledParagraphs[at++];
                const std::string text = Trimmed(ParagraphText(paragraph));
                if (IsSceneBreakText(text)) {
                    EXPECT_EQ(CountWords(ParagraphText(compiledParagraph)), 0) << ParagraphText(compiledParagraph);
                } else {
                    EXPECT_EQ(compiledParagraph, paragraph) << text;
                }
            }
        }
        EXPECT_EQ(at, compiledParagraphs.size());
    }
}

}  // namespace
}  // namespace qn::test
