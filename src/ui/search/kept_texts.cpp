/*
 * Fills the text cache from the given documents, turning each reading step into a progress step
 * and a check for the person's cancel.
 */
#include "ui/search/kept_texts.h"

#include "words/document_text_cache.h"

#include <QCoreApplication>

namespace qn {

bool ReadKeptTexts(DocumentTextCache& cache, const std::vector<std::string>& paths, ProgressRunner::Progress& progress,
                   std::atomic<bool>& cancelled)
{
    return cache.Read(paths, [&](std::size_t done, std::size_t total) {
        progress.Step(QCoreApplication::translate("qn::KeptTexts", "Reading the chapters' documents"), done, total);
        try {
            progress.CancellationPoint();
        } catch (const JobCancelled&) {
            // The exception becomes false inside the callback, and the flag records that a cancel
            // stopped the reading.
            cancelled = true;
            return false;
        }
        return true;
    });
}

}  // namespace qn
