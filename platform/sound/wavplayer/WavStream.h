// SPDX-License-Identifier: MIT

#pragma once

#include "platform/sound/WavLayout.h"

#include <QAudioFormat>
#include <QFile>
#include <QIODevice>

#include <memory>

namespace vexlo {

// The samples of a WAV file, read from the disk a little at a time as the
// audio output asks for them, so a sound of any length holds no more memory
// than the output's own buffer. 24-bit samples come out as 32-bit ones, which
// every output takes.
class WavStream : public QIODevice {
public:
    // The stream of the file at path, open, or null for a file that is
    // missing or that the player cannot sound.
    static std::unique_ptr<WavStream> Open(const QString& path);

    QAudioFormat format() const;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    WavStream() = default;

    QFile file_;
    WavLayout layout_;
    // Bytes of the file's samples not yet read.
    qint64 left_ = 0;
};

} // namespace vexlo
