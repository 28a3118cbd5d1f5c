/*
 * Tests SplashScreen and SplashPicturePath under QtTest. A hand-built BMP writer makes pictures of
 * a chosen size, depth, header length and compression, plain or damaged. The data-driven test
 * requires the splash to show exactly what QImage reads from the same file, and to report a
 * picture only when QImage gets one. Whatever the picture, the window keeps the same 504 x 376
 * size, even when the picture is missing or unreadable. Another test fixes which of splash.bmp and
 * splash.png SplashPicturePath picks.
 */
#include "ui/common/object_names.h"
#include "ui/main/splash_screen.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

namespace qn {

using namespace object_names;

namespace {

// Appends the low count bytes of value, least significant first, as BMP headers store numbers. For
// example, 24 with count 2 appends 0x18 then 0x00.
void PutLittle(QByteArray& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) bytes.append(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A BMP file of `width` x |`height`| pixels (top-down when `height` is negative), each
// pixel's blue, green and red from its position, rows padded to four bytes.
QByteArray Bmp(int width, int height, int bitsPerPixel = 24, int infoBytes = 40, int compression = 0)
{
    const int rows = height < 0 ? -height : height;
    // Row size is rounded up to a multiple of four. Width 3 at 24 bits is 9 bytes, padded to 12;
    // width 4 is exactly 12 and gets no padding.
    const int rowBytes = (width * bitsPerPixel / 8 + 3) / 4 * 4;
    QByteArray bytes("BM");
    // The 14-byte file header holds the total size, a reserved word and the offset of the pixels
    // just past both headers.
    PutLittle(bytes, 14 + infoBytes + rowBytes * rows, 4);
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, 14 + infoBytes, 4);
    // The info header starts with its own length. Any length above 40 is filled with zero bytes
    // after the fields below.
    PutLittle(bytes, infoBytes, 4);
    PutLittle(bytes, static_cast<std::uint32_t>(width), 4);
    // A negative height is stored as its two's-complement bytes, which marks a top-down picture.
    PutLittle(bytes, static_cast<std::uint32_t>(height), 4);
    PutLittle(bytes, 1, 2);
    PutLittle(bytes, bitsPerPixel, 2);
    PutLittle(bytes, compression, 4);
    PutLittle(bytes, rowBytes * rows, 4);
    PutLittle(bytes, 2835, 4);
    PutLittle(bytes, 2835, 4);
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, 0, 4);
    bytes.append(QByteArray(infoBytes - 40, '\0'));
    for (int row = 0; row < rows; ++row) {
        QByteArray line;
        // Each byte is x*40 + row*7 + channel*90 cut to a char, so pixels and channels differ.
        // Pixel 1 of row 0 has channels 40, 130 and 220.
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < bitsPerPixel / 8; ++channel)
                line.append(static_cast<char>(x * 40 + row * 7 + channel * 90));
        line.append(QByteArray(rowBytes - line.size(), '\0'));
        bytes.append(line);
    }
    return bytes;
}

}  // namespace

class SplashScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheShippedPicture()
    {
        SplashScreen splash(SplashPicturePath(QN_SOURCE_SHARE "/data"));
        QVERIFY(splash.HasPicture());
        // The window is 504 x 376 whatever size the picture is.
        QCOMPARE(splash.size(), QSize(504, 376));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    }

    // Every picture shows as Qt's own reader reads it, whether it is the plain 24-bit kind
    // read apart or any other, damaged ones included.
    void showsEveryPictureAsQtReadsIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("readable");
        const QByteArray plain = Bmp(3, 2);
        QTest::newRow("bottom-up, padded rows") << plain << true;
        QTest::newRow("top-down") << Bmp(3, -2) << true;
        QTest::newRow("rows without padding") << Bmp(4, 3) << true;
        QTest::newRow("one pixel") << Bmp(1, 1) << true;
        QTest::newRow("larger info header") << Bmp(5, 2, 24, 124) << true;
        QTest::newRow("32 bits a pixel") << Bmp(3, 2, 32) << true;
        // An 8-bit file needs a palette, and this one has none.
        QTest::newRow("8 bits a pixel, no palette") << Bmp(3, 2, 8) << false;
        QTest::newRow("pixels cut short") << plain.left(plain.size() - 4) << false;
        QTest::newRow("header only") << plain.left(54) << false;
        QTest::newRow("header cut short") << plain.left(30) << false;
        QTest::newRow("run-length compressed") << Bmp(3, 2, 24, 40, 1) << false;
        QTest::newRow("zero width") << Bmp(0, 2) << false;
        QByteArray huge = plain;
        // The width field is little-endian and starts at offset 18, so byte 19 is one of its
        // bytes.
        huge[19] = '\x7f';  // a width of millions over six bytes of pixels
        QTest::newRow("width beyond the pixels") << huge << false;
        QByteArray before = plain;
        // Byte 10 is the low byte of the pixel offset. That offset is 54 (14 + 40) for a 40-byte
        // info header.
        before[10] = 4;  // pixels said to start inside the header
        QTest::newRow("pixels inside the header") << before << false;
        QTest::newRow("not a picture") << QByteArray("[config]\nkey=value\n") << false;
    }

    void showsEveryPictureAsQtReadsIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, readable);
        QTemporaryDir folder;
        const QString path = folder.filePath("splash.bmp");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();

        // The expected image is QImage's own reading, converted to one format so that the
        // comparison ignores pixel format. For unreadable files it is null, and the label's image
        // must then be null too.
        const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
        SplashScreen splash(path);
        const QImage shown =
            splash.findChild<QLabel*>(splash_screen::kImage)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // HasPicture must agree with whether QImage could read the file.
        QCOMPARE(splash.HasPicture(), !expected.isNull());
        QCOMPARE(shown, expected);
        // readable checks one direction only. A row marked true must load; a row marked false
        // passes either way as long as the splash matches QImage.
        if (readable) QVERIFY(!expected.isNull());
        QCOMPARE(splash.size(), QSize(504, 376));
    }

    // The shipped picture is splash.png; a splash.bmp in the data folder, as older
    // versions shipped it or a person put there in its place, is shown instead.
    void theDataFoldersSplashBmpComesBeforeTheShippedPng()
    {
        const struct {
            bool bmp, png;
            const char* chosen;
        } cases[] = {{false, true, "splash.png"}, {true, false, "splash.bmp"}, {true, true, "splash.bmp"},
                     {false, false, "splash.png"}};
        // Each case uses a fresh folder, so one case's files never affect the next. With neither
        // file present, the path still names splash.png, which then gives no picture.
        for (const auto& c : cases) {
            QTemporaryDir folder;
            QImage picture(8, 6, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            if (c.bmp) QVERIFY(picture.save(folder.filePath("splash.bmp")));
            if (c.png) QVERIFY(picture.save(folder.filePath("splash.png")));
            QCOMPARE(SplashPicturePath(folder.path()), folder.filePath(c.chosen));
            QCOMPARE(SplashScreen(SplashPicturePath(folder.path())).HasPicture(), c.bmp || c.png);
        }
    }

    void aMissingOrUnreadablePictureLeavesItEmptyAndStartUpGoesOn()
    {
        // One path does not exist and the other is a text file, covering both a missing and an
        // unreadable picture.
        for (const char* path : {"/nonexistent/splash.bmp", QN_SOURCE_SHARE "/qnest.cfg"}) {
            SplashScreen splash(path);
            QVERIFY(!splash.HasPicture());
            // Even without a picture, ShowNow must make the window visible at full size.
            splash.ShowNow();
            QVERIFY(splash.isVisible());
            QCOMPARE(splash.size(), QSize(504, 376));
        }
    }
};

}  // namespace qn

// QTEST_MAIN creates the application object and runs each private slot; a slot ending in _data
// supplies the rows for the slot of the same name without that suffix.
QTEST_MAIN(qn::SplashScreenTest)
#include "splash_screen_test.moc"
