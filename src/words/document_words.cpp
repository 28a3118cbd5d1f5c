#include "words/document_words.h"

#include "platform/files.h"
#include "words/word_rule.h"

#include <algorithm>
#include <cctype>

// A first reader: plain text only. The other formats follow.
namespace qn {

std::optional<DocumentFormat> DocumentFormatOfName(std::string_view fileName) {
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

WordCount CountDocumentWords(DocumentFormat format, std::string_view bytes, const DocumentLimits&) {
    if (format != DocumentFormat::kTxt) {
        return WordCount::Unknown("this format cannot be counted yet");
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    return WordCount::Known(CountWords(bytes));
}

WordCount CountDocumentFileWords(const std::string& path, const DocumentLimits& limits) {
    const auto format = DocumentFormatOfName(path);
    if (!format) {
        return WordCount::Unknown("not a txt, rtf, docx or odt document");
    }
    try {
        return CountDocumentWords(*format, ReadWholeFile(path), limits);
    } catch (const std::exception& error) {
        return WordCount::Unknown(error.what());
    }
}

}  // namespace qn
