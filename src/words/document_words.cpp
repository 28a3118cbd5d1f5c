/*
 * Counts the words of a txt, rtf, docx or odt document, held in memory or read from a file, and
 * returns either a count or the reason it could not be counted. Each entry point wraps its input
 * in a read function that hands chunks to a consumer and returns a failure text, so the same
 * per-format counters serve both sources. A docx or odt is instead opened as a zip, from the bytes
 * or the file descriptor. Size is checked against limits.maxFileBytes before reading and, for a
 * file, again while streaming; exceptions become an unknown count carrying their message.
 */
#include "words/document_words.h"

#include "platform/file_error.h"
#include "platform/files.h"
#include "words/rtf_words.h"
#include "words/word_rule.h"
#include "words/xml_body_words.h"
#include "words/zip_document.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qn {

namespace {

// The size of the one buffer each read() of a file fills.
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Used both before reading and when a file grows past the limit while it is read.
std::string FileTooLarge(const DocumentLimits& limits)
{
    return "the document is larger than " + SizeText(limits.maxFileBytes);
}

// Plain text as UTF-8, a leading byte order mark passed over even when it arrives in
// pieces.
class TextWords {
public:
    void Add(std::string_view bytes) {
        // BOM bytes are matched one at a time across calls: chunks "\xEF" then "\xBB\xBFabc" take
        // bomChecked_ to 1, then 3, and only "abc" is counted; chunks "\xEF" then "x" count "\xEF"
        // and then "x".
        if (bomChecked_ < kUtf8Bom.size()) {
            while (!bytes.empty() && bomChecked_ < kUtf8Bom.size() && bytes.front() == kUtf8Bom[bomChecked_]) {
                bytes.remove_prefix(1);
                ++bomChecked_;
            }
            // Only a byte that differs decides there is no BOM; a chunk used up by matching leaves
            // the question open for the next chunk.
            if (bomChecked_ < kUtf8Bom.size() && !bytes.empty()) {
                // Not a BOM after all: the bytes taken for one are text.
                counter_.AddUtf8(kUtf8Bom.substr(0, bomChecked_));
                bomChecked_ = kUtf8Bom.size();
            }
        }
        counter_.AddUtf8(bytes);
    }
    std::int64_t Finish() {
        // Input that ends partway through a BOM, such as "\xEF\xBB" alone, has those bytes counted
        // as text.
        if (bomChecked_ < kUtf8Bom.size()) {
            counter_.AddUtf8(kUtf8Bom.substr(0, bomChecked_));
        }
        counter_.FinishUtf8();
        return counter_.words();
    }

private:
    std::size_t bomChecked_ = 0;  // bytes of a BOM seen; 3 once decided
    WordCounter counter_;
};

// `read` calls the consumer for each chunk and returns a failure text, empty on success; this
// consumer always asks for more.
WordCount CountText(const std::function<std::string(const std::function<bool(std::string_view)>&)>& read)
{
    TextWords text;
    const std::string failure = read([&](std::string_view chunk) {
        text.Add(chunk);
        return true;
    });
    // A failed read discards the partial count.
    if (!failure.empty()) return WordCount::Unknown(failure);
    return WordCount::Known(text.Finish());
}

WordCount CountRtf(const std::function<std::string(const std::function<bool(std::string_view)>&)>& read,
                   const DocumentLimits& limits)
{
    RtfWords rtf(limits.maxDepth);
    // The parser's result becomes the consumer's answer, so a false stops reading without a read
    // failure; Finish then reports why.
    const std::string failure = read([&](std::string_view chunk) { return rtf.Add(chunk); });
    if (!failure.empty()) return WordCount::Unknown(failure);
    if (!rtf.Finish()) return WordCount::Unknown(rtf.failure());
    return WordCount::Known(rtf.words());
}

WordCount CountZipBody(ZipDocument zip, DocumentFormat format, const DocumentLimits& limits)
{
    const bool docx = format == DocumentFormat::kDocx;
    XmlBodyWords xml(docx ? XmlBodyFormat::kDocx : XmlBodyFormat::kOdt, limits.maxDepth, limits.maxXmlItemBytes,
                     "an XML item is larger than " + SizeText(limits.maxXmlItemBytes));
    const std::string failure =
        zip.ReadEntry(docx ? "word/document.xml" : "content.xml", limits.maxXmlBytes,
                      "the document's text is larger than " + SizeText(limits.maxXmlBytes),
                      [&](std::string_view chunk) { return xml.Add(chunk); });
    // The parser's own failure is reported ahead of the entry read's.
    if (!xml.failure().empty()) return WordCount::Unknown(xml.failure());
    if (!failure.empty()) return WordCount::Unknown(failure);
    if (!xml.Finish()) return WordCount::Unknown(xml.failure());
    return WordCount::Known(xml.words());
}

// The system's reason in a FileError's text, without the action and path before it.
std::string ReasonOf(const FileError& error, const std::string& path)
{
    const std::string text = error.what();
    const std::string prefix = "\"" + path + "\": ";
    // For path a.txt and the text `Cannot read "a.txt": Permission denied`, the result is
    // "Permission denied"; a text without the quoted path is kept whole.
    const auto at = text.find(prefix);
    return at == std::string::npos ? text : text.substr(at + prefix.size());
}

}  // namespace

std::optional<DocumentFormat> DocumentFormatOfName(std::string_view fileName)
{
    // The last dot decides: "notes.v2.DOCX" gives "DOCX", lowered to "docx"; "dir.d/file" gives
    // "d/file", and a trailing dot gives an empty extension, both no format.
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    std::string extension(fileName.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "txt") return DocumentFormat::kTxt;
    if (extension == "rtf") return DocumentFormat::kRtf;
    if (extension == "docx") return DocumentFormat::kDocx;
    if (extension == "odt") return DocumentFormat::kOdt;
    return std::nullopt;
}

WordCount CountDocumentWords(DocumentFormat format, std::string_view bytes, const DocumentLimits& limits)
{
    if (bytes.size() > limits.maxFileBytes) {
        return WordCount::Unknown(FileTooLarge(limits));
    }
    // Hands over the whole buffer in one call, ignores the consumer's answer and never fails.
    const auto readAll = [bytes](const std::function<bool(std::string_view)>& consume) {
        consume(bytes);
        return std::string();
    };
    try {
        switch (format) {
            case DocumentFormat::kTxt: return CountText(readAll);
            case DocumentFormat::kRtf: return CountRtf(readAll, limits);
            case DocumentFormat::kDocx:
            case DocumentFormat::kOdt: return CountZipBody(ZipDocument::FromBytes(bytes), format, limits);
        }
    } catch (const std::exception& error) {
        // Out of memory, or no thread to inflate on.
        return WordCount::Unknown(error.what());
    }
    // Reached only for a value outside the four formats, as the switch has no default.
    return WordCount::Unknown("unknown document format");
}

WordCount CountDocumentFileWords(const std::string& path, const DocumentLimits& limits)
{
    const auto format = DocumentFormatOfName(path);
    if (!format) {
        return WordCount::Unknown("not a txt, rtf, docx or odt document");
    }
    try {
        // Throws FileError on failure, which the catch below reduces to its reason.
        const UniqueFd fd = OpenRegularFile(path, "Cannot read");
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0) {
            return WordCount::Unknown(std::strerror(errno));
        }
        // A file already over the limit is refused before any byte is read.
        if (static_cast<std::uint64_t>(info.st_size) > limits.maxFileBytes) {
            return WordCount::Unknown(FileTooLarge(limits));
        }
        // Streams the file in chunks, never more than the limit even if it grows meanwhile.
        const auto readFile = [&](const std::function<bool(std::string_view)>& consume) -> std::string {
            std::vector<char> chunk(kChunkBytes);
            std::uint64_t total = 0;
            for (;;) {
                // EINTR retries the read; 0 bytes is the end; the running total stops a file that
                // grows past the limit; a consumer answering false ends reading with no failure.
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
        switch (*format) {
            case DocumentFormat::kTxt: return CountText(readFile);
            case DocumentFormat::kRtf: return CountRtf(readFile, limits);
            case DocumentFormat::kDocx:
            // The zip reader reads the descriptor itself; readFile is not used for these formats.
            case DocumentFormat::kOdt: return CountZipBody(ZipDocument::FromFile(fd.get()), *format, limits);
        }
        return WordCount::Unknown("unknown document format");
    } catch (const FileError& error) {
        return WordCount::Unknown(ReasonOf(error, path));
    } catch (const std::exception& error) {
        return WordCount::Unknown(error.what());
    }
}

}  // namespace qn
