// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include <optional>

class QIODevice;

namespace vexlo {

// What the audio output was measured to play, through the sound server's
// null sink, with every sample format at both ends of the bounds: below 50 Hz
// Qt Multimedia divides by zero (its 20 ms period holds no sample), up to
// 200 Hz the output runs dry at once and sometimes cuts the sound short, from
// 300 Hz on it plays cleanly, and above 384 kHz it refuses the format; up to
// 24 channels play, from 25 the output refuses to open. The lowest rate keeps
// a margin above the last one that misbehaved. Files outside these bounds are
// refused before they reach the output.
namespace WavLimits {
constexpr quint32 MinSampleRate = 1000;
constexpr quint32 MaxSampleRate = 384000;
constexpr int MaxChannels = 24;
} // namespace WavLimits

// Where the samples of a WAV file lie and how they are laid out, as far as the
// file really holds them: a data chunk that claims more than the file has
// ends with the file.
struct WavLayout {
    enum class Encoding { UnsignedInt, SignedInt, Float };
    Encoding encoding = Encoding::SignedInt;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataOffset = 0;
    // Whole frames only.
    qint64 dataBytes = 0;

    int frameBytes() const { return channels * bitsPerSample / 8; }
};

// Reads the layout of the WAV file open in file, or nothing for a file the
// player cannot sound: not RIFF WAVE, no format or data chunk, samples other
// than 8-bit unsigned, 16-, 24- or 32-bit signed or 32-bit float PCM, or a
// rate or channel count outside WavLimits. The chunks may come in any order.
// Reads the chunk headers only, whatever sizes they claim.
std::optional<WavLayout> ReadWavLayout(QIODevice& file);

} // namespace vexlo
