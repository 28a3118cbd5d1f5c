/*
 * Turns a gathered Manuscript into the bytes of one format's file by handing it to that format's
 * writer, and gives the EPUB a modification time when none is supplied.
 */
#include "output/manuscript_files.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace qn {

std::string ManuscriptBytes(const Manuscript& manuscript, ManuscriptFormat format, const ManuscriptFileNeeds& needs)
{
    switch (format) {
    case ManuscriptFormat::kMarkdown: return ManuscriptMarkdown(manuscript);
    case ManuscriptFormat::kOdt: return ManuscriptOdt(manuscript);
    case ManuscriptFormat::kDocx: return ManuscriptDocx(manuscript);
    case ManuscriptFormat::kEpub:
        // Empty needs get a fresh identifier and the current time on each call, so only supplying
        // both makes two EPUBs of one manuscript identical.
        return ManuscriptEpub(manuscript, needs.epubIdentifier.empty() ? NewEpubIdentifier() : needs.epubIdentifier,
                              needs.epubModified.empty() ? EpubTimeNow() : needs.epubModified);
    case ManuscriptFormat::kPdf:
        if (!needs.pdf) throw std::logic_error("a PDF was asked for with nothing to draw it");
        return needs.pdf(manuscript);
    }
    // This line is reached only by a value outside the enumerators.
    throw std::logic_error("an unknown manuscript format");
}

std::string EpubTimeNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc {};
    // The time is taken in UTC, matching the trailing "Z"; the 20-character result fits the
    // buffer.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace qn
