/*
 * Checks DocumentCutter, which reads a document's body into blocks and writes chosen ranges of
 * those blocks as separate documents of the same format. The helpers read each piece back through
 * the program's own text reader and word counter, and open docx and odt pieces as zip files to
 * check their notes, pictures and internal references. A range is a half-open pair of block
 * indices {first, end}. When Cut's second argument is true, each range's first block is left out.
 * One test also converts the pieces and the sources with LibreOffice, when soffice is installed,
 * and compares their text line by line.
 */
#include "output/document_cutter.h"

#include "platform/file_error.h"
#include "support/temp_folder.h"
#include "support/zip_documents.h"
#include "words/documents/document_text.h"
#include "words/documents/document_words.h"
#include "words/documents/zip_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace qn {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// QN_TEST_FIXTURES is a path passed in by the build; the trailing slash lets a file name be
// appended directly.
const std::string kFixtures = std::string(QN_TEST_FIXTURES) + "/cut/";

// The same three chapters, each under a level-one heading, with italic, bold, a list,
// a footnote in the first two and a picture in the first, as pandoc and LibreOffice save
// them (see tests/fixtures/cut/make-cut.sh).
const std::vector<std::string> kSources = {"cut-pandoc.docx", "cut-pandoc.odt", "cut-lo.docx", "cut-lo.odt",
                                           "cut-lo.rtf"};

int Shell(const std::string& command)
{
    // The result is the shell's wait status, so zero means the command ran and exited with 0; the
    // callers only test for zero.
    return std::system(command.c_str());
}

std::string Extension(const std::string& name)
{
    // Takes what follows the last dot, e.g. "cut-lo.docx" gives "docx". A name with no dot gives
    // npos + 1 == 0, so the whole name comes back.
    return name.substr(name.rfind('.') + 1);
}

std::int64_t Words(const std::string& text)
{
    // Counts the words as plain text, so block text and whole files are measured the same way. It
    // dereferences the optional count without checking it.
    return *CountDocumentWords(DocumentFormat::kTxt, text).words;
}

// The blocks that are level-one headings, in order.
std::vector<std::size_t> Headings(const DocumentCutter& cutter)
{
    // Level 1 is the only level treated as a chapter heading here; deeper levels are ignored.
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < cutter.blocks().size(); ++i)
        if (cutter.blocks()[i].outlineLevel == 1) found.push_back(i);
    return found;
}

std::string BlockText(const DocumentCutter& cutter, std::size_t first, std::size_t end)
{
    std::string text;
    // Every block adds a newline, even an empty one, so N empty blocks give N newlines; the first
    // test relies on this for the blocks before the first heading.
    for (std::size_t i = first; i < end; ++i) text += cutter.blocks()[i].text + "\n";
    return text;
}

bool HasItalic(const DocumentText& text, const std::string& words)
{
    for (const TextParagraph& paragraph : text.paragraphs)
        for (const TextRun& run : paragraph.runs)
            if (run.italic && run.text.find(words) != std::string::npos) return true;
    return false;
}

std::string AllText(const DocumentText& text)
{
    std::string all;
    for (const TextParagraph& paragraph : text.paragraphs) {
        for (const TextRun& run : paragraph.runs) all += run.text;
        all += "\n";
    }
    return all;
}

// The names of a zip file's entries.
std::vector<std::string> Entries(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    // The limit of 1000 entries and the tooMany flag are set only to satisfy the call; no fixture
    // comes near that limit.
    ZipDocument zip = ZipDocument::FromBytes(bytes);
    bool tooMany = false;
    return zip.EntryNames(1000, tooMany);
}

std::string Entry(const std::string& path, const std::string& name)
{
    return test::Unzip(ReadFile(path), name);
}

// What a docx's relationships or an odt's manifest name that its zip does not hold, and
// what it holds that an odt's manifest does not name.
std::vector<std::string> Dangling(const std::string& path)
{
    const std::vector<std::string> entries = Entries(path);
    // A folder is held when something in it is.
    const auto holds = [&](const std::string& name) {
        return std::ranges::any_of(entries, [&](const std::string& entry) {
            // A trailing slash marks a folder name, which counts as held when any entry lies
            // beneath it.
            return entry == name || (name.ends_with("/") && entry.starts_with(name));
        });
    };
    std::vector<std::string> dangling;
    if (Extension(path) == "docx") {
        for (const std::string& rels : entries) {
            if (!rels.ends_with(".rels")) continue;
            // Targets are relative to the folder holding "_rels/": "word/_rels/document.xml.rels"
            // gives "word/", so "media/image1.png" resolves to "word/media/image1.png". The root
            // "_rels/.rels" gives "".
            const std::string folder = rels.substr(0, rels.find("_rels/"));
            const std::string xml = Entry(path, rels);
            const std::regex relationship("<Relationship [^>]*>");
            for (auto it = std::sregex_iterator(xml.begin(), xml.end(), relationship); it != std::sregex_iterator(); ++it) {
                const std::string element = it->str();
                std::smatch target;
                // External links point outside the package, and an element without a Target has
                // nothing to resolve, so both are skipped.
                if (element.find("External") != std::string::npos ||
                    !std::regex_search(element, target, std::regex("Target=\"([^\"]+)\"")))
                    continue;
                // A target starting with "/" is relative to the package root, so only its slash is
                // dropped.
                const std::string name = target[1].str().starts_with("/") ? target[1].str().substr(1) : folder + target[1].str();
                if (!holds(name)) dangling.push_back(rels + " -> " + name);
            }
        }
    } else if (Extension(path) == "odt") {
        const std::string manifest = Entry(path, "META-INF/manifest.xml");
        const std::regex fullPath("manifest:full-path=\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), fullPath); it != std::sregex_iterator(); ++it)
            if ((*it)[1] != "/" && !holds((*it)[1])) dangling.push_back("manifest -> " + (*it)[1].str());
        // The reverse check covers pictures only: a picture kept in the zip but left out of the
        // manifest.
        for (const std::string& name : entries)
            if (name.starts_with("Pictures/") && manifest.find("\"" + name + "\"") == std::string::npos)
                dangling.push_back("unlisted " + name);
    }
    return dangling;
}

bool HasPicture(const std::string& path)
{
    // An RTF picture is embedded inline as a \pict group, so the file text is searched directly.
    if (Extension(path) == "rtf") return ReadFile(path).find("\\pict") != std::string::npos;
    for (const std::string& name : Entries(path))
        if (name.starts_with("word/media/") || name.starts_with("Pictures/")) return true;
    return false;
}

TEST(DocumentCutterTest, ListsTheBodyBlocksWithTheirTextAndHeadings)
{
    for (const std::string& name : kSources) {
        SCOPED_TRACE(name);
        const DocumentCutter cutter(kFixtures + name);
        const std::vector<std::size_t> headings = Headings(cutter);
        // Each fixture has exactly three chapters, so any extra or missing heading block fails
        // here, before indices are taken from the list.
        ASSERT_EQ(headings.size(), 3u);
        // What comes before the first heading holds no text (pandoc's bookmark).
        EXPECT_EQ(BlockText(cutter, 0, headings[0]), std::string(headings[0], '\n'));
        const std::vector<std::string> titles = {"The Harbour", "The Storm", "The Calm"};
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(cutter.blocks()[headings[i]].text, titles[i]);
        EXPECT_FALSE(cutter.blocks()[headings[1]].style.empty());
        // The paragraph citing a note holds the note's text; the list items are there.
        const std::string first = BlockText(cutter, headings[0], headings[1]);
        EXPECT_NE(first.find("It was a dark night and the boats were in."), std::string::npos) << first;
        EXPECT_NE(first.find("The harbour at Leith."), std::string::npos) << first;
        EXPECT_NE(first.find("ropes"), std::string::npos) << first;
        // Every word of the document is in exactly one block.
        EXPECT_EQ(Words(BlockText(cutter, 0, cutter.blocks().size())),
                  *CountDocumentFileWords(kFixtures + name).words);
    }
}

// Cuts every source into its three chapters and checks each piece as the program's
// readers and LibreOffice read it.
TEST(DocumentCutterTest, PiecesKeepTheirBlocksWordsAndFormattingAndTheSourceStays)
{
    const TempFolder temp;
    // Paths are collected as quoted arguments so that a single soffice process converts
    // everything; one start per file would be far slower.
    std::string converted;  // every piece and source, for one run of LibreOffice
    for (const std::string& name : kSources) {
        SCOPED_TRACE(name);
        const std::string source = kFixtures + name;
        const std::string before = ReadFile(source);
        const DocumentCutter cutter(source);
        const std::vector<std::size_t> headings = Headings(cutter);
        ASSERT_EQ(headings.size(), 3u);
        // The first range starts at block 0, not at the first heading, so the pieces together
        // cover every block; this is what lets total be compared with the source count.
        const std::vector<BlockRange> ranges = {
            {0, headings[1]}, {headings[1], headings[2]}, {headings[2], cutter.blocks().size()}};
        std::vector<DocumentPiece> pieces;
        for (std::size_t i = 0; i < ranges.size(); ++i)
            pieces.push_back({ranges[i], temp / (std::to_string(i) + "-" + name)});
        // false keeps each range's heading block; the bare piece below passes true.
        cutter.Cut(pieces, false);
        // Cutting must only read the source; its bytes are compared with those read before the
        // cut.
        EXPECT_EQ(ReadFile(source), before);

        std::int64_t total = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(pieces[i].path);
            const DocumentTextResult read = ReadDocumentFileText(pieces[i].path);
            ASSERT_TRUE(read.text) << read.reason;
            const std::int64_t words = *CountDocumentFileWords(pieces[i].path).words;
            EXPECT_EQ(words, Words(BlockText(cutter, ranges[i].first, ranges[i].end)));
            total += words;
            const std::string text = AllText(*read.text);
            // Each piece must begin with a level-one heading, so it reads as a chapter of its own.
            EXPECT_EQ(read.text->paragraphs.front().headingLevel, 1);
            EXPECT_EQ(text.find("The harbour at Leith.") != std::string::npos, i == 0) << text;
            EXPECT_EQ(text.find("A northern gale.") != std::string::npos, i == 1) << text;
            EXPECT_EQ(HasPicture(pieces[i].path), i == 0);
            // An empty list means every relationship or manifest path in the piece resolves, and
            // no picture is left out of the manifest.
            EXPECT_EQ(Dangling(pieces[i].path), std::vector<std::string>());
            // A docx piece's notes part holds only the notes it cites.
            if (Extension(name) == "docx") {
                const std::string notes = Entry(pieces[i].path, "word/footnotes.xml");
                EXPECT_EQ(notes.find("Leith") != std::string::npos, i == 0);
                EXPECT_EQ(notes.find("northern gale") != std::string::npos, i == 1);
            }
            converted += " '" + pieces[i].path + "'";
        }
        EXPECT_TRUE(HasItalic(*ReadDocumentFileText(pieces[0].path).text, "dark"));
        EXPECT_TRUE(HasItalic(*ReadDocumentFileText(pieces[1].path).text, "sea"));
        EXPECT_EQ(total, *CountDocumentFileWords(source).words);
        converted += " '" + source + "'";

        // Without its heading, a piece holds the rest of its blocks.
        const std::string bare = temp / ("bare-" + name);
        // Range 1 is "The Storm" chapter; dropping its heading should remove exactly that block's
        // words and its title.
        cutter.Cut({{ranges[1], bare}}, true);
        EXPECT_EQ(*CountDocumentFileWords(bare).words, Words(BlockText(cutter, ranges[1].first + 1, ranges[1].end)));
        EXPECT_EQ(AllText(*ReadDocumentFileText(bare).text).find("The Storm"), std::string::npos);
    }
    if (Shell("command -v soffice >/dev/null") != 0) GTEST_SKIP() << "soffice is not installed";
    const std::string out = temp / "txt";
    // A fresh profile folder under temp keeps soffice away from the user's own profile and its
    // lock. The timeout ends a hung conversion, and a non-zero exit fails the test.
    ASSERT_EQ(Shell("timeout 300 soffice -env:UserInstallation=file://" + temp / "profile" +
                    " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir '" + out + "'" + converted +
                    " >/dev/null 2>&1"),
              0);
    // LibreOffice reads the pieces' lines, one after another, as the source's, but for the
    // numbers of the notes, which start again at 1 in each piece.
    const auto lines = [&](const std::string& file) {
        // soffice names its output after the input's base name with a .txt extension, in the out
        // folder.
        std::string text = ReadFile(out + "/" + file.substr(0, file.rfind('.')) + ".txt");
        std::string kept;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
            // Every digit is removed, not only note numbers, because notes are renumbered from 1
            // in each piece; empty lines are then dropped.
            std::erase_if(line, [](char c) { return c >= '0' && c <= '9'; });
            if (!line.empty()) kept += line + "\n";
            at = end + 1;
        }
        return kept;
    };
    for (const std::string& name : kSources) {
        SCOPED_TRACE(name);
        const std::string whole = lines(name);
        EXPECT_NE(whole.find("The Storm"), std::string::npos);
        // Concatenating the three pieces' lines must give the source's lines exactly, so nothing
        // is lost, duplicated or reordered by the cut.
        EXPECT_EQ(lines("0-" + name) + lines("1-" + name) + lines("2-" + name), whole);
    }
}

TEST(DocumentCutterTest, TxtPiecesAreTheBytesOfTheirLines)
{
    const TempFolder temp;
    const std::string source = temp / "book.txt";
    const std::string text = "\xEF\xBB\xBF" "Chapter 1\r\nOne two.\r\nChapter 2\nThree.\rFour";
    WriteFile(source, text);
    const DocumentCutter cutter(source);
    // Each of CRLF, LF and a lone CR ends a block, so the five lines give five blocks, and the
    // leading bytes before "Chapter 1" are not part of the first block's text.
    ASSERT_EQ(cutter.blocks().size(), 5u);
    EXPECT_EQ(cutter.blocks()[0].text, "Chapter 1");
    EXPECT_EQ(cutter.blocks()[4].text, "Four");
    cutter.Cut({{{0, 2}, temp / "a.txt"}, {{2, 5}, temp / "b.txt"}}, false);
    // A piece keeps the source's own line endings and repeats the source's leading bytes, so it is
    // a byte-exact slice of the original lines.
    EXPECT_EQ(ReadFile(temp / "a.txt"), "\xEF\xBB\xBF" "Chapter 1\r\nOne two.\r\n");
    EXPECT_EQ(ReadFile(temp / "b.txt"), "\xEF\xBB\xBF" "Chapter 2\nThree.\rFour");
    cutter.Cut({{{2, 5}, temp / "c.txt"}}, true);
    // With the heading left out, the piece starts at block 3, and the source's leading bytes are
    // still written first.
    EXPECT_EQ(ReadFile(temp / "c.txt"), "\xEF\xBB\xBF" "Three.\rFour");
}

TEST(DocumentCutterTest, RtfPiecesKeepTheHeader)
{
    const TempFolder temp;
    const std::string source = temp / "book.rtf";
    const std::string header = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}{\\stylesheet{\\s1\\outlinelevel0 Heading 1;}}\n"
                               "\\paperw11900 ";
    WriteFile(source, header + "\\pard\\s1\\outlinelevel0 One\\par\n\\pard {\\i quiet} words\\par\n"
                                "\\pard\\s1\\outlinelevel0 Two\\par\n\\pard last line}");
    const DocumentCutter cutter(source);
    ASSERT_EQ(cutter.blocks().size(), 4u);
    EXPECT_EQ(cutter.blocks()[0].text, "One");
    // The style name comes from the stylesheet entry \s1, and RTF's zero-based \outlinelevel0
    // becomes outline level 1.
    EXPECT_EQ(cutter.blocks()[0].style, "Heading 1");
    EXPECT_EQ(cutter.blocks()[0].outlineLevel, 1);
    EXPECT_EQ(cutter.blocks()[1].text, "quiet words");
    // 0 means the paragraph has no outline level.
    EXPECT_EQ(cutter.blocks()[1].outlineLevel, 0);
    EXPECT_EQ(cutter.blocks()[3].text, "last line");
    // A block runs from the end of the one before to its \par; the document's brace ends
    // each piece.
    EXPECT_EQ(cutter.Piece({0, 2}, false), header + "\\pard\\s1\\outlinelevel0 One\\par\n\\pard {\\i quiet} words\\par}");
    // The piece for blocks 2..4 without its heading starts at the end of block 2's \par, so it
    // begins with the newline that follows.
    EXPECT_EQ(cutter.Piece({2, 4}, true), header + "\n\\pard last line}");
}

// A document the readers refuse is refused with their reason, and nothing is written.
TEST(DocumentCutterTest, RefusesHostileDocuments)
{
    const std::string body = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                             "<w:body><w:p><w:r><w:t>Hi</w:t></w:r></w:p></w:body></w:document>";
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<w:p>";
    const std::string entity = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\">]>" + body;
    DocumentLimits small;
    // With a 1 MiB file limit, the bomb's 8 MiB entry of zero bytes is over the limit even though
    // the zip compresses it to little.
    small.maxFileBytes = 1 << 20;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
        DocumentLimits limits;
    };
    const std::vector<Case> cases = {
        {"bomb.docx", test::Zip({{"word/document.xml", body}, {"word/media/big.bin", std::string(8 << 20, '\0')}}),
         "larger than", small},
        {"entity.docx", test::Zip({{"word/document.xml", entity}}), "entities", {}},
        {"deep.docx", test::Zip({{"word/document.xml", body.substr(0, body.find("<w:p>")) + deep}}), "deeper", {}},
        {"nobody.odt", test::Zip({{"mimetype", "application/vnd.oasis.opendocument.text"}}), "content.xml", {}},
        {"junk.docx", "not a zip at all", "damaged zip", {}},
        {"deep.rtf", "{\\rtf1" + std::string(300, '{') + "x" + std::string(300, '}') + "}", "deeper", {}},
        {"lines.txt", std::string(500'001, '\n'), "more than 500000 paragraphs", {}},
        {"pars.rtf", "{\\rtf1 " + [] {
             std::string pars;
             for (int i = 0; i < 500'001; ++i) pars += "\\par ";
             return pars;
         }() + "}", "more than 500000 paragraphs", {}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const TempFolder temp;
        WriteFile(temp / item.name, item.bytes);
        try {
            const DocumentCutter cutter(temp / item.name, item.limits);
            ADD_FAILURE() << "read";
        } catch (const FileError& error) {
            // The message must give both the reason and the file's name, so a user can tell which
            // file was refused and why.
            EXPECT_NE(std::string(error.what()).find(item.reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(item.name), std::string::npos) << error.what();
        }
        // Refusing must leave the source as it was.
        EXPECT_EQ(ReadFile(temp / item.name), item.bytes);
    }
}

TEST(DocumentCutterTest, RefusesToWriteOverTheSourceBeforeWritingAnything)
{
    const TempFolder temp;
    const std::string source = temp / "book.txt";
    WriteFile(source, "One\nTwo\n");
    const DocumentCutter cutter(source);
    // The second piece would overwrite the source; the whole Cut is refused before the first
    // piece, a.txt, is written.
    EXPECT_THROW(cutter.Cut({{{0, 1}, temp / "a.txt"}, {{1, 2}, source}}, false), FileError);
    EXPECT_EQ(ReadFile(source), "One\nTwo\n");
    EXPECT_FALSE(std::ifstream(temp / "a.txt").good());
}

}  // namespace
}  // namespace qn
