// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include <optional>

class QIODevice;

namespace vexlo {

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
// player cannot sound: not RIFF WAVE, no format or data chunk, or samples
// other than 8-bit unsigned, 16-, 24- or 32-bit signed or 32-bit float PCM.
// Reads the chunk headers only, whatever sizes they claim.
std::optional<WavLayout> ReadWavLayout(QIODevice& file);

} // namespace vexlo
