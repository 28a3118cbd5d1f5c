// Writes the documents the word-count benchmark counts into a folder. Without a text:
// big.txt (at least 50 MB of mixed prose), big.docx and big.odt (at least 20 MB of text
// each). With a text of one paragraph a line (the King James Bible, say): the same three
// of the whole text `repeat` times over (the large shape), and with `--chapters`, one
// txt, docx and odt per block of lines that starts with a heading line (a line such as
// "Genesis 1"), into the folder's "chapters" folder (the small shape).
//
//   word_count_documents <folder> [<text> [repeat] [--chapters]]
#include "zip_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qn::bench::WriteZip;

// Prose in several scripts, with dashes, quotes, numbers and punctuation alone.
constexpr const char* kSentences[] = {
    "The keeper counted ships\xE2\x80\x94seven, then eight\xE2\x80\x94" "before the storm broke over the bay.",
    "\xE2\x80\x9C" "Don't wait,\xE2\x80\x9D she said; the e-mail came at 3.14 in the morning\xE2\x80\xA6",
    "Na\xC3\xAFve caf\xC3\xA9 owners sold cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e to tourists \xE2\x80\x93 all summer long.",
    "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xD0\xBD\xD0\xB5 \xD1\x81\xD1\x80\xD0\xB0\xD0\xB7\xD1\x83 "
    "\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB8\xD0\xBB\xD0\xB0\xD1\x81\xD1\x8C.",
    "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5 ...",
    "\xE6\x9D\xB1\xE4\xBA\xAC \xE5\xA4\xA7\xE9\x98\xAA \xE2\x80\x94 \xE7\xB5\x82\xE3\x82\x8F\xE3\x82\x8A.",
    "He walked on, slowly, through the rain, and did not look back at the house again.",
};

// Paragraphs of five sentences each, until `bytes` of text are made;
// each paragraph goes through `write`.
template <typename Write>
void Paragraphs(std::size_t bytes, Write write)
{
    std::size_t made = 0;
    std::size_t next = 0;
    while (made < bytes) {
        std::string paragraph;
        for (int i = 0; i < 5; ++i) {
            if (i > 0) paragraph += ' ';
            paragraph += kSentences[next++ % std::size(kSentences)];
        }
        made += paragraph.size() + 1;
        write(paragraph);
    }
}

}  // namespace

// A docx and an odt of `paragraphs`, and the same as plain text.
struct Documents {
    std::string txt;
    std::string docx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\""
        "http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    std::string odt =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content xmlns:office=\""
        "urn:oasis:names:tc:opendocument:xmlns:office:1.0\" xmlns:text=\""
        "urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>";

    void Add(const std::string& paragraph)
    {
        txt += paragraph;
        txt += '\n';
        // Two runs a paragraph, as word processors split text at a change of format.
        std::size_t half = paragraph.find(' ', paragraph.size() / 2);
        if (half == std::string::npos) half = paragraph.size();
        docx += "<w:p><w:pPr><w:pStyle w:val=\"Normal\"/></w:pPr><w:r><w:t xml:space=\"preserve\">" +
                paragraph.substr(0, half) + "</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">" +
                paragraph.substr(half) + "</w:t></w:r></w:p>";
        odt += "<text:p text:style-name=\"Standard\">" + paragraph.substr(0, half) +
               "<text:span text:style-name=\"T1\">" + paragraph.substr(half) + "</text:span></text:p>";
    }

    bool Write(const std::string& stem, bool withTxt)
    {
        docx += "</w:body></w:document>";
        odt += "</office:text></office:body></office:document-content>";
        if (withTxt) {
            std::ofstream out(stem + ".txt", std::ios::binary);
            out << txt;
            if (!out) return false;
        }
        return WriteZip(stem + ".docx", "word/document.xml", docx) && WriteZip(stem + ".odt", "content.xml", odt);
    }
};

// The text's characters that XML cannot hold as they are.
std::string Escaped(const std::string& line)
{
    std::string escaped;
    for (const char c : line) {
        if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else escaped += c;
    }
    return escaped;
}

int FromText(const std::string& folder, const std::string& textPath, int repeat, bool chapters)
{
    std::ifstream in(textPath, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.empty()) {
        std::fprintf(stderr, "word_count_documents: no text in %s\n", textPath.c_str());
        return 1;
    }
    Documents big;
    for (int i = 0; i < repeat; ++i)
        for (const std::string& line : lines) big.Add(Escaped(line));
    if (!big.Write(folder + "/big", false)) return 1;
    {
        // The text as it is, repeated, without XML's escapes.
        std::ofstream out(folder + "/big.txt", std::ios::binary);
        for (int i = 0; i < repeat; ++i)
            for (const std::string& line : lines) out << line << '\n';
        if (!out) return 1;
    }
    if (!chapters) return 0;
    const std::string into = folder + "/chapters";
    std::filesystem::create_directory(into);
    const std::regex heading(R"(^[1-3]? ?[A-Z][A-Za-z ]+ [0-9]+$)");
    int number = 0;
    std::optional<Documents> chapter;
    const auto finish = [&] {
        char stem[32];
        std::snprintf(stem, sizeof stem, "/%04d", number);
        return !chapter || chapter->Write(into + stem, true);
    };
    for (const std::string& line : lines) {
        if (std::regex_match(line, heading) || !chapter) {
            if (!finish()) return 1;
            ++number;
            chapter.emplace();
        }
        chapter->Add(Escaped(line));
    }
    return finish() ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: word_count_documents <folder> [<text> [repeat] [--chapters]]\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (argc > 2) {
        int repeat = 1;
        bool chapters = false;
        for (int i = 3; i < argc; ++i) {
            if (std::string(argv[i]) == "--chapters") chapters = true;
            else repeat = std::max(1, std::atoi(argv[i]));
        }
        return FromText(folder, argv[2], repeat, chapters);
    }

    std::ofstream txt(folder + "/big.txt", std::ios::binary);
    Paragraphs(52u << 20, [&](const std::string& paragraph) { txt << paragraph << '\n'; });
    txt.close();

    std::string docx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\""
        "http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    std::string odt =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content xmlns:office=\""
        "urn:oasis:names:tc:opendocument:xmlns:office:1.0\" xmlns:text=\""
        "urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>";
    Paragraphs(21u << 20, [&](const std::string& paragraph) {
        // Two runs a paragraph, as word processors split text at a change of format.
        const std::size_t half = paragraph.find(' ', paragraph.size() / 2);
        docx += "<w:p><w:pPr><w:pStyle w:val=\"Normal\"/></w:pPr><w:r><w:t xml:space=\"preserve\">" +
                paragraph.substr(0, half) + "</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">" +
                paragraph.substr(half) + "</w:t></w:r></w:p>";
        odt += "<text:p text:style-name=\"Standard\">" + paragraph.substr(0, half) +
               "<text:span text:style-name=\"T1\">" + paragraph.substr(half) + "</text:span></text:p>";
    });
    docx += "</w:body></w:document>";
    odt += "</office:text></office:body></office:document-content>";

    if (!txt || !WriteZip(folder + "/big.docx", "word/document.xml", docx) ||
        !WriteZip(folder + "/big.odt", "content.xml", odt)) {
        std::fprintf(stderr, "word_count_documents: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
