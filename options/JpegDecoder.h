#pragma once

#include <QImage>
#include <QString>

namespace vexlo {

// What a JPEG may cost before its decoding begins.
struct JpegLimits {
    qint64 maxImageBytes; // of the decoded picture, 4 bytes a pixel
    int maxScans;         // a progressive picture is decoded again at each scan
};

// The bound Qt's image readers apply (QImageReader::allocationLimit(), so a
// JPEG is held to the same as a BMP) and more scans than any encoder writes.
JpegLimits DefaultJpegLimits();

enum class JpegOutcome {
    Decoded,
    Unreadable,   // not a regular file that this process may read
    Rejected,     // the decoder refused the content
    TooLarge,     // refused on its header, before any pixel was allocated
    TooManyScans, // refused at the first scan beyond the limit
};

struct JpegDecoding {
    QImage image; // null unless Decoded
    JpegOutcome outcome = JpegOutcome::Rejected;
};

// Decodes a JPEG file at its full size with libjpeg, reading it as a stream.
JpegDecoding DecodeJpegFile(const QString& path, const JpegLimits& limits = DefaultJpegLimits());

} // namespace vexlo
