// SPDX-License-Identifier: MIT

#include "platform/picture/PictureLoader.h"

#include "platform/picture/JpegDecoder.h"
#include "platform/picture/PictureShrinker.h"
#include "platform/picture/RleBitmap.h"
#include "platform/files/IniFile.h"
#include "platform/paint/OpaqueImage.h"
#include "platform/files/PathBytes.h"
#include "platform/files/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <exception>

#include <sys/statvfs.h>
#include <unistd.h>

namespace vexlo {

// Loads a picture by screening its path first (line break, drive, existence) and then choosing a
// reader by the file's extension. A BMP goes through Qt, after its runs are expanded if it has
// them, and is then shrunk and made opaque; a JPEG comes from DecodeJpegFile already shrunk.
// Failures leave LoadPicture in two ways, a false result or a thrown PictureOpenError, and
// LoadPictureReportingFailures turns the second into the first.
PictureOpenError::PictureOpenError(const QString& path)
    : std::runtime_error(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(path).toStdString())
{
}

QString LineBreakRefusal(const QString& path)
{
    return HoldsLineBreak(path) ? QStringLiteral("Fichier refusé, son chemin contient un saut de ligne : ") + path
                                : QString();
}

bool DriveReady(QChar first, const QString& path)
{
    if (first != QLatin1Char('/'))
        return false;
    // The nearest folder that exists on the way to the path must answer.
    QString folder = QFileInfo(path).absolutePath();
    // With /media/usb/photos missing, a path inside it is judged by /media/usb. The test for "/"
    // ends the climb, as the root is its own parent.
    while (!QFileInfo(folder).isDir() && folder != QLatin1String("/"))
        folder = QFileInfo(folder).absolutePath();
    struct statvfs info {};
    return ::statvfs(QFile::encodeName(folder).constData(), &info) == 0;
}

namespace {

// Qt's reader leaves the pixels that run-length codes skip as they were in
// memory; such a file is expanded first, every pixel it does not set made
// palette entry 0.
QImage readBitmap(QFile& file)
{
    const qint64 limit = DefaultJpegLimits().maxImageBytes;
    // peek leaves the read position at the start for Qt's reader, and the size test bounds what
    // readAll brings into memory.
    if (IsRleBitmap(file.peek(64)) && file.size() <= limit) {
        QByteArray expanded = ExpandRleBitmap(file.readAll(), limit);
        if (!expanded.isEmpty()) {
            QBuffer buffer(&expanded);
            buffer.open(QIODevice::ReadOnly);
            return QImageReader(&buffer, "bmp").read();
        }
        // readAll moved to the end of the file, so it is rewound for Qt to try the original bytes.
        file.seek(0);
    }
    return QImageReader(&file, "bmp").read();
}

} // namespace

bool LoadPicture(const QString& path, QImage& picture, QString& picturePath, const MessageReporter& report,
                 QSize* originalSize)
{
    picturePath = path;
    if (path.isEmpty())
        return false;
    if (const QString refusal = LineBreakRefusal(path); !refusal.isEmpty()) {
        report(refusal);
        return false;
    }
    const QChar letter = path.front();
    if (!DriveReady(letter, path)) {
        report(QStringLiteral("Lecteur ") + letter + QStringLiteral(" non prêt"));
        return false;
    }
    const QFileInfo info(path);
    // A folder named like a picture is no file either; the picture held stays.
    if (!PathExists(path) || info.isDir()) {
        report(QStringLiteral("Impossible de trouver le fichier ") + path);
        return false;
    }

    // Past this point the old picture is gone even if loading fails; the refusals above leave it
    // in place.
    picture = QImage();
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension keeps its dot and ignores case: "a.old.Jpg" gives ".JPG". A name without a dot
    // gives an empty one, which matches no reader and ends in a plain false.
    const QString extension = dot < 0 ? QString() : name.mid(dot).toUpper();

    if (extension == QLatin1String(".BMP")) {
        RegularFile regular(path);
        if (regular.status() != RegularFile::Status::Open)
            throw PictureOpenError(path);
        QFile file;
        const int fd = regular.release();
        // AutoCloseHandle passes the descriptor to file; when open fails it is still ours and is
        // closed by hand.
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            throw PictureOpenError(path);
        }
        QImage image = readBitmap(file);
        if (image.isNull()) {
            report(QStringLiteral("Erreur lecture fichier ") + path);
            return false;
        }
        // Taken before the shrink, while image still has the file's dimensions.
        if (originalSize)
            *originalSize = image.size();
        picture = WithoutAlpha(ShrinkToHeldSize(image));
        // Null when there was no memory for the shrunk picture.
        return !picture.isNull();
    }
    if (extension == QLatin1String(".JPG") || extension == QLatin1String(".JPEG")) {
        JpegDecoding jpeg = DecodeJpegFile(path);
        if (jpeg.outcome == JpegOutcome::Unreadable)
            throw PictureOpenError(path);
        // Refused content and exceeded limits return false without a message, with picture left
        // null.
        if (jpeg.outcome != JpegOutcome::Decoded)
            return false;
        if (originalSize)
            *originalSize = jpeg.originalSize;
        picture = std::move(jpeg.image);
        return true;
    }
    return false;
}

bool LoadPictureReportingFailures(const QString& path, QImage& picture, QString& picturePath,
                                  const MessageReporter& report, QSize* originalSize)
{
    try {
        return LoadPicture(path, picture, picturePath, report, originalSize);
    } catch (const std::exception& error) {
        // what() holds UTF-8 for PictureOpenError, whose message was built with toStdString.
        report(QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace vexlo
