#include "platform/qt_plain_png.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace qn {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::size_t kChunkFrame = 12;       // length, type and CRC around a chunk's body
constexpr std::uint32_t kLargestSide = 4096;   // larger pictures go to Qt's reader and its limits
constexpr std::size_t kDeflateMostRatio = 1032; // deflate gives at most this many bytes for one

std::uint32_t BigEndian(const unsigned char* at)
{
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

// The picture as its header gives it.
struct Header {
    std::uint32_t width = 0, height = 0;
    std::size_t bytesPerPixel = 0;  // 3 for RGB, 4 for RGB with alpha
};

// The header of the kinds read here: 8 bits a channel, RGB with or without alpha,
// deflate, the standard filters, not interlaced.
bool IsPlainHeader(const unsigned char* body, Header& header)
{
    header.width = BigEndian(body);
    header.height = BigEndian(body + 4);
    header.bytesPerPixel = body[9] == 2 ? 3 : body[9] == 6 ? 4 : 0;
    return header.width != 0 && header.height != 0 && header.width <= kLargestSide && header.height <= kLargestSide &&
           body[8] == 8 && header.bytesPerPixel != 0 && body[10] == 0 && body[11] == 0 && body[12] == 0;
}

// The image data of a well-formed file of the plain kinds: its IDAT chunks joined, each
// chunk's CRC checked; empty for any other file. Besides the header, the data and the
// end only a background colour, which Qt does not use, may come: any other chunk could
// change what Qt shows (gamma, colour space, transparency, resolution, offset), so its
// file is left to Qt.
std::string PlainImageData(std::string_view bytes, Header& header)
{
    if (bytes.substr(0, kSignature.size()) != kSignature) return {};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::string compressed;
    bool headerRead = false;
    for (std::size_t at = kSignature.size();;) {
        if (bytes.size() - at < kChunkFrame) return {};
        const std::uint32_t length = BigEndian(data + at);
        if (length > bytes.size() - at - kChunkFrame) return {};
        const unsigned char* type = data + at + 4;
        const unsigned char* body = type + 4;
        if (crc32(crc32(0L, Z_NULL, 0), type, length + 4) != BigEndian(body + length)) return {};
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (!headerRead) {
            if (name != "IHDR" || length != 13 || !IsPlainHeader(body, header)) return {};
            headerRead = true;
        } else if (name == "IDAT") {
            compressed.append(reinterpret_cast<const char*>(body), length);
        } else if (name == "IEND") {
            return compressed;
        } else if (name != "bKGD") {
            return {};
        }
        at += kChunkFrame + length;
    }
}

int Paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes the row's filter against the row above it (none above the first: zeros).
bool Unfilter(unsigned filter, unsigned char* row, const unsigned char* above, std::size_t size, std::size_t pixel)
{
    const auto left = [&](std::size_t i) { return i >= pixel ? row[i - pixel] : 0; };
    const auto up = [&](std::size_t i) { return above != nullptr ? above[i] : 0; };
    const auto upLeft = [&](std::size_t i) {
        return above != nullptr && i >= pixel ? above[i - pixel] : 0;
    };
    const auto add = [&](std::size_t i, int value) { row[i] = static_cast<unsigned char>(row[i] + value); };
    switch (filter) {
    case 0: return true;
    case 1:
        for (std::size_t i = pixel; i < size; ++i) add(i, row[i - pixel]);
        return true;
    case 2:
        if (above != nullptr)
            for (std::size_t i = 0; i < size; ++i) add(i, above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < size; ++i) add(i, (left(i) + up(i)) / 2);
        return true;
    case 4:
        for (std::size_t i = 0; i < size; ++i) add(i, Paeth(left(i), up(i), upLeft(i)));
        return true;
    default: return false;
    }
}

// Ends the stream however the decoding ends.
struct Inflater {
    Inflater() = default;
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater()
    {
        if (ready) inflateEnd(&stream);
    }

    z_stream stream {};
    bool ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK;
};

}  // namespace

std::optional<QImage> DecodePlainPng(std::string_view bytes)
{
    Header header;
    const std::string compressed = PlainImageData(bytes, header);
    // The zlib header: deflate, a window zlib can take, its check, no preset dictionary.
    if (compressed.size() < 2) return std::nullopt;
    const auto method = static_cast<unsigned char>(compressed[0]);
    const auto flags = static_cast<unsigned char>(compressed[1]);
    if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method * 256 + flags) % 31 != 0 || (flags & 0x20) != 0)
        return std::nullopt;

    // Inflated raw, without zlib's Adler-32 at the end: the chunks' CRCs have vouched for
    // every byte already, and the sum would cost as much again as the inflating. In one
    // go: inflated a row at a time, small rows would miss zlib's fast loop.
    const bool alpha = header.bytesPerPixel == 4;
    const std::size_t rowSize = std::size_t {header.width} * header.bytesPerPixel;
    const std::size_t rawSize = (rowSize + 1) * header.height;
    // Rows that these bytes could not hold are not made room for.
    if (rawSize / kDeflateMostRatio > compressed.size()) return std::nullopt;
    const auto raw = std::make_unique_for_overwrite<unsigned char[]>(rawSize + 1);
    Inflater inflater;
    if (!inflater.ready) return std::nullopt;
    z_stream& stream = inflater.stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + 2));
    stream.avail_in = static_cast<uInt>(compressed.size() - 2);
    stream.next_out = raw.get();
    // One byte more than the rows: data beyond them is left to Qt's reader to judge.
    stream.avail_out = static_cast<uInt>(rawSize + 1);
    if (inflate(&stream, Z_FINISH) != Z_STREAM_END || stream.total_out != rawSize) return std::nullopt;

    // Each row is a filter byte and the row's pixels.
    QImage image(static_cast<int>(header.width), static_cast<int>(header.height),
                 alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull()) return std::nullopt;
    for (int y = 0; y < image.height(); ++y) {
        const unsigned char* stored = raw.get() + static_cast<std::size_t>(y) * (rowSize + 1);
        unsigned char* row = image.scanLine(y);
        std::memcpy(row, stored + 1, rowSize);
        if (!Unfilter(stored[0], row, y > 0 ? image.constScanLine(y - 1) : nullptr, rowSize, header.bytesPerPixel))
            return std::nullopt;
    }
    // The formats Qt's reader gives these kinds.
    return image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace qn
