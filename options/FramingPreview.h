// SPDX-License-Identifier: MIT

#pragma once

#include "options/PictureFraming.h"

#include <QImage>

namespace vexlo {

// The preview as the framing dialog shows it: the whole picture stretched
// into the preview without blending, with the red circle and its centre
// cross over it. Null when no preview is shown.
QImage PaintFramingPreview(const FramingState& framing, const QImage& picture);

} // namespace vexlo
