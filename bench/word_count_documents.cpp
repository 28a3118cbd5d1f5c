// Writes the large documents the word-count benchmark counts: big.txt (at least 50 MB of
// mixed prose), big.docx and big.odt (at least 20 MB of text each), into a folder.
//
//   word_count_documents <folder>
#include "zip_writer.h"

#include <cstdio>
#include <fstream>
#include <string>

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

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: word_count_documents <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];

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
