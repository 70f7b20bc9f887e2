#pragma once

#include <QImage>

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

} // namespace vexlo
