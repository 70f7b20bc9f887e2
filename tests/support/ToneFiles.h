// SPDX-License-Identifier: MIT

#pragma once

// WAV files of a sine tone, written as the journeys need them.

#include <QDataStream>
#include <QFile>
#include <QString>

#include <cmath>

namespace vexlo::testing {

// A tone of the given frequency at half the full scale, 16-bit mono PCM, at
// the given sample rate and for the given number of samples. Answers whether
// the whole file was written.
inline bool writeToneFile(const QString& path, quint32 rate, quint32 samples, double hertz)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const quint32 dataBytes = samples * 2;
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate * 2 << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(std::lround(16384 * std::sin(2 * M_PI * hertz * i / rate)));
    return out.status() == QDataStream::Ok && f.flush();
}

} // namespace vexlo::testing
