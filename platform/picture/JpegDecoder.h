// SPDX-License-Identifier: MIT

#pragma once

#include "platform/picture/PictureShrinker.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace vexlo {

// What a JPEG may cost before its decoding begins.
struct JpegLimits {
    qint64 maxImageBytes;          // of the picture at the scale it is decoded at, 4 bytes a pixel
    int maxScans;                  // a progressive picture is decoded again at each scan
    int maxSide = HeldPictureSide; // of the picture held, on its longer side
};

// The bound Qt's image readers apply (QImageReader::allocationLimit(), so a
// JPEG is held to the same as a BMP) and more scans than any encoder writes.
JpegLimits DefaultJpegLimits();

enum class JpegOutcome {
    Decoded,
    Unreadable,   // not a regular file that this process may read
    Rejected,     // the decoder refused the content
    TooLarge,     // refused on its header, before any pixel was allocated: even
                  // at an eighth of its size it passes maxImageBytes
    TooManyScans, // refused at the first scan beyond the limit
};

struct JpegDecoding {
    QImage image; // null unless Decoded
    JpegOutcome outcome = JpegOutcome::Rejected;
    QSize originalSize; // as the header gives it, once the header was read
};

// Decodes a JPEG file with libjpeg, reading it as a stream, into an RGB32
// picture of at most maxSide pixels on its longer side. A larger picture is
// decoded at the smallest of libjpeg's scales 1/2, 1/4, 1/8 that still gives
// at least the held size (or at a smaller one, when that does not fit
// maxImageBytes), and its rows are averaged down as they come, so neither
// the full picture nor the scaled one is ever held. CMYK and YCCK pictures
// are turned to RGB, their inks read inverted when an Adobe marker says so.
JpegDecoding DecodeJpegFile(const QString& path, const JpegLimits& limits = DefaultJpegLimits());

} // namespace vexlo
