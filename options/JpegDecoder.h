#pragma once

#include <QImage>
#include <QString>

namespace vexlo {

// Decodes a JPEG file at its full size with libjpeg. A null image means the
// decoder rejected the content.
QImage DecodeJpegFile(const QString& path);

} // namespace vexlo
