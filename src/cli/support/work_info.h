#pragma once

#include "words/documents/document_words.h"

#include <string>
#include <vector>

namespace qn {

struct StoredWork;

// What `quillnest-cli info` prints about a work file: its header, the counts and every
// record, as readable text or as one JSON object whose keys are the records' field names.
// The JSON gives each chapter the words of its latest snapshot (`chapterWords`, in the
// chapters' order; null when unknown) and the work their total (null when any is unknown).
std::string WorkInfoText(const StoredWork& work);
std::string WorkInfoJson(const StoredWork& work, const std::vector<WordCount>& chapterWords);

}  // namespace qn
