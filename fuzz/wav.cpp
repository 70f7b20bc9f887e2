// SPDX-License-Identifier: MIT

// A WAV file as the player reads it: its layout, then its samples streamed
// to the end in reads of uneven sizes, as the audio output asks for them.

#include "FuzzFolder.h"
#include "platform/sound/WavLayout.h"
#include "platform/sound/wavplayer/WavStream.h"

#include <QBuffer>

#include <cstdlib>

namespace {

bool withinLimits(const vexlo::WavLayout& l, qint64 fileSize)
{
    using namespace vexlo;
    const bool knownBits =
        l.bitsPerSample == 8 || l.bitsPerSample == 16 || l.bitsPerSample == 24 || l.bitsPerSample == 32;
    return knownBits && l.channels >= 1 && l.channels <= WavLimits::MaxChannels
           && l.sampleRate >= int(WavLimits::MinSampleRate) && l.sampleRate <= int(WavLimits::MaxSampleRate)
           && l.dataOffset >= 20 && l.dataBytes > 0 && l.dataBytes % l.frameBytes() == 0
           && l.dataOffset + l.dataBytes <= fileSize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vexlo;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<WavLayout> layout = ReadWavLayout(buffer);
    if (layout && !withinLimits(*layout, bytes.size()))
        std::abort();

    std::unique_ptr<WavStream> stream = WavStream::Open(fuzz::writeInput(QStringLiteral("son.wav"), data, size));
    if (bool(stream) != layout.has_value())
        std::abort();
    if (!stream)
        return 0;
    // What the output gets: every sample, 24-bit ones widened to 32 bits.
    const qint64 expected = layout->bitsPerSample == 24 ? layout->dataBytes / 3 * 4 : layout->dataBytes;
    if (stream->bytesAvailable() != expected)
        std::abort();
    QByteArray out;
    char chunk[4099];
    for (qint64 asked = 1; !stream->atEnd(); asked = asked * 7 % 4099 + 1) {
        const qint64 got = stream->read(chunk, asked);
        if (got <= 0)
            break;
        out.append(chunk, got);
    }
    if (out.size() != expected || (layout->bitsPerSample != 24 && out != bytes.mid(layout->dataOffset, expected)))
        std::abort();
    return 0;
}
