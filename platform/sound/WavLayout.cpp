// SPDX-License-Identifier: MIT

#include "platform/sound/WavLayout.h"

#include "platform/files/LittleEndian.h"

#include <QIODevice>
#include <QtEndian>

namespace vexlo {

namespace {

constexpr quint16 PcmTag = 1;
constexpr quint16 FloatTag = 3;
constexpr quint16 ExtensibleTag = 0xFFFE;

// Fills the sample layout from a "fmt " chunk's body; false when the player
// cannot sound it.
bool readFormat(const QByteArray& body, WavLayout& layout)
{
    if (body.size() < 16)
        return false;
    quint16 tag = u16(body, 0);
    layout.channels = u16(body, 2);
    const quint32 rate = u32(body, 4);
    layout.bitsPerSample = u16(body, 14);
    if (tag == ExtensibleTag) {
        // The sub-format's first two bytes are the plain format tag.
        if (body.size() < 26)
            return false;
        tag = u16(body, 24);
    }
    if (layout.channels < 1 || layout.channels > WavLimits::MaxChannels || rate < WavLimits::MinSampleRate
        || rate > WavLimits::MaxSampleRate)
        return false;
    layout.sampleRate = static_cast<int>(rate);
    switch (tag) {
    case PcmTag:
        layout.encoding = layout.bitsPerSample == 8 ? WavLayout::Encoding::UnsignedInt : WavLayout::Encoding::SignedInt;
        return layout.bitsPerSample == 8 || layout.bitsPerSample == 16 || layout.bitsPerSample == 24
               || layout.bitsPerSample == 32;
    case FloatTag:
        layout.encoding = WavLayout::Encoding::Float;
        return layout.bitsPerSample == 32;
    default:
        return false;
    }
}

// Writers that stream leave the data size at 0 or all ones.
bool streamedSize(quint32 size)
{
    return size == 0 || size == 0xFFFFFFFFu;
}

} // namespace

std::optional<WavLayout> ReadWavLayout(QIODevice& file)
{
    if (!file.seek(0))
        return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    const qint64 fileSize = file.size();
    WavLayout layout;
    bool formatRead = false;
    // Where the samples lie and how many bytes their chunk claims; RIFF lets
    // them come before their format.
    qint64 dataBody = -1;
    quint32 dataSize = 0;
    // Each chunk header moves on by at least 8 bytes, so the walk ends with
    // the file whatever the sizes claim.
    for (qint64 at = 12; at + 8 <= fileSize && (!formatRead || dataBody < 0);) {
        if (!file.seek(at))
            return std::nullopt;
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return std::nullopt;
        const quint32 size = u32(header, 4);
        const qint64 body = at + 8;
        if (header.startsWith("fmt ") && !formatRead) {
            // A format chunk is small; one that claims more is read no further
            // than its known fields.
            const QByteArray fields = file.read(qMin<qint64>(size, 40));
            if (!readFormat(fields, layout))
                return std::nullopt;
            formatRead = true;
        } else if (header.startsWith("data") && dataBody < 0) {
            dataBody = body;
            dataSize = size;
            // A streamed file's samples run to its end: nothing can follow.
            if (streamedSize(size))
                break;
        }
        // Chunks are padded to an even size.
        at = body + static_cast<qint64>(size) + (size & 1);
    }
    if (!formatRead || dataBody < 0 || layout.frameBytes() <= 0)
        return std::nullopt;
    layout.dataOffset = dataBody;
    // The samples end with the file when their size is unknown or claims
    // more than the file holds.
    qint64 bytes = fileSize - dataBody;
    if (!streamedSize(dataSize))
        bytes = qMin<qint64>(bytes, dataSize);
    layout.dataBytes = bytes - bytes % layout.frameBytes();
    return layout.dataBytes > 0 ? std::optional<WavLayout>(layout) : std::nullopt;
}

} // namespace vexlo
