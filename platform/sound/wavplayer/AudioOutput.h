// SPDX-License-Identifier: MIT

#pragma once

#include <QAudio>
#include <QAudioFormat>
#include <QObject>

#include <functional>
#include <memory>

class QIODevice;

namespace vexlo {

// Where a WAV file's samples go: the sound server's output in the program, a
// stand-in in tests. An output may report a failure from inside start(), and
// any later state at any moment, so whoever listens must not assume it has
// returned from start() first.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    // Starts pulling samples from source, which must outlive the output.
    virtual void start(QIODevice* source) = 0;
    virtual QAudio::Error error() const = 0;
    // How long the samples the output has taken but not yet sounded last.
    virtual qint64 heldMs() const = 0;

signals:
    void stateChanged(QAudio::State state);
};

// Opens an output for the format, or null when none takes it.
using AudioOutputOpener = std::function<std::unique_ptr<AudioOutput>(const QAudioFormat& format)>;

} // namespace vexlo
