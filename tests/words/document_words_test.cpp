#include "words/documents/document_words.h"
#include "platform/core_text.h"
#include "words/documents/overlapped_word_sink.h"
#include "words/documents/rtf_words.h"
#include "words/documents/xml_body_words.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include "support/zip_documents.h"

#include <chrono>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace qn {
namespace {

using test::TempFolder;
using test::Unzip;
using test::Zip;
using test::kWordNamespace;

const std::string kFixtures = std::string(QN_TEST_FIXTURES) + "/words/";

// The measured limits below count these bytes exactly.
std::string DocumentXml(const std::string& body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"") +
           kWordNamespace + "\"><w:body>" + body + "</w:body></w:document>";
}

std::string Docx(const std::string& body)
{
    return Zip({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", DocumentXml(body)}});
}

std::string Odt(const std::string& text) { return test::Odt("", text); }

struct CountCase {
    const char* name;
    std::string content;  // the document, or its body for `wrap`
    std::int64_t words;
};

std::string AsItIs(const std::string& document) { return document; }

// Counts each case's content made a document by `wrap`.
void ExpectCounts(DocumentFormat format, const std::vector<CountCase>& cases,
                  std::string (*wrap)(const std::string&) = AsItIs) {
    for (const auto& c : cases) {
        const WordCount count = CountDocumentWords(format, wrap(c.content));
        EXPECT_EQ(count, WordCount::Known(c.words)) << c.name << ": " << count.reason;
    }
}

TEST(DocumentWordsTest, Txt)
{
    ExpectCounts(DocumentFormat::kTxt,
                 {
                     {"empty", "", 0},
                     {"only a BOM", "\xEF\xBB\xBF", 0},
                     {"a BOM is no letter", "\xEF\xBB\xBF\xE2\x80\x94 ...", 0},
                     {"CRLF line ends", "one two\r\nthree\r\n\r\nfour\r\n", 4},
                     {"tabs", "a\tb\t\tc", 3},
                     {"dashes and punctuation", "word\xE2\x80\x94word \xE2\x80\x93 ... !", 2},
                     {"apostrophes, hyphens, numbers", "don't e-mail 3.14", 3},
                     {"scripts", "na\xC3\xAFve \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xCE\xB1\xCE\xB2 "
                                 "\xE6\x9D\xB1\xE4\xBA\xAC",
                      4},
                     {"a BOM-like start that is no BOM is text", "\xEF\xBB" "a", 1},
                 });
}

TEST(DocumentWordsTest, Docx)
{
    const std::string p = "<w:p><w:r><w:t>";
    const std::string q = "</w:t></w:r></w:p>";
    ExpectCounts(DocumentFormat::kDocx,
                 {
                     {"empty body", "", 0},
                     {"empty paragraph", "<w:p/>", 0},
                     {"dashes", p + "word\xE2\x80\x94word \xE2\x80\x93 end" + q, 3},
                     {"punctuation alone", p + "... \xE2\x80\x94 !" + q, 0},
                     {"apostrophes and hyphens", p + "don&apos;t e-mail 3.14" + q, 3},
                     {"accented, Cyrillic, Greek, CJK",
                      p + "caf\xC3\xA9 \xD0\x9C\xD0\xB8\xD1\x80 \xCE\xB1\xCE\xB2 \xE6\x9D\xB1\xE4\xBA\xAC" + q, 4},
                     {"runs join into one word", "<w:p><w:r><w:t>hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>", 1},
                     {"paragraph ends separate", p + "one" + q + p + "two" + q, 2},
                     {"tab, br and cr separate",
                      "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:cr/><w:t>d</w:t></w:r></w:p>", 4},
                     {"a non-breaking hyphen joins",
                      "<w:p><w:r><w:t>well</w:t><w:noBreakHyphen/><w:t>known</w:t></w:r></w:p>", 1},
                     {"a deleted change is no text",
                      "<w:p><w:r><w:t>kept</w:t></w:r><w:del w:id=\"1\"><w:r><w:delText>gone words</w:delText></w:r>"
                      "</w:del></w:p>",
                      1},
                     {"a field's code is no text, its result is",
                      "<w:p><w:r><w:t xml:space=\"preserve\">Page </w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/>"
                      "</w:r><w:r><w:instrText> PAGE \\* MERGEFORMAT </w:instrText></w:r><w:r><w:fldChar "
                      "w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/>"
                      "</w:r></w:p>",
                      2},
                     {"text outside w:t is no text", "<w:p><w:pPr><w:pStyle w:val=\"Heading\"/></w:pPr>stray</w:p>", 0},
                     {"a w:t of another namespace is no text",
                      "<w:p><w:r><w:t xmlns:w=\"urn:other\">ghost</w:t><w:t>real</w:t></w:r></w:p>", 1},
                     {"a text box's fallback copy is read once",
                      "<w:p><w:r><mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/"
                      "2006\"><mc:Choice><w:t>box</w:t></mc:Choice><mc:Fallback><w:t>box</w:t></mc:Fallback>"
                      "</mc:AlternateContent></w:r></w:p>",
                      1},
                 },
                 Docx);
    // Elements are known by their namespace, whatever prefix the document gives it.
    const std::string otherPrefix = Zip({{"word/document.xml", std::string("<x:document xmlns:x=\"") + kWordNamespace +
                                                                   "\"><x:body><x:p><x:r><x:t>two words</x:t></x:r>"
                                                                   "</x:p></x:body></x:document>"}});
    EXPECT_EQ(CountDocumentWords(DocumentFormat::kDocx, otherPrefix), WordCount::Known(2));
    // The default namespace counts as well; a prefix nobody declared names nothing.
    const std::string defaultNamespace = Zip({{"word/document.xml", std::string("<document xmlns=\"") + kWordNamespace +
                                                                        "\"><body><p><r><t>three more words</t></r>"
                                                                        "<w:t>undeclared</w:t></p></body></document>"}});
    EXPECT_EQ(CountDocumentWords(DocumentFormat::kDocx, defaultNamespace), WordCount::Known(3));
}

TEST(DocumentWordsTest, Odt)
{
    ExpectCounts(DocumentFormat::kOdt,
                 {
                     {"empty body", "", 0},
                     {"empty paragraph", "<text:p/>", 0},
                     {"dashes", "<text:p>word\xE2\x80\x94word \xE2\x80\x93 end</text:p>", 3},
                     {"punctuation alone", "<text:p>... \xE2\x80\x94 !</text:p>", 0},
                     {"apostrophes and hyphens", "<text:p>don't e-mail 3.14</text:p>", 3},
                     {"accented, Cyrillic, Greek, CJK",
                      "<text:p>caf\xC3\xA9 \xD0\x9C\xD0\xB8\xD1\x80 \xCE\xB1\xCE\xB2 \xE6\x9D\xB1\xE4\xBA\xAC</text:p>", 4},
                     {"spans join into one word", "<text:p>hel<text:span>lo</text:span></text:p>", 1},
                     {"paragraph and heading ends separate", "<text:h>Title</text:h><text:p>Body</text:p>", 2},
                     {"s, tab and line-break separate",
                      "<text:p>a<text:s/>b<text:tab/>c<text:line-break/>d</text:p>", 4},
                     {"an annotation is no text",
                      "<text:p>seen<office:annotation office:name=\"n\"><text:p>hidden note</text:p></office:annotation>"
                      "<office:annotation-end office:name=\"n\"/> too</text:p>",
                      2},
                     {"deleted tracked text is no text",
                      "<text:tracked-changes><text:changed-region text:id=\"c1\"><text:deletion><text:p>gone words"
                      "</text:p></text:deletion></text:changed-region></text:tracked-changes>"
                      "<text:p>kept<text:change text:change-id=\"c1\"/></text:p>",
                      1},
                     {"lists and tables are text",
                      "<text:list><text:list-item><text:p>item one</text:p></text:list-item></text:list>"
                      "<table:table><table:table-row><table:table-cell><text:p>cell</text:p></table:table-cell>"
                      "</table:table-row></table:table>",
                      3},
                 },
                 Odt);
    // Only office:body is read: text elsewhere in content.xml is not counted.
    const std::string outsideBody = Zip(
        {{"content.xml",
          "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:scripts><text:p>stray words</text:p>"
          "</office:scripts><office:body><office:text><text:p>one</text:p></office:text></office:body>"
          "</office:document-content>"}});
    EXPECT_EQ(CountDocumentWords(DocumentFormat::kOdt, outsideBody), WordCount::Known(1));
}

TEST(DocumentWordsTest, Rtf)
{
    ExpectCounts(
        DocumentFormat::kRtf,
        {
            {"empty file", "", 0},
            {"empty document", "{\\rtf1\\ansi}", 0},
            {"plain text", "{\\rtf1\\ansi Hello world\\par}", 2},
            {"a control word's space belongs to it", "{\\rtf1 a\\b b\\b0  c}", 2},
            {"par, line, tab and cell separate", "{\\rtf1 a\\par b\\line c\\tab d\\cell e}", 5},
            {"line ends of the source are no text", "{\\rtf1 hel\r\nlo}", 1},
            {"tables, info and pictures are no text",
             "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
             "{\\info{\\title A Title}}{\\*\\generator Gen 1.0;}{\\pict\\pngblip 89504e47}Body}",
             1},
            {"headers and footers are no text, a footnote's words are counted",
             "{\\rtf1{\\header Page head}text{\\footnote note words}{\\footer foot}}", 3},
            {"a field's result is text, its code is not", "{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt 12}} pages}", 2},
            {"unknown {\\* destinations are no text", "{\\rtf1{\\*\\unknowndest hidden words}shown}", 1},
            {"binary data is no text", "{\\rtf1 one {\\pict\\bin3 }{x} two}", 2},
            {"deleted text is no text", "{\\rtf1 kept {\\deleted gone words} more}", 2},
            {"\\'hh in cp1252", "{\\rtf1\\ansi caf\\'e9 na\\'efve a\\'97b}", 4},
            {"\\'a1 is punctuation in cp1252", "{\\rtf1\\ansi \\'a1}", 0},
            {"\\'a1 is a letter in cp1251", "{\\rtf1\\ansi\\ansicpg1251 \\'a1}", 1},
            {"Cyrillic in cp1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cc\\'ee\\'f1\\'ea\\'e2\\'e0 \\'97 \\'ec\\'e8\\'f0}", 2},
            {"an unknown code page's high bytes are letters", "{\\rtf1\\ansi\\ansicpg932 \\'a1}", 1},
            {"\\uN with its fallback skipped", "{\\rtf1 \\u1052?\\u1080?\\u1088? \\u8212 x}", 1},
            {"\\uN above 32767 is negative", "{\\rtf1 \\u-19712?}", 1},
            {"\\uc0: no fallback", "{\\rtf1\\uc0 \\u8212 x}", 1},
            {"\\uc2: a \\'hh is one fallback character", "{\\rtf1\\uc2 \\u8212\\'41\\'42}", 0},
            {"\\ucN ends with its group", "{\\rtf1{\\uc2 }\\u8212 xy}", 1},
            {"a surrogate pair is one character", "{\\rtf1 \\u-10187?\\u-9216?}", 1},
            {"control symbols", "{\\rtf1 a\\~b hy\\-phen well\\_known \\{ \\} \\\\}", 4},
            {"named dashes and quotes", "{\\rtf1 a\\emdash b\\endash c \\lquote d\\rquote}", 4},
            {"trailing white space and NULs after the document", std::string("{\\rtf1 x}\r\n\0\0", 13), 1},
        });
}

// A word processor's own documents, made with LibreOffice (see fixtures/words/README).
TEST(DocumentWordsTest, WordProcessorDocuments)
{
    const std::vector<std::pair<const char*, std::int64_t>> fixtures = {
        {"sample.txt", 39},   {"sample.docx", 39},  {"sample.odt", 39},  {"sample.rtf", 39},
        {"changes.docx", 9},  {"changes.odt", 9},   {"changes.rtf", 9},
        {"sample-libreoffice.txt", 39},  // UTF-8 with a BOM and CRLF line ends
    };
    for (const auto& [name, words] : fixtures) {
        const std::string path = kFixtures + name;
        EXPECT_EQ(CountDocumentFileWords(path), WordCount::Known(words)) << name;
        const std::string bytes = test::ReadFile(path);
        EXPECT_EQ(CountDocumentWords(*DocumentFormatOfName(name), bytes), WordCount::Known(words)) << name;
    }
}

TEST(DocumentWordsTest, RtfCutIntoChunksAnywhereCountsTheSame)
{
    const std::string rtf = test::ReadFile(kFixtures + "sample.rtf");
    RtfWords oneByteAtATime(256);
    for (const char byte : rtf) {
        ASSERT_TRUE(oneByteAtATime.Add(std::string_view(&byte, 1)));
    }
    ASSERT_TRUE(oneByteAtATime.Finish());
    EXPECT_EQ(oneByteAtATime.words(), 39);
}

TEST(DocumentWordsTest, TextFileIsReadInChunks)
{
    // Two-byte characters across every chunk boundary of a file much larger than one chunk.
    std::string text = "\xEF\xBB\xBF";
    for (int i = 0; i < 100000; ++i) text += "\xC3\xA9t\xC3\xA9 ";
    const TempFolder folder;
    test::WriteFile(folder / "long.txt", text);
    EXPECT_EQ(CountDocumentFileWords(folder / "long.txt"), WordCount::Known(100000));
}

struct HostileCase {
    const char* name;
    DocumentFormat format;
    std::string document;
    std::string reason;  // the start of the reason given
    DocumentLimits limits = {};
};

std::string Nested(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<w:r>";
    for (int i = 0; i < depth; ++i) xml += "</w:r>";
    return xml;
}

std::string WithDoctype(const std::string& doctype, const std::string& body)
{
    std::string xml = DocumentXml(body);
    xml.insert(xml.find("<w:document"), doctype);
    return Zip({{"word/document.xml", xml}});
}

std::string CorruptedStoredZip()
{
    std::string zip = Zip({{"content.xml", "<document-content/>"}}, ZIP_CM_STORE);
    zip[zip.find("document-content")] = 'D';  // still well formed; its CRC no longer matches
    return zip;
}

// A docx whose body inflates to about 2 MB while both its headers claim 100 bytes.
std::string UnderstatedDocx()
{
    std::string body;
    for (int i = 0; i < 100000; ++i) body += "<w:p><w:r><w:t>a few words</w:t></w:r></w:p>";
    std::string zip = Zip({{"word/document.xml", DocumentXml(body)}});
    const auto claim = [&zip](const std::string& signature, std::size_t sizeAt) {
        const std::size_t header = zip.find(signature);
        EXPECT_NE(header, std::string::npos);
        const char hundred[4] = {100, 0, 0, 0};  // little-endian
        zip.replace(header + sizeAt, 4, hundred, 4);
    };
    claim("PK\x03\x04", 22);  // the local header's uncompressed size
    claim("PK\x01\x02", 24);  // the central directory's
    return zip;
}

TEST(DocumentWordsTest, DamagedAndHostileDocumentsAreUnknownWithTheReason)
{
    const std::string docx = Docx("<w:p><w:r><w:t>some words in a document</w:t></w:r></w:p>");
    DocumentLimits smallXml;
    smallXml.maxXmlBytes = 100;
    DocumentLimits smallFile;
    smallFile.maxFileBytes = 10;
    DocumentLimits oneMegabyte;
    oneMegabyte.maxXmlBytes = 1 << 20;
    const std::string laughs =
        "<!DOCTYPE w:document [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>";
    std::string deepRtf = "{\\rtf1 ";
    deepRtf += std::string(300, '{') + std::string(301, '}');
    // A real zip bomb: 1 GB of spaces in word/document.xml, deflated to 1 MB and kept
    // zipped once more in the fixture.
    const std::string bomb = Unzip(test::ReadFile(kFixtures + "one-gigabyte-bomb.zip"), "bomb.docx");
    ASSERT_GT(bomb.size(), 1000000u);

    const std::vector<HostileCase> cases = {
        {"a truncated zip", DocumentFormat::kDocx, docx.substr(0, docx.size() / 2), "damaged zip: "},
        {"no zip at all", DocumentFormat::kOdt, "plain text", "damaged zip: "},
        {"a CRC that does not match", DocumentFormat::kOdt, CorruptedStoredZip(), "damaged zip: CRC error"},
        {"no main part in a docx", DocumentFormat::kDocx, Zip({{"content.xml", "<x/>"}}),
         "no word/document.xml in the document"},
        {"no main part in an odt", DocumentFormat::kOdt, docx, "no content.xml in the document"},
        {"an entry inflating past the limit", DocumentFormat::kDocx, docx, "the document's text is larger than 100 bytes",
         smallXml},
        // A small entry is inflated another way than a large one; what the header claims
        // chooses the way and must not lift the limit.
        {"an entry inflating past the limit whose header claims it is small", DocumentFormat::kDocx, UnderstatedDocx(),
         "the document's text is larger than 1 MB", oneMegabyte},
        // Its body is one comment: the first item ever larger than the limit.
        {"a 1 GB zip bomb", DocumentFormat::kDocx, bomb, "an XML item is larger than 1 MB"},
        {"deeply nested XML", DocumentFormat::kDocx, Docx(Nested(300)), "XML nested deeper than 256 levels"},
        {"an external entity", DocumentFormat::kDocx,
         WithDoctype("<!DOCTYPE w:document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>", "<w:p><w:r><w:t>&x;</w:t></w:r></w:p>"),
         "XML entities are not allowed"},
        {"an external DTD's entity", DocumentFormat::kDocx,
         WithDoctype("<!DOCTYPE w:document SYSTEM \"file:///etc/passwd\">", "<w:p><w:r><w:t>&x;</w:t></w:r></w:p>"),
         "damaged XML at line 2: "},
        {"billion laughs", DocumentFormat::kDocx, WithDoctype(laughs, "<w:p><w:r><w:t>&d;</w:t></w:r></w:p>"),
         "XML entities are not allowed"},
        // The parser gives up while the inflater still has much to give: neither waits.
        {"damaged XML at the start of a large part", DocumentFormat::kDocx,
         Zip({{"word/document.xml", "<w:document>" + std::string(1 << 20, 'x')}}), "damaged XML at line 1: "},
        {"XML that is not well formed", DocumentFormat::kDocx, Zip({{"word/document.xml", "<document>\n<body>"}}),
         "damaged XML at line 2: "},
        {"an RTF group not closed", DocumentFormat::kRtf, "{\\rtf1 {\\b words}", "damaged RTF: a group is not closed"},
        {"an RTF group closed twice", DocumentFormat::kRtf, "{\\rtf1 words}}",
         "damaged RTF: a group is closed that was never opened"},
        {"RTF groups nested too deep", DocumentFormat::kRtf, deepRtf, "RTF groups nested deeper than 256 levels"},
        {"no RTF at all", DocumentFormat::kRtf, "plain words", "damaged RTF: it does not begin with {\\rtf"},
        {"a document above the file limit", DocumentFormat::kTxt, "eleven bytes", "the document is larger than 10 bytes",
         smallFile},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        const WordCount count = CountDocumentWords(c.format, c.document, c.limits);
        EXPECT_FALSE(count.known()) << c.name;
        EXPECT_EQ(count.reason.substr(0, c.reason.size()), c.reason) << c.name << ": " << count.reason;
    }
    // Only a guard against a hang: bench/hostile_documents measures how fast they go.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

// The XML items a document can make as large as it likes, each `bytes` long, in a docx
// whose body holds two words.
struct ItemCase {
    const char* name;
    std::string (*xml)(std::size_t bytes);
};

const std::string kTwoWords = "<w:p><w:r><w:t>two words</w:t></w:r></w:p>";

std::string Padded(const std::string& head, std::size_t bytes, const std::string& tail, char pad = ' ')
{
    return head + std::string(bytes - head.size() - tail.size(), pad) + tail;
}

const ItemCase kItemCases[] = {
    {"a comment", [](std::size_t n) { return DocumentXml(kTwoWords + Padded("<!--", n, "-->")); }},
    {"a processing instruction", [](std::size_t n) { return DocumentXml(kTwoWords + Padded("<?note ", n, "?>")); }},
    {"a CDATA section", [](std::size_t n) { return DocumentXml(kTwoWords + Padded("<![CDATA[", n, "]]>", ']')); }},
    {"an attribute value",
     [](std::size_t n) { return DocumentXml(kTwoWords + Padded("<w:bookmarkStart w:name=\"", n, "\"/>", '>')); }},
    {"an element name", [](std::size_t n) { return DocumentXml(kTwoWords + Padded("<w:x", n, "/>", 'x')); }},
    {"an end tag", [](std::size_t n) { return DocumentXml(kTwoWords + "<w:x>" + Padded("</w:x", n, ">")); }},
    {"a document type", [](std::size_t n) {
         std::string xml = DocumentXml(kTwoWords);
         return xml.insert(xml.find("<w:document"), Padded("<!DOCTYPE w:document [<!-- it's ", n, " -->]>", '"'));
     }},
    {"white space before the root", [](std::size_t n) {
         std::string xml = DocumentXml(kTwoWords);
         return xml.replace(xml.find("\n<w:document"), 1, std::string(n, ' '));
     }},
    {"white space after the root", [](std::size_t n) { return DocumentXml(kTwoWords) + std::string(n, '\n'); }},
};

TEST(DocumentWordsTest, XmlItemsLargerThanTheLimitAreRefusedWhateverTheParser)
{
    constexpr std::size_t kLimit = 1 << 20;
    ASSERT_EQ(DocumentLimits().maxXmlItemBytes, kLimit);
    for (const ItemCase& c : kItemCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountDocumentWords(DocumentFormat::kDocx, Zip({{"word/document.xml", c.xml(kLimit)}})),
                  WordCount::Known(2));
        EXPECT_EQ(CountDocumentWords(DocumentFormat::kDocx, Zip({{"word/document.xml", c.xml(kLimit + 1)}})),
                  WordCount::Unknown("an XML item is larger than 1 MB"));
    }
    // Text inside the root element is no item: a paragraph may be any length.
    EXPECT_EQ(CountDocumentWords(DocumentFormat::kDocx,
                                 Docx("<w:p><w:r><w:t>" + Padded("a", 3 * kLimit, "z") + "</w:t></w:r></w:p>")),
              WordCount::Known(2));
}

// `xml`, which is ASCII, in UTF-16 of either byte order, with a byte order mark.
std::string Utf16(std::string xml, bool littleEndian)
{
    const auto declared = xml.find("encoding=\"UTF-8\"");
    if (declared != std::string::npos) xml.replace(declared, 16, "encoding=\"UTF-16\"");
    std::string wide = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : xml) {
        wide += littleEndian ? c : '\0';
        wide += littleEndian ? '\0' : c;
    }
    return wide;
}

// Every element and attribute costs the parser time, empty or not: past the limit the
// count stops.
TEST(DocumentWordsTest, MoreElementsAndAttributesThanTheLimitAreRefused)
{
    // The document with its namespace declaration, its body, a paragraph, a run, a text.
    const std::string xml = DocumentXml(kTwoWords);
    for (const std::uint64_t limit : {6, 5}) {
        SCOPED_TRACE(limit);
        XmlBodyWords words(XmlBodyFormat::kDocx, 256, 1 << 20, "too large", limit);
        const bool accepted = words.Add(xml) && words.Finish();
        EXPECT_EQ(accepted, limit == 6) << words.failure();
        EXPECT_EQ(words.failure(), limit == 6 ? "" : "XML of more than 5 elements and attributes");
    }
}

TEST(DocumentWordsTest, XmlItemsAreMeasuredAcrossChunksCutAnywhere)
{
    // In UTF-16 an item of 100 characters is 200 bytes.
    struct Encoding {
        const char* name;
        std::string (*encode)(const std::string&);
        std::uint64_t limit;
    };
    const Encoding encodings[] = {
        {"UTF-8", [](const std::string& xml) { return xml; }, 100},
        {"UTF-16LE", [](const std::string& xml) { return Utf16(xml, true); }, 200},
        {"UTF-16BE", [](const std::string& xml) { return Utf16(xml, false); }, 200},
    };
    constexpr std::size_t kCharacters = 100;  // above the document element's own start tag
    for (const Encoding& encoding : encodings) {
        for (const ItemCase& c : kItemCases) {
            for (const std::size_t characters : {kCharacters, kCharacters + 1}) {
                const std::string xml = encoding.encode(c.xml(characters));
                for (std::size_t chunk = 1; chunk <= 7; ++chunk) {
                    SCOPED_TRACE(std::string(encoding.name) + ", " + c.name + ", " + std::to_string(characters) +
                                 " characters in chunks of " + std::to_string(chunk));
                    XmlBodyWords words(XmlBodyFormat::kDocx, 256, encoding.limit, "too large");
                    bool accepted = true;
                    for (std::size_t at = 0; at < xml.size() && accepted; at += chunk) {
                        accepted = words.Add(std::string_view(xml).substr(at, chunk));
                    }
                    accepted = accepted && words.Finish();
                    if (characters == kCharacters) {
                        EXPECT_TRUE(accepted) << words.failure();
                        EXPECT_EQ(words.words(), 2);
                    } else {
                        EXPECT_FALSE(accepted);
                        EXPECT_EQ(words.failure(), "too large");
                    }
                }
            }
        }
    }
    // A document in UTF-16 whose attribute value is made of ">" is one item too.
    const std::string wide =
        Utf16(DocumentXml(kTwoWords + Padded("<w:bookmarkStart w:name=\"", (1 << 19) + 1, "\"/>", '>')), true);
    EXPECT_EQ(CountDocumentWords(DocumentFormat::kDocx, Zip({{"word/document.xml", wide}})),
              WordCount::Unknown("an XML item is larger than 1 MB"));
}

// The same calls, made on a WordSink and on an OverlappedWordSink that moves its counting
// aside at once, after a little or never: a few megabytes of them, so that every chunk is
// written and played back more than once, with characters cut anywhere between two
// texts, notes cited inside words, and long texts cut across chunks.
TEST(DocumentWordsTest, CountingBesideTheReadingCountsTheSame)
{
    std::mt19937 random(20261214);
    const std::string pieces[] = {"well", " ", "na\xC3\xAFve", "\xE2\x80\x94", "\xE6\x9D\xB1", "3.14", "\n",
                                  "\xC3", "\xF0\x9F\x98", "\x80", "--"};
    const std::string longText = std::string(300000, 'a') + " b";
    const auto play = [&](DocumentSink& sink, unsigned seed) {
        random.seed(seed);
        for (int i = 0; i < 300000; ++i) {
            if (random() % 20000 == 0) sink.Text(longText);
            switch (random() % 12) {
            case 0: sink.Character(U'\u00E9'); break;
            case 1: sink.Character(U' '); break;
            case 2: sink.InvalidByte(); break;
            case 3: sink.Break(); break;
            case 4: sink.EndParagraph(0); break;
            case 5: sink.StartNote(); break;
            case 6: sink.EndNote(NoteKind::kFootnote); break;
            default: {
                const std::string& piece = pieces[random() % std::size(pieces)];
                // Now and then only a part of a piece, cutting a character.
                sink.Text(random() % 4 == 0 ? piece.substr(0, random() % (piece.size() + 1)) : piece);
            }
            }
        }
        sink.Finish();
    };
    for (const unsigned seed : {1u, 2u}) {
        WordSink plain;
        play(plain, seed);
        for (const std::size_t asideAfter : {std::size_t {0}, std::size_t {1000}, std::size_t {1} << 40}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", aside after " + std::to_string(asideAfter));
            OverlappedWordSink overlapped(asideAfter);
            play(overlapped, seed);
            EXPECT_EQ(overlapped.words(), plain.words());
        }
    }

    // A document long enough to be counted aside, from a file as the command counts it.
    TempFolder temp;
    std::string body;
    for (int i = 0; i < 40000; ++i)
        body += "<w:p><w:r><w:t>In the beginning God created the heaven and the earth, na\xC3\xAFve" +
                std::to_string(i) + "</w:t></w:r></w:p>";
    test::WriteFile(temp / "long.docx", Docx(body));
    EXPECT_EQ(CountDocumentFileWords(temp / "long.docx"), WordCount::Known(40000 * 11));
}

// Everything a reader tells its sink, text told in pieces joined.
class RecordingSink final : public DocumentSink {
public:
    RecordingSink() : DocumentSink(true) {}

    void Text(std::string_view utf8) override {
        if (!inText_) log_ += "\n[text]";
        log_.append(utf8);
        inText_ = true;
    }
    void Character(char32_t c) override { Note("char " + std::to_string(c)); }
    void InvalidByte() override { Note("invalid"); }
    void Break() override { Note("break"); }
    void StartParagraph() override { Note("paragraph"); }
    void EndParagraph(int level) override { Note("end " + std::to_string(level)); }
    void SetEmphasis(const Emphasis& e) override {
        Note("emphasis " + std::to_string(e.italic) + std::to_string(e.bold) + std::to_string(e.underline));
    }
    void StartNote() override { Note("note"); }
    void EndNote(NoteKind kind) override { Note("end note " + std::to_string(static_cast<int>(kind))); }
    void Finish() override {}

    const std::string& log() const { return log_; }

private:
    void Note(const std::string& what) {
        log_ += "\n" + what;
        inText_ = false;
    }
    std::string log_;
    bool inText_ = false;
};

// What a reader made of `xml` fed in chunks of `chunk` bytes: the sink's record, or the
// failure (what the sink was told before it does not count).
std::string ReadXml(XmlBodyFormat format, const std::string& xml, std::size_t chunk, bool expatOnly)
{
    RecordingSink sink;
    XmlBodyReader reader(format, sink, 256, 1 << 20, "too large");
    if (expatOnly) reader.UseExpatOnly();
    bool accepted = true;
    for (std::size_t at = 0; at < xml.size() && accepted; at += chunk) {
        accepted = reader.Add(std::string_view(xml).substr(at, chunk));
    }
    accepted = accepted && reader.Finish();
    return reader.failure().empty() ? sink.log() : "failure: " + reader.failure();
}

// Plain XML is read by a scanner of its own and anything else by expat, which also takes
// over where the scanner meets something it leaves to it: whoever reads it, a document
// tells the sink the same and is refused with the same reason and line, however the
// chunks cut it.
TEST(DocumentWordsTest, XmlIsReadTheSameByTheQuickScannerAndByExpat)
{
    const std::string w = std::string("xmlns:w=\"") + kWordNamespace + "\"";
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const auto docx = [&](const std::string& body) {
        return head + "<w:document " + w + ">\n<w:body>" + body + "</w:body></w:document>\n";
    };
    const std::string run = "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/></w:pPr><w:r><w:rPr><w:i/><w:b w:val=\"0\"/>"
                            "</w:rPr><w:t xml:space=\"preserve\">A run, </w:t></w:r></w:p>\n";
    const std::string odtHead =
        head + "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\">\n"
               "<office:automatic-styles><style:style style:name=\"T1\" style:family=\"text\">"
               "<style:text-properties fo:font-style=\"italic\"/></style:style></office:automatic-styles>\n";
    const auto odt = [&](const std::string& text) {
        return odtHead + "<office:body><office:text>" + text + "</office:text></office:body></office:document-content>";
    };
    // Open elements whose names take more room than the scanner keeps for them.
    std::string deep, deepEnd;
    for (int i = 0; i < 80; ++i) {
        const std::string name = "w:" + std::string(1000, 'n') + std::to_string(i);
        deep += "<" + name + ">";
        deepEnd = "</" + name + ">" + deepEnd;
    }
    struct Case {
        const char* name;
        XmlBodyFormat format;
        std::string xml;
    };
    const std::vector<Case> cases = {
        {"plain runs", XmlBodyFormat::kDocx, docx(run + run + "<w:p><w:r><w:t>x</w:t><w:tab/><w:br/></w:r></w:p>")},
        {"references and UTF-8", XmlBodyFormat::kDocx,
         docx("<w:p><w:r><w:t>&lt;a&gt; &amp; &quot;b&apos; &#233;&#x1F600;&#65; na\xC3\xAFve \xE2\x80\x94 "
              "\xF0\x9F\x98\x80</w:t></w:r></w:p>")},
        {"attribute values", XmlBodyFormat::kDocx,
         docx("<w:p><w:pPr><w:pStyle\n w:val = 'Heading\t3' /></w:pPr><w:r><w:t a=\"x&amp;'&#10;\xC3\xA9\">t</w:t>"
              "</w:r></w:p><w:p><w:pPr><w:pStyle w:val=\"He&#97;ding1\"/></w:pPr><w:r><w:t>h</w:t></w:r></w:p>")},
        {"line ends of CR LF", XmlBodyFormat::kDocx, docx("<w:p><w:r><w:t>one\r\ntwo\rthree</w:t></w:r></w:p>\r\n")},
        {"a comment, an instruction and CDATA in the body", XmlBodyFormat::kDocx,
         docx(run + "<!-- a\ncomment -->\n<w:p><w:r><w:t>a<?pi x?>b<![CDATA[<c>]]></w:t></w:r></w:p>" + run)},
        {"a comment after the root", XmlBodyFormat::kDocx, docx(run) + "<!-- after -->\n  "},
        {"no declaration", XmlBodyFormat::kDocx, docx(run).substr(head.size())},
        {"a declaration of another encoding", XmlBodyFormat::kDocx,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><w:document " + w + "><w:body><w:p><w:r><w:t>caf\xE9"
         "</w:t></w:r></w:p></w:body></w:document>"},
        {"a byte order mark", XmlBodyFormat::kDocx, "\xEF\xBB\xBF" + docx(run)},
        // An entity the external document type would define is an error only in a
        // document that stands alone.
        {"an external document type", XmlBodyFormat::kDocx,
         head + "<!DOCTYPE w:document SYSTEM \"x.dtd\">\n<w:document " + w + "><w:body><w:p><w:r><w:t>a &x; b"
         "</w:t></w:r></w:p></w:body></w:document>"},
        {"an external document type, not standing alone", XmlBodyFormat::kDocx,
         "<?xml version=\"1.0\"\n standalone=\"no\"?>\n<!DOCTYPE w:document SYSTEM \"x.dtd\">\n<w:document " + w +
         "><w:body><w:p><w:r><w:t>a &x; b</w:t></w:r></w:p></w:body></w:document>"},
        {"an element name beyond ASCII", XmlBodyFormat::kDocx, docx("<w:p><w:r>\n<w:\xC3\xA9/><w:t>x</w:t></w:r></w:p>")},
        {"deeply open elements of long names", XmlBodyFormat::kDocx, docx(deep + run + deepEnd + run)},
        {"odt spans, spaces and notes", XmlBodyFormat::kOdt,
         odt("<text:h text:outline-level=\"2\">Title</text:h><text:p>a<text:span text:style-name=\"T1\">b</text:span>"
             "<text:s text:c=\"3\"/>c<text:note text:note-class=\"endnote\"><text:note-citation>1</text:note-citation>"
             "<text:note-body><text:p>noted</text:p></text:note-body></text:note>d</text:p>")},
        // Refused, by expat, at the line it names.
        {"a mismatched end tag", XmlBodyFormat::kDocx, docx(run + "<w:p>\n<w:r></w:p></w:r>")},
        {"a mismatched end tag after a comment", XmlBodyFormat::kDocx, docx("<!-- c\n -->\n" + run + "<w:p></w:r>")},
        {"an attribute given twice", XmlBodyFormat::kDocx, docx(run + "\n<w:p a=\"1\" a=\"2\"/>")},
        {"attributes without space between", XmlBodyFormat::kDocx, docx(run + "\n<w:p a=\"1\"b=\"2\"/>")},
        {"an unknown entity", XmlBodyFormat::kDocx, docx(run + "<w:p><w:r><w:t>\n&nbsp;</w:t></w:r></w:p>")},
        {"a character reference to no character", XmlBodyFormat::kDocx,
         docx(run + "<w:p><w:r><w:t>\n&#0;&#xFFFE;</w:t></w:r></w:p>")},
        {"a byte that is no UTF-8", XmlBodyFormat::kDocx, docx(run + "\n<w:p><w:r><w:t>a\xC3(</w:t></w:r></w:p>")},
        {"a surrogate in UTF-8", XmlBodyFormat::kDocx, docx(run + "\n<w:p><w:r><w:t>\xED\xA0\x80</w:t></w:r></w:p>")},
        {"]]> in text", XmlBodyFormat::kDocx, docx(run + "\n<w:p><w:r><w:t>a]]]>b</w:t></w:r></w:p>")},
        {"a control character", XmlBodyFormat::kDocx, docx(run + "\n<w:p><w:r><w:t>a\x01</w:t></w:r></w:p>")},
        {"< in an attribute value", XmlBodyFormat::kDocx, docx(run + "\n<w:p a=\"<\"/>")},
        {"a name starting with a digit", XmlBodyFormat::kDocx, docx(run + "\n<1p/>")},
        {"text after the root", XmlBodyFormat::kDocx, docx(run) + "\nwords"},
        {"a second root", XmlBodyFormat::kDocx, docx(run) + "<w:document/>"},
        {"a document cut short", XmlBodyFormat::kDocx, docx(run + run).substr(0, head.size() + 150)},
        {"a declaration cut short", XmlBodyFormat::kDocx, head.substr(0, 20)},
        {"nothing", XmlBodyFormat::kDocx, ""},
    };
    for (const Case& c : cases) {
        const std::string expected = ReadXml(c.format, c.xml, c.xml.size() + 1, true);
        for (const std::size_t chunk : {c.xml.size() + 1, std::size_t {1}, std::size_t {2}, std::size_t {3},
                                        std::size_t {5}, std::size_t {7}, std::size_t {64}}) {
            SCOPED_TRACE(std::string(c.name) + " in chunks of " + std::to_string(chunk));
            EXPECT_EQ(ReadXml(c.format, c.xml, chunk, false), expected);
        }
    }
    // The failures are the ones expected, not only the same.
    EXPECT_NE(ReadXml(XmlBodyFormat::kDocx, cases[15].xml, 1, false).find("failure: damaged XML at line 6: mismatched tag"),
              std::string::npos);
    EXPECT_NE(ReadXml(XmlBodyFormat::kDocx, cases[0].xml, 3, false).find("\n[text]A run, \nend 2\n"), std::string::npos);
}

TEST(DocumentWordsTest, FilesThatCannotBeCountedGiveTheReason)
{
    const TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    test::WriteFile(folder / "notes.pdf", "words");
    test::WriteFile(folder / "big.txt", "more than ten bytes");
    DocumentLimits smallFile;
    smallFile.maxFileBytes = 10;

    // A pipe is refused at once, never waited for.
    EXPECT_EQ(CountDocumentFileWords(folder / "pipe.txt"), WordCount::Unknown("it is not a regular file"));
    EXPECT_EQ(CountDocumentFileWords(folder / "missing.docx"), WordCount::Unknown("No such file or directory"));
    EXPECT_EQ(CountDocumentFileWords(folder / "notes.pdf"),
              WordCount::Unknown("not a txt, rtf, docx or odt document"));
    EXPECT_EQ(CountDocumentFileWords(folder / "big.txt", smallFile),
              WordCount::Unknown("the document is larger than 10 bytes"));
}

// A translation may put the path anywhere in its sentence and quote it its own way: the
// reason taken from the file's error is still the reason alone.
TEST(DocumentWordsTest, TheReasonIsTakenFromATranslatedFileError)
{
    const TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    SetTextTranslator([](const char* /*context*/, const char* source) {
        const std::string text(source);
        if (text == "Cannot read \"%1\": %2")
            return std::string("\xE2\x80\x9E%1\xE2\x80\x9C kann nicht gelesen werden: %2");
        if (text == "it is not a regular file") return std::string("Es ist keine gew\xC3\xB6hnliche Datei");
        return text;
    });
    const WordCount missing = CountDocumentFileWords(folder / "missing.docx");
    const WordCount pipe = CountDocumentFileWords(folder / "pipe.txt");
    SetTextTranslator(nullptr);

    EXPECT_EQ(missing, WordCount::Unknown("No such file or directory"));
    EXPECT_EQ(pipe, WordCount::Unknown("Es ist keine gew\xC3\xB6hnliche Datei"));
}

}  // namespace
}  // namespace qn
