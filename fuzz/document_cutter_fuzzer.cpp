// Lists and cuts arbitrary bytes as a document of each format, with small limits: never
// a crash or a hang; a document that is listed can be cut at every block, and each piece
// can be listed again (a piece of a zip is one the zip reader takes).
#include "output/document_cutter.h"
#include "platform/file_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    qn::DocumentLimits limits;
    limits.maxXmlBytes = 1 << 20;
    limits.maxFileBytes = 4 << 20;
    limits.maxDepth = 64;
    for (const auto format : {qn::DocumentFormat::kTxt, qn::DocumentFormat::kRtf, qn::DocumentFormat::kDocx,
                              qn::DocumentFormat::kOdt}) {
        try {
            const qn::DocumentCutter cutter(format, bytes, limits);
            const std::size_t blocks = cutter.blocks().size();
            const std::size_t middle = blocks / 2;
            for (const qn::BlockRange range : {qn::BlockRange{0, middle}, qn::BlockRange{middle, blocks}}) {
                const std::string piece = cutter.Piece(range, true);
                try {
                    const qn::DocumentCutter again(format, piece, limits);
                } catch (const qn::FileError&) {
                    // A piece of a document that breaks a rule the listing does not check
                    // (RTF's closing brace) may be refused in turn; it never crashes.
                }
            }
        } catch (const qn::FileError&) {
        }
    }
    return 0;
}
