// SPDX-License-Identifier: MIT

#include "platform/picture/PictureLoader.h"

#include "platform/picture/JpegDecoder.h"
#include "support/HostileFiles.h"

#include <QFile>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Checks how a picture file becomes the image held by the caller, and what is left behind when a
// file is refused. The fixture owns the three things LoadPicture changes: the picture, the stored
// path and, through a callback, the messages; its helpers write test files into a temporary
// folder. The stored path is replaced even on refusal, whereas the picture is kept or emptied
// depending on the reason. The later tests also call DecodeJpegFile directly, to see the size and
// scan limits that LoadPicture answers only with true or false.
class PictureLoader : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // No test file has this size, so a 5 by 5 picture after a refusal is the one held before.
    QImage picture{5, 5, QImage::Format_RGB32};
    QString stored = QStringLiteral("previous");
    QStringList messages;

    bool load(const QString& path)
    {
        return LoadPicture(path, picture, stored, [this](const QString& m) { messages << m; });
    }
    // The bytes are written as given, whatever the extension says. The file is closed when f goes
    // out of scope, so the content is flushed before the caller loads the path.
    QString file(const QString& name, const QByteArray& content) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // The format is passed apart from the name, so a file can hold something else than its
    // extension tells, as anim.gif does with BMP data.
    QString image(const QString& name, const char* format, QSize size = {64, 48}) const
    {
        QImage source(size, QImage::Format_RGB32);
        source.fill(qRgb(200, 30, 40));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(source.save(path, format));
        return path;
    }
};

TEST_F(PictureLoader, ReadsBmpAndJpegAtTheirOwnSizeWhateverTheCaseOfTheExtension)
{
    QImage source(QSize(64, 48), QImage::Format_RGB32);
    source.fill(qRgb(200, 30, 40));
    QImageWriter progressive(dir.filePath(QStringLiteral("progressive.jpg")), "jpeg");
    progressive.setProgressiveScanWrite(true);
    ASSERT_TRUE(progressive.write(source));
    // An empty format marks the progressive file already written above; the others are made inside
    // the loop.
    for (const auto& [name, format] : {std::pair{"photo.Jpeg", "JPG"}, std::pair{"photo.JPG", "JPG"},
                                       std::pair{"image.bmp", "BMP"}, std::pair{"progressive.jpg", ""}}) {
        const QString path =
            *format ? image(QString::fromLatin1(name), format) : dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(load(path)) << name;
        EXPECT_EQ(picture.size(), QSize(64, 48)) << name;
        EXPECT_EQ(stored, path);
        const QRgb centre = picture.pixel(32, 24);
        // JPEG is lossy, so a channel may be off by up to 6.
        EXPECT_NEAR(qRed(centre), 200, 6) << name;
        EXPECT_NEAR(qGreen(centre), 30, 6) << name;
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PictureLoader, RefusedFilesAreReportedAsTheyShouldBe)
{
    struct Case {
        QString path;
        QString message; // empty: none
        bool pictureKept;
    };
    const QString missing = dir.filePath(QStringLiteral("absent.jpg"));
    const QString notBmp = file(QStringLiteral("texte.bmp"), "not a picture");
    const QString notJpeg = file(QStringLiteral("texte.jpg"), "not a picture either");
    // Valid picture data under an extension the loader does not take: it is refused without a
    // message, and the picture is emptied.
    const QString gif = image(QStringLiteral("anim.gif"), "BMP");
    const QString folderJpeg = dir.filePath(QStringLiteral("dossier.jpg"));
    const QString folderBmp = dir.filePath(QStringLiteral("dossier.BMP"));
    ASSERT_TRUE(QDir().mkdir(folderJpeg));
    ASSERT_TRUE(QDir().mkdir(folderBmp));
    // The drive messages quote the first character of the path, a letter or a backslash. The path
    // with a line break names no existing file, yet gets its own message, so that check comes
    // before the search for the file.
    const Case cases[] = {
        {QString(), QString(), true},
        {QStringLiteral("a:/photos/chat.jpg"), QStringLiteral("Lecteur a non prêt"), true},
        {QStringLiteral("\\\\serveur\\photo.jpg"), QStringLiteral("Lecteur \\ non prêt"), true},
        {missing, QStringLiteral("Impossible de trouver le fichier ") + missing, true},
        // A folder named like a picture is no file, and the picture held stays.
        {folderJpeg, QStringLiteral("Impossible de trouver le fichier ") + folderJpeg, true},
        {folderBmp, QStringLiteral("Impossible de trouver le fichier ") + folderBmp, true},
        {notBmp, QStringLiteral("Erreur lecture fichier ") + notBmp, false},
        {notJpeg, QString(), false},
        {gif, QString(), false},
        {dir.filePath(QStringLiteral("a\nb.jpg")),
         QStringLiteral("Fichier refusé, son chemin contient un saut de ligne : ")
             + dir.filePath(QStringLiteral("a\nb.jpg")),
         true},
    };
    for (const Case& c : cases) {
        // Some refusals empty the picture, so each case starts again from a 5 by 5 one.
        picture = QImage(5, 5, QImage::Format_RGB32);
        messages.clear();
        EXPECT_FALSE(load(c.path)) << c.path.toStdString();
        EXPECT_EQ(stored, c.path);
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.path.toStdString();
        // A null QImage has a size of 0 by 0, which is how an emptied picture shows.
        EXPECT_EQ(picture.size(), c.pictureKept ? QSize(5, 5) : QSize(0, 0)) << c.path.toStdString();
    }
}

// Anything but a regular file or a folder is refused at once, without waiting
// on it, as a file that cannot be opened; a file of another kind is not even
// opened.
TEST_F(PictureLoader, PlacesThatAreNotFilesAreRefusedWithoutBlocking)
{
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a loader
    // that simply opened it would hang the test.
    ASSERT_TRUE(testing::makeFifo(dir.filePath(QStringLiteral("tube.jpg"))));
    ASSERT_TRUE(testing::makeFifo(dir.filePath(QStringLiteral("tube.bmp"))));
    ASSERT_TRUE(testing::makeFifo(dir.filePath(QStringLiteral("tube.gif"))));
    // /dev/zero never ends, so reading it as a whole would not return.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.jpg"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.bmp"))));
    for (const char* name : {"tube.jpg", "tube.bmp", "zero.jpg", "zero.bmp"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        // These leave by an exception and not by a false return, so a caller has to catch
        // PictureOpenError; the path is already stored by then.
        EXPECT_THROW(load(path), PictureOpenError);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(stored, path);
    }
    // The extension is judged first: the same kind of pipe that throws as .jpg or .bmp is turned
    // down with a plain false as .gif.
    EXPECT_FALSE(load(dir.filePath(QStringLiteral("tube.gif"))));
}

// A JPEG whose full decoding passes the bound is decoded at the first of
// libjpeg's scales (1/2, 1/4, 1/8) that fits; past it even at 1/8, refused.
TEST_F(PictureLoader, JpegsAreHeldToTheBoundOfQtsImageReaders)
{
    // Qt gives its limit in megabytes; the cast comes before the multiplication so that the
    // product is computed in 64 bits.
    EXPECT_EQ(DefaultJpegLimits().maxImageBytes, qint64(QImageReader::allocationLimit()) * 1024 * 1024);
    const QString path = image(QStringLiteral("photo.jpg"), "JPG", {64, 48});
    struct Case {
        qint64 bound;
        JpegOutcome outcome;
        QSize size;
    };
    // A decoded pixel takes 4 bytes. 64 * 48 * 4 = 12288 fits whole; one byte less forces the half
    // scale, 32 * 24 * 4 = 3072. The last bound, 191, is one below the 192 bytes of the eighth, so
    // no scale is left to try.
    for (const Case& c :
         {Case{64 * 48 * 4, JpegOutcome::Decoded, {64, 48}}, Case{64 * 48 * 4 - 1, JpegOutcome::Decoded, {32, 24}},
          Case{16 * 12 * 4, JpegOutcome::Decoded, {16, 12}}, Case{8 * 6 * 4, JpegOutcome::Decoded, {8, 6}},
          Case{8 * 6 * 4 - 1, JpegOutcome::TooLarge, {0, 0}}}) {
        SCOPED_TRACE(c.bound);
        const JpegDecoding decoded = DecodeJpegFile(path, {c.bound, 256});
        EXPECT_EQ(decoded.outcome, c.outcome);
        EXPECT_EQ(decoded.image.size(), c.size);
        // The full size is reported even when the decoding was reduced or refused.
        EXPECT_EQ(decoded.originalSize, QSize(64, 48));
    }
}

// Made as a hostile user makes them: a header promising a picture of tens of
// gigabytes, a progressive picture of thousands of empty scans. Each is
// refused before it costs (the header before any pixel, the scans at the
// first beyond the limit) and reported like any JPEG the decoder rejects; a
// header whose eighth fits the bound is read at that scale and held small.
TEST_F(PictureLoader, HostileJpegsAreRejectedBeforeTheyCost)
{
    // Taken from the defaults, so the cases at the limit and one past it follow when it changes.
    const int scanLimit = DefaultJpegLimits().maxScans;
    struct Case {
        const char* name;
        QByteArray content;
        JpegOutcome outcome;
        QSize held;
    };
    // At an eighth, 20000 by 20000 is still 2500 by 2500, so the 1024 by 1024 held after loading
    // comes from a further reduction.
    const Case cases[] = {
        {"60000x60000.jpg", testing::hugeJpeg(60000, 60000), JpegOutcome::TooLarge, {}},
        {"20000x20000.jpg", testing::hugeJpeg(20000, 20000), JpegOutcome::Decoded, {1024, 1024}},
        {"20000-scans.jpg", testing::manyScanJpeg(20000), JpegOutcome::TooManyScans, {}},
        {"one-scan-too-many.jpg", testing::manyScanJpeg(scanLimit + 1), JpegOutcome::TooManyScans, {}},
        {"as-many-scans-as-allowed.jpg", testing::manyScanJpeg(scanLimit), JpegOutcome::Decoded, {512, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files are small on disk, so their length cannot be what gets them refused.
        EXPECT_LT(c.content.size(), 256 * 1024);
        const QString path = file(QString::fromLatin1(c.name), c.content);
        EXPECT_EQ(DecodeJpegFile(path).outcome, c.outcome);
        picture = QImage(5, 5, QImage::Format_RGB32);
        // The loader must reach the same verdict as the decoder called with its default limits.
        EXPECT_EQ(load(path), c.outcome == JpegOutcome::Decoded);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(picture.size(), c.outcome == JpegOutcome::Decoded ? c.held : QSize(0, 0));
    }
}

} // namespace
} // namespace vexlo
