#pragma once

#include "words/documents/document_sink.h"
#include "words/documents/document_words.h"

#include <string>
#include <string_view>

namespace qn {

// Reads a document held in `bytes` through `sink`, each format as CountDocumentWords
// describes, within the same limits. Returns why the document could not be read (the
// sink's own failure included), or an empty string; never throws. The sink is finished
// only when the reading succeeded.
std::string ReadDocument(DocumentFormat format, std::string_view bytes, const DocumentLimits& limits,
                         DocumentSink& sink);

// Reads the document file at `path` in the format its extension names through `sink`, as
// CountDocumentFileWords reads it. Returns why it could not be read, or an empty string.
std::string ReadDocumentFile(const std::string& path, const DocumentLimits& limits, DocumentSink& sink);
// The same for a file read as `format` whatever its name (a Markdown file as txt).
std::string ReadDocumentFile(const std::string& path, DocumentFormat format, const DocumentLimits& limits,
                             DocumentSink& sink);

}  // namespace qn
