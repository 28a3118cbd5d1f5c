// Feeds arbitrary bytes to the work file reader. Whatever it accepts must write back and
// read again to the same bytes: the reader and the writer agree on every field.
#include "model/work_engine.h"
#include "model/work_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Rewritten(qn::StoredWork&& stored)
{
    qn::_engine work;
    qn::HandOver(std::move(stored), work);
    return qn::EncodeWorkFile(work);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qn::StoredWork stored;
    try {
        stored = qn::DecodeWorkFile(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const qn::WorkFileError&) {
        return 0;  // refused, as damaged input should be
    }
    if (stored.version == 0) return 0;
    if (stored.chapters.count() > 255 || stored.scenes.count() > 255) std::abort();

    const std::string once = Rewritten(std::move(stored));
    qn::StoredWork again = qn::DecodeWorkFile(once);  // must not throw: we wrote it
    if (again.version != qn::kWorkFileVersion) std::abort();
    if (Rewritten(std::move(again)) != once) std::abort();
    return 0;
}
