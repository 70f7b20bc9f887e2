// SPDX-License-Identifier: MIT

// Reading where a WAV file's samples lie, from well-formed files and from
// files whose chunk sizes lie.

#include "platform/sound/WavLayout.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Builds WAV files in memory, byte by byte, and checks what ReadWavLayout() makes of them. The
// little-endian helpers feed the format and chunk builders, riff() wraps the chunks in a file
// header, and layoutOf() reads the result through a QBuffer. One test compares the encoding,
// format and sample position found in acceptable files; the other expects no layout at all. Since
// the builders can write a size that differs from the body, both tests also cover files that
// misstate their own lengths.
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Writes the claimed size as given, true or not, and adds no pad byte. Four characters are read
// from id, so "fmt " needs its trailing space.
QByteArray chunk(const char* id, const QByteArray& body, quint32 claimed)
{
    return QByteArray(id, 4) + le32(claimed) + body;
}

// The honest form: the size is that of the body, and an odd body gets a pad byte that the size
// leaves out. "abc" claims 3 but takes 4 bytes after the 8-byte header.
QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray c = chunk(id, body, static_cast<quint32>(body.size()));
    if (body.size() % 2)
        c += '\0';
    return c;
}

// Gives the 16 bytes of a plain format body. Stereo at 16 bits and 44100 Hz has an align of 2 * 16
// / 8 = 4 and so 176400 bytes a second.
QByteArray fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 align = static_cast<quint16>(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

// The outer tag says only that the format is extended; the sample encoding is in subTag. The 22
// counts the bytes after it, 2 + 4 + 2 + 14, which makes the body 40 bytes long.
QByteArray extensibleFmt(quint16 subTag, quint16 channels, quint32 rate, quint16 bits)
{
    return fmt(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(3) + le16(subTag)
           + QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

QByteArray riff(const QByteArray& chunks)
{
    // The 4 added to the size is the "WAVE" mark, which the RIFF size includes.
    return "RIFF" + le32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

// Takes a copy because QBuffer needs an array it may modify, and one that lives as long as the
// reading.
std::optional<WavLayout> layoutOf(QByteArray bytes)
{
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    return ReadWavLayout(file);
}

TEST(WavLayout, FindsTheSamplesOfTheFilesThePlayerCanSound)
{
    // 400 bytes divide evenly into frames of 1, 2, 4 or 8 bytes but not into the 6-byte frames of
    // 24-bit stereo, which leave 400 % 6 = 4 bytes over and so 396.
    const QByteArray samples(400, '\x11');
    struct Case {
        const char* what;
        QByteArray file;
        WavLayout::Encoding encoding;
        int channels, rate, bits;
        qint64 offset, bytes;
    };
    // Offsets count from the start of the file. The usual 44 is 12 for the RIFF header, 8 + 16 for
    // the format chunk and 8 for the data header. The odd LIST chunk adds 8 + 3 + 1 and gives 56;
    // data placed first begins at 12 + 8 = 20. A data size of zero or beyond the file means the
    // samples run to its end, provided the format came first.
    const Case cases[] = {
        {"16-bit stereo", riff(chunk("fmt ", fmt(1, 2, 44100, 16)) + chunk("data", samples)),
         WavLayout::Encoding::SignedInt, 2, 44100, 16, 44, 400},
        {"8-bit, after an odd-sized chunk and its pad byte",
         riff(chunk("fmt ", fmt(1, 1, 8000, 8)) + chunk("LIST", "abc") + chunk("data", samples)),
         WavLayout::Encoding::UnsignedInt, 1, 8000, 8, 56, 400},
        {"24-bit, a last partial frame left out", riff(chunk("fmt ", fmt(1, 2, 48000, 24)) + chunk("data", samples)),
         WavLayout::Encoding::SignedInt, 2, 48000, 24, 44, 396},
        {"extensible float", riff(chunk("fmt ", extensibleFmt(3, 2, 48000, 32)) + chunk("data", samples)),
         WavLayout::Encoding::Float, 2, 48000, 32, 20 + 40 + 8, 400},
        {"a data chunk claiming 3.75 GiB ends with the file",
         riff(chunk("fmt ", fmt(1, 1, 8000, 16)) + chunk("data", samples, 0xF0000000u)), WavLayout::Encoding::SignedInt,
         1, 8000, 16, 44, 400},
        {"a streamed file's unknown data size", riff(chunk("fmt ", fmt(1, 1, 8000, 16)) + chunk("data", samples, 0)),
         WavLayout::Encoding::SignedInt, 1, 8000, 16, 44, 400},
        {"samples before their format", riff(chunk("data", samples) + chunk("fmt ", fmt(1, 1, 22050, 16))),
         WavLayout::Encoding::SignedInt, 1, 22050, 16, 20, 400},
        {"samples between a list and their format, which claims more than its fields",
         riff(chunk("LIST", "INFOabc") + chunk("data", samples) + chunk("fmt ", fmt(1, 2, 8000, 16) + "xyzw")),
         WavLayout::Encoding::SignedInt, 2, 8000, 16, 36, 400},
        {"the lowest rate", riff(chunk("fmt ", fmt(1, 1, WavLimits::MinSampleRate, 16)) + chunk("data", samples)),
         WavLayout::Encoding::SignedInt, 1, int(WavLimits::MinSampleRate), 16, 44, 400},
        {"the highest rate and the most channels",
         riff(chunk("fmt ", fmt(3, WavLimits::MaxChannels, WavLimits::MaxSampleRate, 32)) + chunk("data", samples)),
         WavLayout::Encoding::Float, WavLimits::MaxChannels, int(WavLimits::MaxSampleRate), 32, 44,
         400 - 400 % (WavLimits::MaxChannels * 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<WavLayout> layout = layoutOf(c.file);
        // Has to stop the test, since the lines below dereference the optional.
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->encoding, c.encoding);
        EXPECT_EQ(layout->channels, c.channels);
        EXPECT_EQ(layout->sampleRate, c.rate);
        EXPECT_EQ(layout->bitsPerSample, c.bits);
        EXPECT_EQ(layout->dataOffset, c.offset);
        EXPECT_EQ(layout->dataBytes, c.bytes);
    }
}

TEST(WavLayout, RefusesWhatThePlayerCannotSound)
{
    const QByteArray samples(64, '\x11');
    const QByteArray pcm = chunk("fmt ", fmt(1, 1, 8000, 16));
    // Sizes forgiven above are refused here when the data chunk comes first, because the format
    // after it can be found only by skipping an exact size. The rate and channel cases go one step
    // past WavLimits, whose own values are accepted above, so those limits are inclusive.
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"text", "ceci n'est pas un son"},
        {"an empty file", {}},
        {"RIFF but not WAVE", "RIFF" + le32(100) + "AVI " + pcm + chunk("data", samples)},
        {"mu-law samples", riff(chunk("fmt ", fmt(7, 1, 8000, 8)) + chunk("data", samples))},
        {"ADPCM samples", riff(chunk("fmt ", fmt(2, 1, 8000, 4)) + chunk("data", samples))},
        {"64-bit float", riff(chunk("fmt ", fmt(3, 1, 8000, 64)) + chunk("data", samples))},
        {"no channel", riff(chunk("fmt ", fmt(1, 0, 8000, 16)) + chunk("data", samples))},
        {"a rate of zero", riff(chunk("fmt ", fmt(1, 1, 0, 16)) + chunk("data", samples))},
        {"a format chunk too short", riff(chunk("fmt ", fmt(1, 1, 8000, 16).left(12)) + chunk("data", samples))},
        {"a rate the output divides by zero", riff(chunk("fmt ", fmt(1, 1, 10, 16)) + chunk("data", samples))},
        {"a rate just below the lowest",
         riff(chunk("fmt ", fmt(1, 1, WavLimits::MinSampleRate - 1, 16)) + chunk("data", samples))},
        {"a rate just above the highest",
         riff(chunk("fmt ", fmt(1, 1, WavLimits::MaxSampleRate + 1, 16)) + chunk("data", samples))},
        {"one channel too many",
         riff(chunk("fmt ", fmt(1, WavLimits::MaxChannels + 1, 8000, 16)) + chunk("data", samples))},
        {"samples of unknown size before their format, which cannot follow them",
         riff(chunk("data", samples, 0) + pcm)},
        {"samples claiming more than the file before their format", riff(chunk("data", samples, 0x10000) + pcm)},
        {"no data chunk", riff(pcm)},
        {"an empty data chunk", riff(pcm + chunk("data", {}))},
        {"a chunk claiming more than the file before the data",
         riff(pcm + chunk("LIST", "abcd", 0x7FFFFFF0u) + chunk("data", samples))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(layoutOf(c.file).has_value());
    }
}

} // namespace
} // namespace vexlo
