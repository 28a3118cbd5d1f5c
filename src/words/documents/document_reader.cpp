#include "words/documents/document_reader.h"

#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "words/documents/rtf_words.h"
#include "words/documents/named_styles.h"
#include "words/documents/xml_body_words.h"
#include "words/documents/zip_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qn {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The most of a styles part read: a word processor's is a few hundred kilobytes at most.
constexpr std::uint64_t kMaxStylesBytes = 16ull << 20;

using Consumer = std::function<bool(std::string_view)>;
// Hands a document's bytes to a consumer in chunks until it returns false; returns the
// reason of a failure to read, or an empty string.
using Source = std::function<std::string(const Consumer&)>;

std::string FileTooLarge(const DocumentLimits& limits)
{
    return FillText(CoreText("qn::Documents", "the document is larger than %1"), {SizeText(limits.maxFileBytes)});
}

// Plain text as UTF-8, a leading byte order mark passed over even when it arrives in
// pieces. Each line is a paragraph to the sink (ReadDocumentText joins the lines of
// wrapped paragraphs): a line ends at LF, CR LF or CR, and the text after the last line
// end is a line too. A sink that wants no formatting gets the text
// unsplit, line ends and all, which separate words as well.
class TxtReader {
public:
    explicit TxtReader(DocumentSink& sink) : sink_(sink), lines_(sink.wantsFormatting()) {}

    void Add(std::string_view bytes) {
        if (bomChecked_ < kUtf8Bom.size()) {
            while (!bytes.empty() && bomChecked_ < kUtf8Bom.size() && bytes.front() == kUtf8Bom[bomChecked_]) {
                bytes.remove_prefix(1);
                ++bomChecked_;
            }
            if (bomChecked_ < kUtf8Bom.size() && !bytes.empty()) {
                // Not a BOM after all: the bytes taken for one are text.
                Emit(kUtf8Bom.substr(0, bomChecked_));
                bomChecked_ = kUtf8Bom.size();
            }
        }
        Emit(bytes);
    }
    void Finish() {
        if (bomChecked_ < kUtf8Bom.size()) {
            Emit(kUtf8Bom.substr(0, bomChecked_));
        }
        if (lines_) {
            sink_.EndParagraph(0);
        }
    }

private:
    void Emit(std::string_view bytes) {
        if (!lines_) {
            sink_.Text(bytes);
            return;
        }
        // Where the next LF and CR are, each looked for again only once passed, so that a
        // text of one kind of line end is not searched for the other at every line.
        std::size_t passed = 0;  // bytes taken off the front so far
        std::size_t lf = 0, cr = 0;
        bool lfKnown = false, crKnown = false;
        const auto next = [&](char end, std::size_t& at, bool& known) {
            if (!known || at < passed) {
                const void* found = std::memchr(bytes.data(), end, bytes.size());
                at = found ? passed + static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
                           : std::string_view::npos;
                known = true;
            }
            return at == std::string_view::npos ? at : at - passed;
        };
        while (!bytes.empty()) {
            if (afterCr_ && bytes.front() == '\n') {
                bytes.remove_prefix(1);  // the LF of a CR LF
                ++passed;
            }
            afterCr_ = false;
            const auto end = std::min(next('\n', lf, lfKnown), next('\r', cr, crKnown));
            if (end == std::string_view::npos) {
                sink_.Text(bytes);
                return;
            }
            if (end > 0) {
                sink_.Text(bytes.substr(0, end));
            }
            sink_.EndParagraph(0);
            afterCr_ = bytes[end] == '\r';
            bytes.remove_prefix(end + 1);
            passed += end + 1;
        }
    }

    DocumentSink& sink_;
    bool lines_;
    bool afterCr_ = false;    // the last line ended with CR, whose LF may come next
    std::size_t bomChecked_ = 0;  // bytes of a BOM seen; 3 once decided
};

std::string ReadTxt(const Source& read, DocumentSink& sink)
{
    TxtReader text(sink);
    const std::string failure = read([&](std::string_view chunk) {
        text.Add(chunk);
        return sink.failure().empty();
    });
    if (!failure.empty()) return failure;
    text.Finish();
    return sink.failure();
}

std::string ReadRtf(const Source& read, const DocumentLimits& limits, DocumentSink& sink)
{
    RtfReader rtf(limits.maxDepth, sink);
    const std::string failure =
        read([&](std::string_view chunk) { return rtf.Add(chunk) && sink.failure().empty(); });
    if (!failure.empty()) return failure;
    if (!sink.failure().empty()) return sink.failure();
    if (!rtf.Finish()) return rtf.failure();
    return sink.failure();
}

// Reads a docx's or odt's named styles into `styles`; false when there are none to use. A
// styles part that is missing, damaged or beyond the limits leaves the body read without
// them: the text is all there, only emphasis that a style gives is lost.
bool ReadStyles(ZipDocument& zip, bool docx, const DocumentLimits& limits, NamedStyles& styles)
{
    const std::uint64_t maxBytes = std::min(limits.maxXmlBytes, kMaxStylesBytes);
    const std::string failure = zip.ReadEntry(docx ? "word/styles.xml" : "styles.xml", maxBytes, "",
                                              [&](std::string_view chunk) { return styles.Add(chunk); });
    return failure.empty() && styles.Finish() && !styles.empty();
}

// Reads one XML part of a zip through `xml`; the reason it failed, or an empty string.
std::string ReadXmlPart(ZipDocument& zip, const std::string& name, XmlBodyReader& xml, const DocumentLimits& limits,
                        const DocumentSink& sink)
{
    const std::string failure =
        zip.ReadEntry(name, limits.maxXmlBytes,
                      FillText(CoreText("qn::Documents", "the document's text is larger than %1"),
                               {SizeText(limits.maxXmlBytes)}),
                      [&](std::string_view chunk) { return xml.Add(chunk) && sink.failure().empty(); });
    if (!xml.failure().empty()) return xml.failure();
    if (!sink.failure().empty()) return sink.failure();
    if (!failure.empty()) return failure;
    if (!xml.Finish()) return xml.failure();
    return sink.failure();
}

std::string ReadZipBody(ZipDocument zip, DocumentFormat format, const DocumentLimits& limits, DocumentSink& sink)
{
    const bool docx = format == DocumentFormat::kDocx;
    const XmlBodyFormat xmlFormat = docx ? XmlBodyFormat::kDocx : XmlBodyFormat::kOdt;
    const std::string itemTooLarge =
        FillText(CoreText("qn::Documents", "an XML item is larger than %1"), {SizeText(limits.maxXmlItemBytes)});
    // The named styles give emphasis, so only a sink that wants it has them read.
    NamedStyles styles(xmlFormat, limits.maxDepth, limits.maxXmlItemBytes);
    const bool useStyles = sink.wantsFormatting() && ReadStyles(zip, docx, limits, styles);
    // A docx keeps its notes in parts of their own, read first so that each is read where
    // the body cites it.
    DocxNotes notes(sink.wantsFormatting(), limits.maxTextBytes,
                    FillText(CoreText("qn::Documents", "the document's text is larger than %1"),
                             {SizeText(limits.maxTextBytes)}));
    if (docx && zip.failure().empty()) {
        for (const char* part : {"word/footnotes.xml", "word/endnotes.xml"}) {
            if (!zip.HasEntry(part)) continue;
            XmlBodyReader reader(XmlBodyFormat::kDocx, notes, limits.maxDepth, limits.maxXmlItemBytes, itemTooLarge);
            reader.ReadNotesInto(notes);
            if (useStyles) reader.UseStyles(&styles);
            if (std::string failure = ReadXmlPart(zip, part, reader, limits, notes); !failure.empty()) return failure;
        }
    }
    XmlBodyReader xml(xmlFormat, sink, limits.maxDepth, limits.maxXmlItemBytes, itemTooLarge);
    if (docx) xml.CiteNotesFrom(notes);
    if (useStyles) xml.UseStyles(&styles);
    return ReadXmlPart(zip, docx ? "word/document.xml" : "content.xml", xml, limits, sink);
}

std::string ReadFrom(DocumentFormat format, const Source& read, const std::function<ZipDocument()>& openZip,
                     const DocumentLimits& limits, DocumentSink& sink)
{
    std::string failure;
    switch (format) {
        case DocumentFormat::kTxt: failure = ReadTxt(read, sink); break;
        case DocumentFormat::kRtf: failure = ReadRtf(read, limits, sink); break;
        case DocumentFormat::kDocx:
        case DocumentFormat::kOdt: failure = ReadZipBody(openZip(), format, limits, sink); break;
        default: failure = CoreText("qn::Documents", "unknown document format"); break;
    }
    if (failure.empty()) {
        sink.Finish();
        failure = sink.failure();
    }
    return failure;
}

// Why reading the document failed: a file error's reason without the action and path
// before it, as the caller names the document itself.
std::string ReasonOf(const FileError& error)
{
    return error.reason().empty() ? std::string(error.what()) : error.reason();
}

}  // namespace

std::string ReadDocument(DocumentFormat format, std::string_view bytes, const DocumentLimits& limits,
                         DocumentSink& sink)
{
    if (bytes.size() > limits.maxFileBytes) {
        return FileTooLarge(limits);
    }
    const auto readAll = [bytes](const Consumer& consume) {
        consume(bytes);
        return std::string();
    };
    try {
        return ReadFrom(format, readAll, [bytes] { return ZipDocument::FromBytes(bytes); }, limits, sink);
    } catch (const std::exception& error) {
        // Out of memory, or no thread to inflate on.
        return error.what();
    }
}

std::string ReadDocumentFile(const std::string& path, const DocumentLimits& limits, DocumentSink& sink)
{
    const auto format = DocumentFormatOfName(path);
    if (!format) {
        return CoreText("qn::Documents", "not a txt, rtf, docx or odt document");
    }
    return ReadDocumentFile(path, *format, limits, sink);
}

std::string ReadDocumentFile(const std::string& path, DocumentFormat format, const DocumentLimits& limits,
                             DocumentSink& sink)
{
    try {
        const UniqueFd fd = OpenRegularFile(path, "Cannot read");
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0) {
            return std::strerror(errno);
        }
        if (static_cast<std::uint64_t>(info.st_size) > limits.maxFileBytes) {
            return FileTooLarge(limits);
        }
        // Streams the file in chunks, never more than the limit even if it grows meanwhile.
        const auto readFile = [&](const Consumer& consume) -> std::string {
            std::vector<char> chunk(kChunkBytes);
            std::uint64_t total = 0;
            for (;;) {
                const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
                if (got < 0) {
                    if (errno == EINTR) continue;
                    return std::strerror(errno);
                }
                if (got == 0) return {};
                total += static_cast<std::uint64_t>(got);
                if (total > limits.maxFileBytes) return FileTooLarge(limits);
                if (!consume(std::string_view(chunk.data(), static_cast<std::size_t>(got)))) return {};
            }
        };
        return ReadFrom(format, readFile, [&fd] { return ZipDocument::FromFile(fd.get()); }, limits, sink);
    } catch (const FileError& error) {
        return ReasonOf(error);
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace qn
