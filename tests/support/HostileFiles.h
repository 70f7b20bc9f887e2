// SPDX-License-Identifier: MIT

#pragma once

// Hostile inputs built from a few bytes: JPEG headers that promise more than
// any picture should cost, and places that are not files.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace vexlo::testing {

inline QByteArray jpegSegment(unsigned char marker, const QByteArray& payload)
{
    QByteArray s;
    s += char(0xFF);
    s += char(marker);
    s += char((payload.size() + 2) >> 8);
    s += char((payload.size() + 2) & 0xFF);
    return s + payload;
}

// Start of a one-component JPEG up to its first scan: a flat quantisation
// table, the frame header and two one-code Huffman tables.
inline QByteArray jpegHead(int width, int height, bool progressive)
{
    QByteArray frame;
    frame += char(8);
    frame += char(height >> 8);
    frame += char(height & 0xFF);
    frame += char(width >> 8);
    frame += char(width & 0xFF);
    frame += QByteArray("\x01\x01\x11\x00", 4);
    QByteArray huffman;
    for (const char tableClass : {char(0x00), char(0x10)})
        huffman += tableClass + QByteArray("\x01", 1) + QByteArray(15, '\0') + QByteArray(1, '\0');
    return QByteArray("\xFF\xD8", 2) + jpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'))
           + jpegSegment(progressive ? 0xC2 : 0xC0, frame) + jpegSegment(0xC4, huffman);
}

// A scan of the one component over the given coefficients, with no data:
// the decoder fills in zeros and goes on.
inline QByteArray jpegScan(int from, int to)
{
    QByteArray scan("\x01\x01\x00", 3);
    scan += char(from);
    scan += char(to);
    scan += char(0);
    return jpegSegment(0xDA, scan);
}

inline const QByteArray jpegEnd{"\xFF\xD9", 2};

// A header announcing width x height pixels, then a scan of a few bytes.
inline QByteArray hugeJpeg(int width, int height)
{
    return jpegHead(width, height, false) + jpegScan(0, 63) + QByteArray(16, '\0') + jpegEnd;
}

// A small progressive picture whose DC scan is repeated scans times.
inline QByteArray manyScanJpeg(int scans, int side = 512)
{
    QByteArray jpeg = jpegHead(side, side, true);
    for (int i = 0; i < scans; ++i)
        jpeg += jpegScan(0, 0);
    return jpeg + jpegEnd;
}

inline bool writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace vexlo::testing
