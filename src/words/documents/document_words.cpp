/*
 * Maps a file name's extension to a DocumentFormat, and counts a document's words by handing its
 * bytes, or its file, to the shared reader with a word sink. An empty failure string from the
 * reader means the count is known; any other string becomes the reason for an unknown count.
 */
#include "words/documents/document_words.h"

#include "words/documents/document_reader.h"
#include "words/documents/overlapped_word_sink.h"

#include <algorithm>
#include <cctype>

namespace qn {

std::optional<DocumentFormat> DocumentFormatOfName(std::string_view fileName)
{
    // The last dot decides, so "notes.old.RTF" is rtf; a name with no dot, or ending in one, has
    // no format.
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
    WordSink words;
    const std::string failure = ReadDocument(format, bytes, limits, words);
    return failure.empty() ? WordCount::Known(words.words()) : WordCount::Unknown(failure);
}

WordCount CountDocumentFileWords(const std::string& path, const DocumentLimits& limits)
{
    // A long document is counted beside its reading, on a thread of its own.
    OverlappedWordSink words;
    const std::string failure = ReadDocumentFile(path, limits, words);
    return failure.empty() ? WordCount::Known(words.words()) : WordCount::Unknown(failure);
}

}  // namespace qn
