// SPDX-License-Identifier: MIT

// What a picture file holds and what the clock shows of it: run-length
// bitmaps with pixels the file never sets, 32-bit bitmaps with alpha, photos
// larger than anything the face needs, and JPEGs stored in printers' inks.

#include "options/FramingPreview.h"
#include "platform/picture/JpegDecoder.h"
#include "options/PictureFraming.h"
#include "platform/picture/PictureLoader.h"
#include "support/ClockFixture.h"
#include "support/JpegFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace vexlo {
namespace {

// A BMP file with the 40-byte header (or the 108-byte one carrying colour
// masks, alpha included), its palette and its pixel bytes as given.
QByteArray bitmapFile(int width, int height, int bits, quint32 compression, const std::vector<QRgb>& palette,
                      const QByteArray& pixels, bool masks = false)
{
    const int headerSize = masks ? 108 : 40;
    QByteArray header(14 + headerSize, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, header.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, header.data() + at); };
    const int pixelsAt = 14 + headerSize + int(palette.size()) * 4;
    header[0] = 'B';
    header[1] = 'M';
    put32(2, quint32(pixelsAt + pixels.size()));
    put32(10, quint32(pixelsAt));
    put32(14, quint32(headerSize));
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, quint16(bits));
    put32(30, compression);
    put32(34, quint32(pixels.size()));
    put32(46, quint32(palette.size()));
    if (masks) {
        put32(54, 0x00FF0000);
        put32(58, 0x0000FF00);
        put32(62, 0x000000FF);
        put32(66, 0xFF000000);
    }
    QByteArray paletteBytes;
    for (QRgb c : palette) {
        paletteBytes += char(qBlue(c));
        paletteBytes += char(qGreen(c));
        paletteBytes += char(qRed(c));
        paletteBytes += char(0);
    }
    return header + paletteBytes + pixels;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += char(v);
    return b;
}

class PictureContent : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QImage picture{5, 5, QImage::Format_RGB32};
    QString stored;
    QSize original;
    QStringList messages;

    bool load(const QString& path)
    {
        return LoadPicture(
            path, picture, stored, [this](const QString& m) { messages << m; }, &original);
    }
    QString write(const QString& name, const QByteArray& content) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
};

// Runs that jump over pixels, end a row early or end the picture early: every
// pixel they do not set is palette entry 0, never what memory held before.
TEST_F(PictureContent, PixelsARunLengthBitmapDoesNotSetArePaletteEntryZero)
{
    const std::vector<QRgb> palette{qRgb(10, 200, 30), qRgb(255, 0, 0), qRgb(0, 0, 255)};
    struct Case {
        const char* name;
        int bits;
        quint32 compression;
        QByteArray runs;
        std::vector<QByteArray> rows; // palette indexes, bottom row first
    };
    const Case cases[] = {
        {"rle8.bmp",
         8,
         1,
         bytes({3, 1, /* jump */ 0, 2, 2, 1, 2, 2, /* end of line */ 0, 0, /* three stored, padded */ 0, 3, 1, 2, 1, 0,
                /* end of picture, top row never set */ 0, 1}),
         {bytes({1, 1, 1, 0, 0, 0, 0, 0}), bytes({0, 0, 0, 0, 0, 2, 2, 0}), bytes({1, 2, 1, 0, 0, 0, 0, 0}),
          bytes({0, 0, 0, 0, 0, 0, 0, 0})}},
        {"rle4.bmp",
         4,
         2,
         bytes({4, 0x12, /* jump */ 0, 2, 1, 0, 2, 0x21, /* end of line */ 0, 0, /* three stored */ 0, 3, 0x12, 0x10,
                /* the data ends without its end code */}),
         {bytes({1, 2, 1, 2, 0, 2, 1, 0}), bytes({1, 2, 1, 0, 0, 0, 0, 0}), bytes({0, 0, 0, 0, 0, 0, 0, 0})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = int(c.rows.size());
        const QString path =
            write(QString::fromLatin1(c.name), bitmapFile(8, height, c.bits, c.compression, palette, c.runs));
        // Twice, each time over memory left dirty by the load before.
        for (int round = 0; round < 2; ++round) {
            QImage dirty(64, 64, QImage::Format_RGB32);
            dirty.fill(qRgb(255, 255, 255));
            dirty = QImage();
            ASSERT_TRUE(load(path));
            ASSERT_EQ(picture.size(), QSize(8, height));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 8; ++x)
                    EXPECT_EQ(picture.pixel(x, height - 1 - y) | 0xFF000000u, palette[size_t(c.rows[size_t(y)][x])])
                        << "x " << x << " row from the bottom " << y;
        }
    }
    EXPECT_TRUE(messages.isEmpty());
}

// The colour bytes of a 32-bit bitmap are its colours, whatever its fourth
// byte says: opaque when held, on the face and in the framing preview, also
// for a picture that reaches the drawing with its alpha.
TEST_F(PictureContent, ThirtyTwoBitBitmapsShowTheirColoursWhateverTheirAlpha)
{
    const QRgb colour = qRgb(200, 80, 40);
    for (const bool masks : {false, true}) {
        for (const int alpha : {0, 128}) {
            SCOPED_TRACE(::testing::Message() << (masks ? "with colour masks" : "plain") << ", alpha " << alpha);
            QByteArray pixels;
            for (int i = 0; i < 40 * 30; ++i)
                pixels += bytes({qBlue(colour), qGreen(colour), qRed(colour), alpha});
            const QString path =
                write(QStringLiteral("alpha.bmp"), bitmapFile(40, 30, 32, masks ? 3 : 0, {}, pixels, masks));
            ASSERT_TRUE(load(path));
            EXPECT_FALSE(picture.hasAlphaChannel());
            EXPECT_EQ(picture.pixel(20, 15), colour);

            const QImage asRead(path); // as Qt reads it, alpha and all
            for (const QImage& shown : {picture, asRead}) {
                ClockState state = testing::makeClock(180);
                state.PictureBitmap = shown;
                state.ClockSettings.BITMAP = path;
                PrepareFaceBitmaps(state, true, false, QDate(2026, 12, 12));
                EXPECT_EQ(state.FaceBitmap.pixel(90, 80), colour) << "face";

                FramingState framing;
                LayoutPreview(framing, shown.size(), {189, 181});
                const QImage preview = PaintFramingPreview(framing, shown);
                EXPECT_EQ(preview.pixel(framing.PreviewWidth - 2, framing.PreviewHeight - 2), colour) << "preview";
            }
        }
    }
}

// Four flat quarters, so that every scale and shrink keeps each colour.
QRgb quarters(int x, int y, int width, int height)
{
    static const QRgb colours[] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(30, 40, 210), qRgb(240, 240, 30)};
    return colours[(x >= width / 2 ? 1 : 0) + (y >= height / 2 ? 2 : 0)];
}

void expectQuarters(const QImage& held)
{
    const int w = held.width(), h = held.height();
    for (const QPoint p :
         {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4), QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)}) {
        const QRgb want = quarters(p.x(), p.y(), w, h);
        const QRgb got = held.pixel(p);
        EXPECT_NEAR(qRed(got), qRed(want), 12) << p.x() << "," << p.y();
        EXPECT_NEAR(qGreen(got), qGreen(want), 12) << p.x() << "," << p.y();
        EXPECT_NEAR(qBlue(got), qBlue(want), 12) << p.x() << "," << p.y();
    }
}

// Photos past the held size, within the bound or past it, in RGB or in inks:
// each is held at most HeldPictureSide on its longer side, with its colours,
// and reports the size its file gives.
TEST_F(PictureContent, LargePhotosAndInkJpegsAreHeldSmallWithTheirColoursAndTheirOwnSize)
{
    struct Case {
        const char* name;
        QSize size;
        testing::JpegInk ink;
        JpegLimits limits;
        QSize held;
    };
    const JpegLimits normal = DefaultJpegLimits();
    const Case cases[] = {
        {"wide.jpg", {3000, 2000}, testing::JpegInk::Rgb, normal, {1024, 682}},
        {"tall.jpg", {1200, 2600}, testing::JpegInk::Rgb, normal, {472, 1024}},
        {"held-as-is.jpg", {1024, 600}, testing::JpegInk::Rgb, normal, {1024, 600}},
        // Its full decoding passes the bound; a quarter of it fits.
        {"past-the-bound.jpg", {2400, 1600}, testing::JpegInk::Rgb, {600 * 400 * 4, 256, 4096}, {600, 400}},
        {"cmyk.jpg", {320, 240}, testing::JpegInk::InvertedCmyk, normal, {320, 240}},
        {"ycck.jpg", {2400, 1800}, testing::JpegInk::InvertedYcck, normal, {1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const int w = c.size.width(), h = c.size.height();
        ASSERT_TRUE(testing::writeJpeg(
            path, w, h, [&](int x, int y) { return quarters(x, y, w, h); }, c.ink));
        const JpegDecoding decoded = DecodeJpegFile(path, c.limits);
        ASSERT_EQ(decoded.outcome, JpegOutcome::Decoded);
        EXPECT_EQ(decoded.originalSize, c.size);
        EXPECT_EQ(decoded.image.size(), c.held);
        expectQuarters(decoded.image);
        if (c.limits.maxImageBytes == normal.maxImageBytes) {
            ASSERT_TRUE(load(path));
            EXPECT_EQ(picture.size(), c.held);
            EXPECT_EQ(original, c.size);
        }
    }
    EXPECT_TRUE(messages.isEmpty());
}

// A large bitmap is held small too, and reports its own size.
TEST_F(PictureContent, LargeBitmapsAreHeldSmallWithTheirOwnSize)
{
    QImage big(2500, 1250, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, quarters(x, y, big.width(), big.height()));
    const QString path = dir.filePath(QStringLiteral("big.bmp"));
    ASSERT_TRUE(big.save(path, "BMP"));
    ASSERT_TRUE(load(path));
    EXPECT_EQ(picture.size(), QSize(1024, 512));
    EXPECT_EQ(original, QSize(2500, 1250));
    expectQuarters(picture);
}

} // namespace
} // namespace vexlo
