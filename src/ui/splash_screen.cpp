#include "ui/splash_screen.h"

#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/qt_picture_file.h"
#include "platform/qt_text.h"
#include "ui/object_names.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace qn {

namespace {

std::uint32_t Little32(const uchar* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
}

std::uint16_t Little16(const uchar* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// The shipped picture is an uncompressed 24-bit BMP. Qt's general reader takes it through
// a format probe and a pixel-by-pixel conversion that cost start-up more than the rest of
// the splash; this reads that one layout straight into the screen's pixel format. Any
// other file, or one whose header does not add up, is left to Qt's reader (null here).
QImage ReadPlainBmp(const std::string& path)
{
    constexpr qint64 kHeaderBytes = 14 + 40;  // file header and BITMAPINFOHEADER
    constexpr std::int64_t kMaxSide = 16384;
    std::string content;
    try {
        content = ReadWholeFile(path, read_limits::kPicture);
    } catch (const FileError&) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const uchar*>(content.data());
    const auto size = static_cast<std::int64_t>(content.size());
    if (size < kHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return {};
    const std::int64_t pixelsAt = Little32(bytes + 10);
    const std::int64_t infoBytes = Little32(bytes + 14);
    const auto width = static_cast<std::int32_t>(Little32(bytes + 18));
    const auto height = static_cast<std::int32_t>(Little32(bytes + 22));
    if (infoBytes < 40 || Little16(bytes + 26) != 1 || Little16(bytes + 28) != 24 || Little32(bytes + 30) != 0)
        return {};
    const std::int64_t rows = std::llabs(static_cast<long long>(height));
    if (width <= 0 || width > kMaxSide || rows == 0 || rows > kMaxSide) return {};
    const std::int64_t rowBytes = (std::int64_t(width) * 3 + 3) / 4 * 4;
    if (pixelsAt < 14 + infoBytes || pixelsAt > size || (size - pixelsAt) / rowBytes < rows) return {};

    QImage image(width, static_cast<int>(rows), QImage::Format_RGB32);
    if (image.isNull()) return {};
    const bool bottomUp = height > 0;
    for (int y = 0; y < rows; ++y) {
        const uchar* in = bytes + pixelsAt + rowBytes * (bottomUp ? rows - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // A pixel's blue, green and red bytes read as one little-endian word are already
        // 0x??RRGGBB; the fourth byte read is the next pixel's, so the row's last pixel,
        // whose next byte may lie past the file, is taken byte by byte.
        int x = 0;
        for (; x + 1 < width; ++x, in += 3) {
            std::uint32_t word;
            std::memcpy(&word, in, sizeof word);
            out[x] = qFromLittleEndian(word) | 0xff000000u;
        }
        out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

}  // namespace

SplashScreen::SplashScreen(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(object_names::splash_screen::kWindow);
    setFixedSize(504, 376);
    auto* picture = new QLabel(this);
    picture->setObjectName(object_names::splash_screen::kImage);
    picture->move(0, 0);
    QImage plain = ReadPlainBmp(S(picturePath));
    if (plain.isNull()) plain = ReadPictureFileOrNull(S(picturePath));
    const QPixmap pixmap = QPixmap::fromImage(std::move(plain));
    if (!pixmap.isNull()) {
        picture->setPixmap(pixmap);
        picture->resize(pixmap.size());
    }
}

bool SplashScreen::HasPicture() const
{
    const auto* picture = findChild<QLabel*>(object_names::splash_screen::kImage);
    return picture && !picture->pixmap().isNull();
}

void SplashScreen::ShowNow()
{
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    repaint();
    QApplication::processEvents();
}

}  // namespace qn
