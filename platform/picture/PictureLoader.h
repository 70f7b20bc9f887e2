// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QSize>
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

// The message refusing a chosen file (a picture, a sound) whose path holds a
// line break, which the settings file could not keep; empty when the path is
// fine.
QString LineBreakRefusal(const QString& path);

// True when the drive that a path starting with this character lies on can
// be read. Paths start with "/"; any other first character names no drive.
bool DriveReady(QChar first, const QString& path);

// Loads the BMP or JPEG file at path into picture, telling the user through
// report when it cannot (at most one message). The path is stored in
// picturePath first, whatever the outcome. A path holding a line break is
// refused with a message: the settings file could not keep it. A folder is
// no file: it is reported as missing and the picture held stays. Only
// regular files are read: anything else (a FIFO, a device) is refused at
// once with PictureOpenError, as a file that cannot be opened. A JPEG beyond
// DefaultJpegLimits() even at an eighth of its size is rejected like one the
// decoder refuses.
//
// The picture is held opaque (colour bytes as stored, alpha ignored) and at
// most HeldPictureSide pixels on its longer side, a larger one shrunk while
// it is read; originalSize, when given, receives the size the file gives, in
// which the framing is measured.
bool LoadPicture(const QString& path, QImage& picture, QString& picturePath, const MessageReporter& report,
                 QSize* originalSize = nullptr);

// LoadPicture for the program's callers: a file that cannot be opened is a
// failed load like any other, told through report, never an error that
// escapes.
bool LoadPictureReportingFailures(const QString& path, QImage& picture, QString& picturePath,
                                  const MessageReporter& report, QSize* originalSize = nullptr);

} // namespace vexlo
