// The RTF and plain-text manuscript writers, and a chapter's own document without its
// heading in every format the chapters of a work can have.

#include "output/docx_writer.h"
#include "output/odt_writer.h"
#include "output/plain_text_writer.h"
#include "output/rtf_writer.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "words/documents/document_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qn {
namespace {

TextParagraph Paragraph(std::vector<TextRun> runs, int headingLevel = 0)
{
    TextParagraph paragraph;
    paragraph.runs = std::move(runs);
    paragraph.headingLevel = headingLevel;
    return paragraph;
}

ManuscriptBlock Block(TextParagraph paragraph)
{
    ManuscriptBlock block;
    block.paragraph = std::move(paragraph);
    return block;
}

// The program's RTF reader reads back the paragraphs, emphasis, headings, notes and every
// character written, markup characters among them.
TEST(RtfWriterTest, TheReaderReadsBackWhatWasWritten)
{
    const std::string letters =
        "\xC3\x9C" "ber \xE2\x80\x9CStra\xC3\x9F" "e\xE2\x80\x9D \xE2\x80\x94 na\xC3\xAFve \xF0\x9D\x94\x84 "
        "\xF0\x9F\x98\x80 back\\slash {x}\tend";
    ManuscriptBlock cited = Block(Paragraph({{"It was a "},
                                             {"dark", true},
                                             {" and "},
                                             {"cold", false, true},
                                             {" "},
                                             {"long", false, false, true},
                                             {" night.", true, true}}));
    cited.paragraph.noteMarks = {8, 30};
    TextParagraph footnote = Paragraph({{"A note "}, {"{with}", true}, {" braces."}});
    footnote.note = NoteKind::kFootnote;
    TextParagraph endnote = Paragraph({{"The end\xE2\x80\x99s note."}});
    endnote.note = NoteKind::kEndnote;
    cited.notes = {footnote, endnote};

    Manuscript manuscript;
    manuscript.titlePage = false;
    ManuscriptChapter chapter;
    chapter.heading = "D\xC3\xA4mmerung";
    chapter.blocks.push_back(cited);
    chapter.blocks.push_back(Block(Paragraph({{"Night"}}, 2)));
    ManuscriptBlock sceneBreak;
    sceneBreak.sceneBreak = true;
    chapter.blocks.push_back(sceneBreak);
    chapter.blocks.push_back(Block(Paragraph({{letters}})));
    manuscript.chapters.push_back(chapter);

    const std::string rtf = ManuscriptRtf(manuscript);
    for (const char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "every character escaped";
    const DocumentTextResult read = ReadDocumentText(DocumentFormat::kRtf, rtf);
    ASSERT_TRUE(read.text) << read.reason;
    TextParagraph heading = Paragraph({{"D\xC3\xA4mmerung", false, true}}, 1);
    TextParagraph scene = Paragraph({{"* * *"}});
    const std::vector<TextParagraph> expected {heading, cited.paragraph, footnote, endnote, Paragraph({{"Night"}}, 2),
                                               scene, Paragraph({{letters}})};
    EXPECT_EQ(read.text->paragraphs, expected) << rtf;
    EXPECT_EQ(CountDocumentWords(DocumentFormat::kRtf, rtf).words, 1 + 7 + 3 + 3 + 1 + 9);
}

// LibreOffice opens the RTF as the program wrote it: its text, as LibreOffice saves it as
// text, holds the paragraphs with every character.
TEST(RtfWriterTest, LibreOfficeReadsTheText)
{
    if (std::system("command -v soffice >/dev/null") != 0) GTEST_SKIP() << "LibreOffice is not installed";
    test::TempFolder temp;
    Manuscript manuscript;
    manuscript.titlePage = false;
    ManuscriptChapter chapter;
    chapter.headingShown = false;
    chapter.blocks = {Block(Paragraph({{"It was a "}, {"dark", true}, {" and "}, {"cold", false, true}, {" night."}})),
                      Block(Paragraph({{"\xC3\x9C" "ber \xE2\x80\x9CStra\xC3\x9F" "e\xE2\x80\x9D {x} \xF0\x9D\x94\x84."}}))};
    manuscript.chapters.push_back(chapter);
    test::WriteFile(temp / "chapter.rtf", ManuscriptRtf(manuscript));
    const std::string profile = "-env:UserInstallation=file://" + temp / "office";
    ASSERT_EQ(std::system(("timeout 300 soffice " + profile + " --headless --convert-to 'txt:Text (encoded):UTF8' "
                           "--outdir '" + temp.path() + "' '" + temp / "chapter.rtf" + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    std::string text = test::ReadFile(temp / "chapter.txt");
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    EXPECT_EQ(text, "It was a dark and cold night.\n\xC3\x9C" "ber \xE2\x80\x9CStra\xC3\x9F" "e\xE2\x80\x9D {x} "
                    "\xF0\x9D\x94\x84.\n");
}

// A chapter's own document leaves its heading out in every format, and nothing else.
TEST(RtfWriterTest, AChaptersOwnDocumentHasNoHeading)
{
    Manuscript manuscript;
    manuscript.titlePage = false;
    ManuscriptChapter chapter;
    chapter.heading = "Dawn";
    chapter.blocks = {Block(Paragraph({{"It was "}, {"dark", true}, {"."}})), Block(Paragraph({{"Later."}}))};
    manuscript.chapters.push_back(chapter);
    const struct {
        DocumentFormat format;
        std::string (*write)(const Manuscript&);
    } writers[] = {
        {DocumentFormat::kDocx, ManuscriptDocx},
        {DocumentFormat::kOdt, ManuscriptOdt},
        {DocumentFormat::kRtf, ManuscriptRtf},
        {DocumentFormat::kTxt, ManuscriptPlainText},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(static_cast<int>(writer.format));
        for (const bool shown : {true, false}) {
            manuscript.chapters[0].headingShown = shown;
            const DocumentTextResult read = ReadDocumentText(writer.format, writer.write(manuscript));
            ASSERT_TRUE(read.text) << read.reason;
            std::vector<std::string> paragraphs;
            for (const TextParagraph& paragraph : read.text->paragraphs) {
                std::string text = paragraph.headingLevel > 0 ? "[h] " : "";
                for (const TextRun& run : paragraph.runs) text += run.text;
                paragraphs.push_back(text);
            }
            const std::vector<std::string> body {"It was dark.", "Later."};
            std::vector<std::string> expected = body;
            if (shown) expected.insert(expected.begin(), writer.format == DocumentFormat::kTxt ? "Dawn" : "[h] Dawn");
            EXPECT_EQ(paragraphs, expected);
        }
    }
}

}  // namespace
}  // namespace qn
