// Plans arbitrary bytes as a manuscript of each format (the first byte picks it), with
// small limits: never a crash or a hang, a refusal only as a FileError, and a plan that
// keeps every word: its chapters follow each other over all the paragraphs, and their
// words and their headings' are the words the program counts in the same bytes.
#include "import/manuscript_plan.h"
#include "platform/file_error.h"
#include "words/documents/document_words.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/manuscript_plan_fuzzer.XXXXXX";
        if (::mkdtemp(name) == nullptr) std::abort();
        return std::string(name);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static constexpr const char* kExtensions[] = {"txt", "md", "rtf", "docx", "odt"};
    static constexpr qn::DocumentFormat kFormats[] = {qn::DocumentFormat::kTxt, qn::DocumentFormat::kTxt,
                                                      qn::DocumentFormat::kRtf, qn::DocumentFormat::kDocx,
                                                      qn::DocumentFormat::kOdt};
    const std::size_t kind = data[0] % 5;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string path = Folder() + "/manuscript." + kExtensions[kind];
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    qn::ManuscriptPlanOptions options;
    options.limits.maxFileBytes = 1 << 20;
    options.limits.maxXmlBytes = 1 << 20;
    options.limits.maxXmlItemBytes = 4096;
    options.limits.maxDepth = 64;
    options.limits.maxTextBytes = 1 << 20;
    if (data[0] & 0x80) options.rule = qn::ChapterRule::kLines;
    qn::ManuscriptPlan plan;
    try {
        plan = qn::PlanManuscript({path}, options);
    } catch (const qn::FileError&) {
        return 0;
    }
    std::size_t next = 0;
    std::int64_t words = 0;
    for (const qn::PlannedChapter& chapter : plan.chapters) {
        if (chapter.begin != next || chapter.end < chapter.begin) std::abort();
        next = chapter.end;
        words += chapter.words + chapter.headingWords;
    }
    if (plan.chapters.empty() || next != plan.sources.front().paragraphs || words != plan.words) std::abort();
    const qn::WordCount count = qn::CountDocumentWords(kFormats[kind], bytes, options.limits);
    if (count.known() && *count.words != plan.words) std::abort();
    return 0;
}
