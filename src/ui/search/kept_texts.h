#pragma once

#include "ui/common/progress_runner.h"

#include <atomic>
#include <string>
#include <vector>

namespace qn {

class DocumentTextCache;

// Reads the documents `paths` into `cache` (only those that changed since it kept them)
// on a job's worker, telling `progress` of each and stopping at its Cancel. False when the
// person cancelled: `cancelled` is then set.
bool ReadKeptTexts(DocumentTextCache& cache, const std::vector<std::string>& paths, ProgressRunner::Progress& progress,
                   std::atomic<bool>& cancelled);

}  // namespace qn
