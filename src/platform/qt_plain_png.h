#pragma once

#include <QImage>
#include <optional>
#include <string_view>

namespace qn {

// Decodes a PNG of the plain kinds the program ships (8-bit RGB or RGBA, not interlaced,
// nothing but its header, image data, end and a background colour) straight through
// zlib, without libpng's work per row and pixel: the same image as Qt's reader gives,
// Format_RGB32 or Format_ARGB32. Any other file, a damaged one included, gives nothing,
// and is left to Qt's reader.
std::optional<QImage> DecodePlainPng(std::string_view bytes);

}  // namespace qn
