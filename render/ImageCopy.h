// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRect>

#include <cstring>

namespace vexlo {

// Copies source's pixels onto target at (0, 0) without reallocating target
// when both have the same size and format.
inline void CopyPixels(const QImage& source, QImage& target)
{
    if (target.size() != source.size() || target.format() != source.format()
        || target.sizeInBytes() != source.sizeInBytes()) {
        target = source.copy();
        return;
    }
    std::memcpy(target.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
}

// Copies the pixels of one area of source onto the same place of target;
// both are 32-bit images of one size.
inline void CopyPixels(const QImage& source, QImage& target, const QRect& area)
{
    const QRect r = area.intersected(source.rect()).intersected(target.rect());
    if (r.isEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(r.width()) * 4;
    uchar* to = target.bits() + r.top() * target.bytesPerLine() + r.left() * 4;
    const uchar* from = source.constBits() + r.top() * source.bytesPerLine() + r.left() * 4;
    for (int y = r.top(); y <= r.bottom(); ++y, to += target.bytesPerLine(), from += source.bytesPerLine())
        std::memcpy(to, from, bytes);
}

} // namespace vexlo
