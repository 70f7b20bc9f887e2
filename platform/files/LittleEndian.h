// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QtEndian>

namespace vexlo {

// Fields of the little-endian file formats the program reads (bitmaps, WAV
// headers), at a byte offset the caller has checked lies inside bytes.
inline quint16 u16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

inline quint32 u32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace vexlo
