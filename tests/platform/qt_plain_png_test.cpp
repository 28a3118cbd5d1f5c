/*
 * Builds PNG files byte by byte with zlib and checks DecodePlainPng against Qt's own PNG reader:
 * for the kinds it accepts it must give an image equal to Qt's in format and pixels, and for every
 * other kind it must give nothing. The helpers chain up: PutBig writes big-endian words, Chunk
 * wraps a body with its length and CRC, Header makes an IHDR body, Rows makes filtered scanlines,
 * Deflated compresses them and Png joins signature, chunks and IEND. The data slot lists shipped
 * files, built images and broken or unusual ones, each with its expected outcome.
 */
#include "platform/qt_plain_png.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include <zlib.h>

namespace qn {

namespace {

void PutBig(QByteArray& bytes, quint32 value)
{
    // Most significant byte first: 0x0000001C is appended as 00 00 00 1C.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.append(static_cast<char>(value >> shift & 0xFF));
}

QByteArray Chunk(const char* type, const QByteArray& body)
{
    QByteArray chunk;
    PutBig(chunk, static_cast<quint32>(body.size()));
    // The CRC covers the type and the body but not the length, so those two are joined before
    // hashing.
    const QByteArray typed = QByteArray(type, 4) + body;
    chunk += typed;
    PutBig(chunk, static_cast<quint32>(
                      crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size()))));
    return chunk;
}

// Thirteen bytes: width, height, bit depth, colour type, then compression and filter method, both
// zero, and the interlace flag.
QByteArray Header(quint32 width, quint32 height, int colourType, int bitDepth = 8, int interlace = 0)
{
    QByteArray body;
    PutBig(body, width);
    PutBig(body, height);
    body += static_cast<char>(bitDepth);
    body += static_cast<char>(colourType);
    body += '\0';
    body += '\0';
    body += static_cast<char>(interlace);
    return body;
}

QByteArray Deflated(const QByteArray& raw)
{
    // compressBound gives the most the output could need; compress2 writes the real size back into
    // size and the buffer is cut to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
              static_cast<uLong>(raw.size()), 9);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// `height` rows of `width` pixels of `channels` bytes: each row's filter byte is its
// number modulo `filters` (every filter when 5), its bytes vary with row and column.
// Any bytes are valid filtered data, so the two readers must agree on whatever they give.
QByteArray Rows(int width, int height, int channels, int filters = 5)
{
    QByteArray raw;
    for (int row = 0; row < height; ++row) {
        // With filters 5, rows 0 to 4 get filter types 0 to 4 and then repeat; with 6, row 5 gets
        // the undefined type 5.
        raw += static_cast<char>(row % filters);
        for (int i = 0; i < width * channels; ++i) raw += static_cast<char>((i * 37 + row * 101 + i * row) & 0xFF);
    }
    return raw;
}

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

// A PNG of the given header and image data, the data cut into `pieces` IDAT chunks, with
// `extra` chunks between the header and the data.
QByteArray Png(const QByteArray& header, const QByteArray& data, int pieces = 1, const QByteArray& extra = {})
{
    QByteArray png = kSignature + Chunk("IHDR", header) + extra;
    // Rounded up so every byte lands in a piece: 100 bytes in 4 pieces gives steps of 25, and 101
    // bytes gives pieces of 26, 26, 26 and 23.
    const qsizetype step = (data.size() + pieces - 1) / pieces;
    for (qsizetype at = 0; at < data.size(); at += step) png += Chunk("IDAT", data.mid(at, step));
    return png + Chunk("IEND", {});
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields no bytes, which the test slot then rejects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage QtReads(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Naming the format makes Qt use its PNG reader instead of guessing from the content.
    return QImageReader(&buffer, "png").read();
}

}  // namespace

// Each row added by the _data slot runs the test slot once with its own file and expectation.
class PlainPngTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What it reads, it reads as Qt does, to the format; everything else is left to Qt.
    void readsThePlainKindsAsQtDoesAndLeavesTheRest_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("plain");
        // Seven RGB pixels by ten rows, reused by several cases under headers that disagree with
        // it.
        const QByteArray rgb = Deflated(Rows(7, 10, 3));
        QTest::newRow("the shipped splash") << FileBytes(QN_SOURCE_SHARE "/data/splash.png") << true;
        QTest::newRow("a shipped icon, RGBA with a background colour")
            << FileBytes(QN_SOURCE_SHARE "/icons/hicolor/48x48/apps/quillnest.png") << true;
        QTest::newRow("RGB, every filter") << Png(Header(7, 10, 2), rgb) << true;
        QTest::newRow("RGBA, every filter") << Png(Header(5, 11, 6), Deflated(Rows(5, 11, 4))) << true;
        QTest::newRow("one pixel") << Png(Header(1, 1, 2), Deflated(Rows(1, 1, 3))) << true;
        QTest::newRow("data in several chunks") << Png(Header(7, 10, 2), rgb, 4) << true;

        QTest::newRow("interlaced") << Png(Header(7, 10, 2, 8, 1), rgb) << false;
        QTest::newRow("16 bits a channel") << Png(Header(7, 5, 2, 16), rgb) << false;
        QTest::newRow("a palette") << Png(Header(7, 10, 3), rgb, 1, Chunk("PLTE", QByteArray(9, 'p'))) << false;
        QTest::newRow("grey") << Png(Header(21, 10, 0), rgb) << false;
        QTest::newRow("gamma, which Qt applies") << Png(Header(7, 10, 2), rgb, 1, Chunk("gAMA", QByteArray(4, 'g')))
                                                 << false;
        QByteArray damaged = Png(Header(7, 10, 2), rgb);
        // Twenty bytes from the end lies among the last compressed data bytes, just before the
        // IDAT CRC, which then no longer matches.
        damaged[damaged.size() - 20] = static_cast<char>(damaged[damaged.size() - 20] ^ 0x01);
        QTest::newRow("a byte changed under its CRC") << damaged << false;
        const QByteArray whole = Png(Header(7, 10, 2), rgb);
        // Thirty bytes off the end cut into the image data; twelve remove just the IEND chunk.
        QTest::newRow("cut inside the data") << whole.left(whole.size() - 30) << false;
        QTest::newRow("no end") << whole.left(whole.size() - 12) << false;
        // Ten rows of data under headers of eleven and of nine rows, so the row count has to match
        // exactly.
        QTest::newRow("rows missing") << Png(Header(7, 11, 2), rgb) << false;
        QTest::newRow("data beyond the rows") << Png(Header(7, 9, 2), rgb) << false;
        QTest::newRow("an unknown filter") << Png(Header(7, 10, 2), Deflated(Rows(7, 10, 3, 6))) << false;
        QTest::newRow("no data") << Png(Header(7, 10, 2), {}) << false;
        QTest::newRow("zero width") << Png(Header(0, 10, 2), rgb) << false;
        // Sixteen million RGBA pixels claimed for a few hundred bytes of data.
        QTest::newRow("more pixels than the bytes could give") << Png(Header(4000, 4000, 6), rgb) << false;
        QTest::newRow("not a PNG") << QByteArray("[config]\nkey=value\n") << false;
    }

    void readsThePlainKindsAsQtDoesAndLeavesTheRest()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, plain);
        QVERIFY(!file.isEmpty());
        const std::optional<QImage> read = DecodePlainPng({file.constData(), static_cast<std::size_t>(file.size())});
        QCOMPARE(read.has_value(), plain);
        // For refused kinds only the absence is checked; what Qt makes of them is not compared.
        if (!plain) return;
        const QImage expected = QtReads(file);
        QVERIFY(!expected.isNull());
        // Checked apart, so a format mismatch is reported as such before the pixels are compared.
        QCOMPARE(read->format(), expected.format());
        QCOMPARE(*read, expected);
    }
};

}  // namespace qn

QTEST_MAIN(qn::PlainPngTest)
#include "qt_plain_png_test.moc"
