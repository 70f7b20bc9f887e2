#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <stdexcept>

namespace vexlo {

using MessageReporter = std::function<void(const QString& message)>;

// A picture file that exists but cannot be opened.
class PictureOpenError : public std::runtime_error {
public:
    explicit PictureOpenError(const QString& path);
};

// True when the drive that a path starting with this character lies on can
// be read. Paths start with "/"; any other first character names no drive.
bool DriveReady(QChar first, const QString& path);

// Loads the BMP or JPEG file at path into picture, telling the user through
// report when it cannot (at most one message). The path is stored in
// picturePath first, whatever the outcome.
bool LoadPicture(const QString& path, QImage& picture, QString& picturePath, const MessageReporter& report);

} // namespace vexlo
