/*
 * Opens a picture according to its file extension, after checking in turn that the path is not
 * empty, that its file system answers and that it names an existing file. A refusal by these
 * checks leaves the caller's image as it was. Past them the old image is dropped first, so a
 * failed decode or a thrown PictureOpenError leaves it null.
 */
#include "options/PictureLoader.h"

#include "options/JpegDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <sys/statvfs.h>

namespace vexlo {

PictureOpenError::PictureOpenError(const QString& path)
    : std::runtime_error(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(path).toStdString())
{
}

bool DriveReady(QChar first, const QString& path)
{
    if (first != QLatin1Char('/'))
        return false;
    // The nearest folder that exists on the way to the path must answer.
    QString folder = QFileInfo(path).absolutePath();
    // Climbs one folder at a time, so a path into a folder that does not exist is judged by its
    // closest existing parent. The root ends the climb.
    while (!QFileInfo(folder).isDir() && folder != QLatin1String("/"))
        folder = QFileInfo(folder).absolutePath();
    struct statvfs info {};
    // statvfs serves purely as a probe: its success counts, and the figures it fills in are not
    // read.
    return ::statvfs(QFile::encodeName(folder).constData(), &info) == 0;
}

bool LoadPicture(const QString& path, QImage& picture, QString& picturePath, const MessageReporter& report)
{
    picturePath = path;
    if (path.isEmpty())
        return false;
    const QChar letter = path.front();
    if (!DriveReady(letter, path)) {
        report(QStringLiteral("Lecteur ") + letter + QStringLiteral(" non prêt"));
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        report(QStringLiteral("Impossible de trouver le fichier ") + path);
        return false;
    }

    picture = QImage();
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension keeps its dot and is put in capitals, so "photo.jpg" gives ".JPG". A name
    // without a dot gives an empty extension, which matches neither format and ends in a plain
    // false.
    const QString extension = dot < 0 ? QString() : name.mid(dot).toUpper();

    if (extension == QLatin1String(".BMP")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw PictureOpenError(path);
        QImageReader reader(&file, "bmp");
        QImage image = reader.read();
        if (image.isNull()) {
            report(QStringLiteral("Erreur lecture fichier ") + path);
            return false;
        }
        picture = std::move(image);
        return true;
    }
    if (extension == QLatin1String(".JPG") || extension == QLatin1String(".JPEG")) {
        if (!QFileInfo(path).isReadable())
            throw PictureOpenError(path);
        QImage image = DecodeJpegFile(path);
        if (image.isNull())
            return false;
        picture = std::move(image);
        return true;
    }
    return false;
}

} // namespace vexlo
