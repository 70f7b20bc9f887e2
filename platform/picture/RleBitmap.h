// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace vexlo {

// True when the start of a BMP file (at least its first 54 bytes) announces
// run-length coded pixels (8 or 4 bits a pixel).
bool IsRleBitmap(const QByteArray& head);

// The same picture as an uncompressed 8-bit BMP file, with the same palette:
// every pixel the runs do not set (skipped by a jump, left by an early end of
// line or of the picture) is palette entry 0, as in a freshly made bitmap.
// Empty when the file is not a run-length BMP this reads, or when its pixels
// would take more than maxBytes.
QByteArray ExpandRleBitmap(const QByteArray& file, qint64 maxBytes);

} // namespace vexlo
