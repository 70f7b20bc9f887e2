// SPDX-License-Identifier: MIT

#include "platform/sound/wavplayer/WavStream.h"

#include "platform/files/RegularFile.h"

#include <algorithm>
#include <array>

#include <unistd.h>

namespace vexlo {

namespace {

// The most read from the file at once, whatever the output asks.
constexpr qint64 ReadChunk = 64 * 1024;

} // namespace

std::unique_ptr<WavStream> WavStream::Open(const QString& path)
{
    // Opened by the path's own bytes, as the settings keep them: a name
    // written in another code page is found as it stands on the disk. A
    // FIFO or a device is refused without waiting on it.
    RegularFile regular(path);
    if (regular.status() != RegularFile::Status::Open)
        return nullptr;
    std::unique_ptr<WavStream> stream(new WavStream);
    const int fd = regular.release();
    if (!stream->file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    const std::optional<WavLayout> layout = ReadWavLayout(stream->file_);
    if (!layout || !stream->file_.seek(layout->dataOffset))
        return nullptr;
    stream->layout_ = *layout;
    stream->left_ = layout->dataBytes;
    stream->open(QIODevice::ReadOnly);
    return stream;
}

QAudioFormat WavStream::format() const
{
    QAudioFormat format;
    format.setSampleRate(layout_.sampleRate);
    format.setChannelCount(layout_.channels);
    switch (layout_.encoding) {
    case WavLayout::Encoding::UnsignedInt:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case WavLayout::Encoding::Float:
        format.setSampleFormat(QAudioFormat::Float);
        break;
    case WavLayout::Encoding::SignedInt:
        format.setSampleFormat(layout_.bitsPerSample == 16 ? QAudioFormat::Int16 : QAudioFormat::Int32);
        break;
    }
    return format;
}

qint64 WavStream::bytesAvailable() const
{
    const qint64 left = layout_.bitsPerSample == 24 ? left_ / 3 * 4 : left_;
    return left + QIODevice::bytesAvailable();
}

qint64 WavStream::readData(char* data, qint64 maxSize)
{
    if (layout_.bitsPerSample != 24) {
        const qint64 wanted = std::min({maxSize, left_, ReadChunk});
        const qint64 read = file_.read(data, wanted);
        if (read <= 0) {
            // A file cut short since it was opened ends the sound.
            left_ = 0;
            return 0;
        }
        left_ -= read;
        return read;
    }
    // Three bytes a sample in the file, four out: the sample in the top
    // three bytes of a little-endian 32-bit one.
    std::array<char, 3 * 1024> packed;
    qint64 written = 0;
    while (maxSize - written >= 4 && left_ >= 3) {
        const qint64 samples = std::min({(maxSize - written) / 4, left_ / 3, qint64(packed.size() / 3)});
        const qint64 read = file_.read(packed.data(), samples * 3);
        if (read < 3) {
            left_ = 0;
            break;
        }
        left_ -= read;
        for (qint64 i = 0; i < read / 3; ++i) {
            char* out = data + written + i * 4;
            out[0] = 0;
            out[1] = packed[static_cast<std::size_t>(i * 3)];
            out[2] = packed[static_cast<std::size_t>(i * 3 + 1)];
            out[3] = packed[static_cast<std::size_t>(i * 3 + 2)];
        }
        written += read / 3 * 4;
    }
    return written;
}

} // namespace vexlo
