// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

namespace vexlo {

// The picture as the classic stretching draws it: its colour bytes as
// stored, every pixel opaque. A fourth byte (alpha 0 in pictures converted
// from images with transparency) is ignored, never blended. A picture
// without alpha comes back as it is.
QImage WithoutAlpha(const QImage& picture);

} // namespace vexlo
