// SPDX-License-Identifier: MIT

#include "platform/paint/OpaqueImage.h"

namespace vexlo {

QImage WithoutAlpha(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    if (picture.format() == QImage::Format_Indexed8) {
        QImage opaque = picture;
        QList<QRgb> colours = opaque.colorTable();
        for (QRgb& c : colours)
            c |= 0xFF000000u;
        opaque.setColorTable(colours);
        return opaque;
    }
    // Both 32-bit alpha layouts hold the colour in the same three bytes;
    // others are brought to one of them first.
    QImage opaque = picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied
                        ? picture.copy()
                        : picture.convertToFormat(QImage::Format_ARGB32);
    if (opaque.isNull())
        return opaque;
    for (int y = 0; y < opaque.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    return opaque;
}

} // namespace vexlo
