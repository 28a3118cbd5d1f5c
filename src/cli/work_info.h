#pragma once

#include <string>

namespace qn {

struct StoredWork;

// What `quillnest-cli info` prints about a work file: its header, the counts and every
// record, as readable text or as one JSON object whose keys are the records' field names.
std::string WorkInfoText(const StoredWork& work);
std::string WorkInfoJson(const StoredWork& work);

}  // namespace qn
