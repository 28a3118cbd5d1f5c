/*
 * Adds bookmarks, an author or a language to a finished PDF by incremental update. Each public
 * function reads the file's cross-reference tables through PdfFile, writes the one dictionary it
 * changes (the catalog or the information dictionary) again under the same object number with its
 * new keys, appends any new objects, then a new cross-reference section and a trailer whose /Prev
 * points at the previous newest table. PdfFile views the input through a string_view, so every
 * read from it must come before the string is appended to. Anything unexpected ends in Refuse,
 * which throws; the caller's own string is untouched because each function works on its copy.
 */
#include "output/pdf_outline.h"

#include "output/language_tag.h"
#include "platform/core_text.h"
#include "platform/qt_text.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string_view>

// Written by hand, not with a PDF library: libqpdf, for one, rewrites the whole file and
// has no incremental update. What this reader takes for granted of Qt's files is checked
// on Qt's own output by tests/output/qt_pdf_output_test.cpp.

namespace qn {

namespace {

// Every refusal throws std::runtime_error whose text is the translated sentence with `why` filled
// in.
[[noreturn]] void Refuse(const std::string& why)
{
    throw std::runtime_error(FillText(CoreText("qn::Manuscript", "The PDF file cannot be given its bookmarks: %1."),
                                      {why}));
}

// The six characters PDF counts as white space, NUL among them.
bool IsPdfSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

std::size_t SkipSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsPdfSpace(text[at])) ++at;
    return at;
}

// The unsigned number at `at` (after white space); `at` moves past it.
long long NumberAt(std::string_view text, std::size_t& at, const char* what)
{
    // from_chars accepts no leading space and no '+', so white space is skipped first; no digits,
    // a number too large for long long, or a negative one all refuse. From 0 in "  12 0 R" this
    // yields 12 and leaves `at` at 4.
    at = SkipSpace(text, at);
    long long number = -1;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), number);
    if (error != std::errc() || number < 0) Refuse(std::string("no number for ") + what);
    at = static_cast<std::size_t>(end - text.data());
    return number;
}

// An indirect reference "N G R": the object number and its generation.
struct ObjectRef {
    long long number = 0;
    long long generation = 0;
};

// The text between a dictionary's "<<" at `open` and its own ">>".
std::string_view DictionaryInner(std::string_view text, std::size_t open, const char* what)
{
    if (text.substr(open, 2) != "<<") Refuse(std::string("no dictionary for ") + what);
    // depth counts "<<" and ">>" so a nested dictionary does not end the outer one: in "<< /A <<
    // /B 1 >> >>" it rises to 2, falls to 1, and the last ">>" brings it to 0, returning " /A <<
    // /B 1 >> ".
    int depth = 0;
    for (std::size_t at = open; at + 1 < text.size(); ++at) {
        if (text[at] == '<' && text[at + 1] == '<') {
            ++depth;
            ++at;
        } else if (text[at] == '>' && text[at + 1] == '>') {
            ++at;
            if (--depth == 0) return text.substr(open + 2, at - 1 - (open + 2));
        }
    }
    Refuse(std::string("the dictionary of ") + what + " does not end");
}

std::smatch Find(const std::string& text, const char* pattern, const char* what)
{
    std::smatch match;
    // The match's submatches point into `text`, so `text` must stay alive while they are read.
    if (!std::regex_search(text, match, std::regex(pattern))) Refuse(std::string("no ") + what);
    return match;
}

long long NumberOf(const std::string& digits, const char* what)
{
    std::size_t at = 0;
    return NumberAt(digits, at, what);
}

ObjectRef RefOf(const std::string& dictionary, const char* key)
{
    // For key "Root" the pattern matches "/Root 1 0 R" and yields {1, 0}; the first match in the
    // dictionary wins.
    const std::string pattern = std::string("/") + key + R"(\s+(\d+)\s+(\d+)\s+R)";
    const std::smatch match = Find(dictionary, pattern.c_str(), key);
    return {NumberOf(match[1], key), NumberOf(match[2], key)};
}

// A file with a classic cross-reference table, read as far as the outline needs it.
class PdfFile {
public:
    explicit PdfFile(std::string_view pdf) : pdf_(pdf)
    {
        // White space after %%EOF is allowed; the last "startxref", 9 characters long, names the
        // newest table.
        std::size_t end = pdf_.size();
        while (end > 0 && IsPdfSpace(pdf_[end - 1])) --end;
        if (!pdf_.substr(0, end).ends_with("%%EOF")) Refuse("it does not end with %%EOF");
        const std::size_t startxref = pdf_.rfind("startxref");
        if (startxref == std::string_view::npos) Refuse("it has no startxref");
        std::size_t at = startxref + 9;
        const long long xref = NumberAt(pdf_, at, "startxref");
        if (xref >= static_cast<long long>(pdf_.size())) Refuse("startxref points past its end");
        xref_ = static_cast<std::size_t>(xref);
        // The newest table first; an update's older tables (its /Prev) fill in the objects
        // it does not name.
        std::set<std::size_t> read;
        // `read` ends the walk when /Prev leads back to a table already read, so a loop of /Prev
        // links cannot run forever; only the first, newest table's trailer is kept.
        for (std::optional<std::size_t> table = xref_; table && read.insert(*table).second;) {
            const std::string trailer = ReadTable(*table);
            if (read.size() == 1) trailer_ = trailer;
            table.reset();
            std::smatch prev;
            if (std::regex_search(trailer, prev, std::regex(R"(/Prev\s+(\d+))"))) {
                const long long offset = NumberOf(prev[1], "/Prev");
                if (offset >= static_cast<long long>(pdf_.size())) Refuse("/Prev points past its end");
                table = static_cast<std::size_t>(offset);
            }
        }
    }

    // Where the newest table starts; each new trailer links back to it with /Prev.
    std::size_t XrefOffset() const { return xref_; }
    const std::string& TrailerInner() const { return trailer_; }

    // The dictionary of object `ref`, without its "<<" and ">>".
    std::string Dictionary(ObjectRef ref) const
    {
        const auto found = offsets_.find(ref.number);
        if (found == offsets_.end()) Refuse("object " + std::to_string(ref.number) + " is not in use");
        std::size_t at = found->second;
        const char* what = "an object's header";
        // The header at the table's offset must repeat the number and generation asked for; for a
        // stream object only the dictionary before its data is returned.
        if (NumberAt(pdf_, at, what) != ref.number || NumberAt(pdf_, at, what) != ref.generation)
            Refuse("object " + std::to_string(ref.number) + " is not where the table says");
        at = SkipSpace(pdf_, at);
        if (pdf_.substr(at, 3) != "obj") Refuse("object " + std::to_string(ref.number) + " has no obj");
        return std::string(DictionaryInner(pdf_, SkipSpace(pdf_, at + 3), "an object"));
    }

private:
    // Reads the table at `at` into the offsets of the objects not read yet; its trailer.
    std::string ReadTable(std::size_t at)
    {
        // A table is sections of "first count", each followed by count fixed-size entries, up to
        // the trailer keyword.
        if (pdf_.substr(at, 4) != "xref") Refuse("startxref points at no cross-reference table");
        at += 4;
        for (;;) {
            at = SkipSpace(pdf_, at);
            if (pdf_.substr(at, 7) == "trailer") break;
            const long long first = NumberAt(pdf_, at, "a table section");
            const long long count = NumberAt(pdf_, at, "a table section");
            at = SkipSpace(pdf_, at);
            // Every entry is 20 bytes: "oooooooooo ggggg n" and a two-byte line end.
            if (count > static_cast<long long>((pdf_.size() - at) / 20)) Refuse("its table is cut short");
            for (long long i = 0; i < count; ++i, at += 20) {
                // Index 17 is the type letter, after 10 offset digits, a space, 5 generation
                // digits and a space; only the offset is parsed.
                const std::string_view entry = pdf_.substr(at, 18);
                std::size_t pos = 0;
                const long long offset = NumberAt(entry, pos, "a table entry");
                if (entry[17] == 'n') {
                    if (offset >= static_cast<long long>(pdf_.size())) Refuse("its table points past its end");
                    // Tables are read newest first, so emplace keeps an object's newest offset and
                    // an older table never replaces it; an object freed in a newer table stays
                    // out.
                    if (!freed_.contains(first + i)) offsets_.emplace(first + i, static_cast<std::size_t>(offset));
                } else if (entry[17] == 'f') {
                    // A free entry only counts when no newer table has the object in use.
                    if (!offsets_.contains(first + i)) freed_.insert(first + i);
                } else {
                    Refuse("its table has an entry of neither kind");
                }
            }
        }
        // The trailer's dictionary follows the 7 letters of "trailer".
        return std::string(DictionaryInner(pdf_, SkipSpace(pdf_, at + 7), "the trailer"));
    }

    // The caller's bytes: they must not change or be freed while Dictionary may still be called.
    std::string_view pdf_;
    std::size_t xref_ = 0;
    // Object number to the byte offset of its newest in-use version.
    std::map<long long, std::size_t> offsets_;
    std::set<long long> freed_;  // free in a newer table than the one being read
    std::string trailer_;
};

// The page objects of a page tree's /Kids array. Read by hand: a regular expression over
// the array of a long book's thousands of pages runs out of stack.
std::vector<ObjectRef> Kids(std::string_view pageTree)
{
    const std::size_t key = pageTree.find("/Kids");
    if (key == std::string_view::npos) Refuse("no /Kids in the page tree");
    std::size_t at = SkipSpace(pageTree, key + 5);
    if (at >= pageTree.size() || pageTree[at] != '[') Refuse("no array of /Kids in the page tree");
    std::vector<ObjectRef> kids;
    // "/Kids [3 0 R 5 0 R]" gives {3, 0} and {5, 0}; anything but a reference before "]" refuses.
    for (++at;;) {
        at = SkipSpace(pageTree, at);
        if (at >= pageTree.size()) Refuse("the page tree's /Kids do not end");
        if (pageTree[at] == ']') return kids;
        const char* what = "a page in the page tree";
        ObjectRef kid;
        kid.number = NumberAt(pageTree, at, what);
        kid.generation = NumberAt(pageTree, at, what);
        at = SkipSpace(pageTree, at);
        if (pageTree.substr(at, 1) != "R") Refuse("a page in the page tree is no reference");
        kids.push_back(kid);
        ++at;
    }
}

// The name a dictionary's /Type gives, without its slash; empty when it has none.
std::string TypeOf(std::string_view dictionary)
{
    const std::size_t key = dictionary.find("/Type");
    if (key == std::string_view::npos) return {};
    // "/Type /Catalog" and "/Type/Catalog" both give "Catalog": the name ends at white space or a
    // delimiter.
    std::size_t at = SkipSpace(dictionary, key + 5);
    if (dictionary.substr(at, 1) != "/") return {};
    const std::size_t end = dictionary.find_first_of(" \t\r\n\f/<>[]()", at + 1);
    return std::string(dictionary.substr(at + 1, (end == std::string_view::npos ? dictionary.size() : end) - at - 1));
}

// A PDF text string of any text: UTF-16BE with its byte order mark, in hex.
std::string PdfTextString(const std::string& utf8)
{
    std::string hex = "<FEFF";
    char unit[5];
    // Each UTF-16 unit is four hex digits, so "é" becomes <FEFF00E9>; a character beyond the basic
    // plane takes two units.
    for (const char16_t c : ToQString(utf8).toStdU16String()) {
        std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(c));
        hex += unit;
    }
    return hex + ">";
}

std::string Points(double value)
{
    char text[32];
    // Two decimals: 792 becomes "792.00".
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Ref(long long number, long long generation = 0)
{
    return std::to_string(number) + " " + std::to_string(generation) + " R";
}

std::string XrefEntry(std::size_t offset, long long generation)
{
    char entry[21];
    // Exactly 20 bytes, the size ReadTable steps by: offset 1234 with generation 0 is "0000001234
    // 00000 n\r\n", and the 21st byte holds snprintf's terminating NUL.
    std::snprintf(entry, sizeof entry, "%010zu %05lld n\r\n", offset, generation);
    return entry;
}

}  // namespace

std::string AddPdfOutline(std::string pdf, const std::vector<PdfBookmark>& bookmarks, double pageHeight)
{
    // The code below needs at least one bookmark, for item(0) and bookmarks.size() - 1.
    if (bookmarks.empty()) return pdf;
    // Every read through `file` (catalog, page tree, pages) comes before `pdf` is appended to,
    // since appending may move the bytes it views.
    const PdfFile file(pdf);
    const std::string& trailer = file.TrailerInner();
    // /Size is one more than the highest object number, so `size` is the first free number.
    const long long size = NumberOf(Find(trailer, R"(/Size\s+(\d+))", "/Size in the trailer")[1], "/Size");
    const ObjectRef root = RefOf(trailer, "Root");
    const std::string catalog = file.Dictionary(root);
    if (TypeOf(catalog) != "Catalog") Refuse("its root is no catalog");
    if (catalog.find("/Outlines") != std::string::npos || catalog.find("/PageMode") != std::string::npos)
        Refuse("it has an outline already");
    std::vector<ObjectRef> pages;
    // Only a flat tree is read: each kid of /Pages must be a page, so a bookmark's zero-based page
    // is an index into the kids.
    for (const ObjectRef page : Kids(file.Dictionary(RefOf(catalog, "Pages")))) {
        if (TypeOf(file.Dictionary(page)) != "Page") Refuse("its page tree is not flat");
        pages.push_back(page);
    }

    // The message counts from one: bookmark.page 4 in a three-page file reads as page 5 of its 3
    // pages.
    for (const PdfBookmark& bookmark : bookmarks)
        if (bookmark.page < 0 || static_cast<std::size_t>(bookmark.page) >= pages.size())
            Refuse("a bookmark's page " + std::to_string(bookmark.page + 1) + " is not among its " +
                   std::to_string(pages.size()) + " pages");

    // The outline's objects take the numbers after the file's last one.
    const long long outline = size;
    // With /Size 40 and three bookmarks the outline root is 40 and the items 41, 42 and 43.
    const auto item = [&](std::size_t i) { return outline + 1 + static_cast<long long>(i); };
    if (!pdf.ends_with('\n')) pdf += '\n';
    // Two sections: one entry for the catalog, rewritten under its own number and generation, and
    // one contiguous run for the outline root and its items. Each entry takes pdf.size() just
    // before its object is appended, which is that object's offset.
    std::string xref = "xref\r\n" + std::to_string(root.number) + " 1\r\n";

    xref += XrefEntry(pdf.size(), root.generation);
    // The catalog keeps all its old keys and gains /Outlines and /PageMode /UseOutlines, so a
    // viewer opens with the bookmarks shown.
    pdf += std::to_string(root.number) + " " + std::to_string(root.generation) + " obj\n<<" + catalog +
           "\n/Outlines " + Ref(outline) + "\n/PageMode /UseOutlines\n>>\nendobj\n";

    xref += std::to_string(outline) + " " + std::to_string(bookmarks.size() + 1) + "\r\n";
    xref += XrefEntry(pdf.size(), 0);
    // Every item sits at the top level, so /Count is the number of bookmarks.
    pdf += std::to_string(outline) + " 0 obj\n<<\n/Type /Outlines\n/First " + Ref(item(0)) +
           "\n/Last " + Ref(item(bookmarks.size() - 1)) + "\n/Count " + std::to_string(bookmarks.size()) +
           "\n>>\nendobj\n";
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
        const PdfBookmark& bookmark = bookmarks[i];
        const ObjectRef page = pages[static_cast<std::size_t>(bookmark.page)];
        xref += XrefEntry(pdf.size(), 0);
        pdf += std::to_string(item(i)) + " 0 obj\n<<\n/Title " + PdfTextString(bookmark.title) + "\n/Parent " +
               Ref(outline) + "\n";
        // The items form one flat, doubly linked list: the first has no /Prev, the last no /Next.
        if (i > 0) pdf += "/Prev " + Ref(item(i - 1)) + "\n";
        if (i + 1 < bookmarks.size()) pdf += "/Next " + Ref(item(i + 1)) + "\n";
        // /XYZ with null left and zoom keeps those as they are and puts the top of the view at
        // pageHeight, the page's top edge in PDF's bottom-up coordinates.
        pdf += "/Dest [" + Ref(page.number, page.generation) + " /XYZ null " + Points(pageHeight) +
               " null]\n>>\nendobj\n";
    }

    // The new trailer is the old one with the new size and a link to the old table.
    const std::string kept = std::regex_replace(trailer, std::regex(R"(/(Size|Prev)\s+\d+)"), "");
    const std::size_t newXref = pdf.size();
    // startxref names the new table and /Prev the old newest one, so a reader takes the new
    // objects from here and every other object from the older tables.
    pdf += xref + "trailer\n<<\n/Size " + std::to_string(item(bookmarks.size() - 1) + 1) + "\n/Prev " +
           std::to_string(file.XrefOffset()) + kept + "\n>>\nstartxref\n" + std::to_string(newXref) + "\n%%EOF\n";
    return pdf;
}

std::string AddPdfAuthor(std::string pdf, const std::string& author)
{
    if (author.empty()) return pdf;
    const PdfFile file(pdf);
    const std::string& trailer = file.TrailerInner();
    // A trailer without /Info refuses here.
    const ObjectRef info = RefOf(trailer, "Info");
    const std::string dictionary = file.Dictionary(info);
    if (dictionary.find("/Author") != std::string::npos) Refuse("it has an author already");

    if (!pdf.ends_with('\n')) pdf += '\n';
    // One section with one entry: the information dictionary rewritten under its own number and
    // generation.
    const std::string xref =
        "xref\r\n" + std::to_string(info.number) + " 1\r\n" + XrefEntry(pdf.size(), info.generation);
    pdf += std::to_string(info.number) + " " + std::to_string(info.generation) + " obj\n<<" + dictionary +
           "\n/Author " + PdfTextString(author) + "\n>>\nendobj\n";
    // The new trailer is the old one with a link to the old table; no object was added.
    const std::string kept = std::regex_replace(trailer, std::regex(R"(/Prev\s+\d+)"), "");
    const std::size_t newXref = pdf.size();
    pdf += xref + "trailer\n<<\n/Prev " + std::to_string(file.XrefOffset()) + kept + "\n>>\nstartxref\n" +
           std::to_string(newXref) + "\n%%EOF\n";
    return pdf;
}

std::string AddPdfLanguage(std::string pdf, const std::string& language)
{
    // A tag is letters, digits and hyphens: it stands in a literal string as it is.
    const std::optional<std::string> tag = NormalLanguageTag(language);
    // A language NormalLanguageTag does not accept refuses before the file is read.
    if (!tag) Refuse("\"" + language + "\" is no language tag");
    const PdfFile file(pdf);
    const std::string& trailer = file.TrailerInner();
    const ObjectRef root = RefOf(trailer, "Root");
    const std::string catalog = file.Dictionary(root);
    if (TypeOf(catalog) != "Catalog") Refuse("its root is no catalog");
    // The catalog is rewritten as in AddPdfOutline, gaining /Lang once; a catalog that already has
    // /Lang refuses.
    if (catalog.find("/Lang") != std::string::npos) Refuse("it has a language already");

    if (!pdf.ends_with('\n')) pdf += '\n';
    const std::string xref =
        "xref\r\n" + std::to_string(root.number) + " 1\r\n" + XrefEntry(pdf.size(), root.generation);
    pdf += std::to_string(root.number) + " " + std::to_string(root.generation) + " obj\n<<" + catalog + "\n/Lang (" +
           *tag + ")\n>>\nendobj\n";
    // No object is added, so /Size stays as the old trailer has it and only /Prev is replaced.
    const std::string kept = std::regex_replace(trailer, std::regex(R"(/Prev\s+\d+)"), "");
    const std::size_t newXref = pdf.size();
    pdf += xref + "trailer\n<<\n/Prev " + std::to_string(file.XrefOffset()) + kept + "\n>>\nstartxref\n" +
           std::to_string(newXref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace qn
