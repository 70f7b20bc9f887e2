// SPDX-License-Identifier: MIT

#pragma once

#include "platform/sound/wavplayer/AudioOutput.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace vexlo {

class WavStream;

// One WAV file sounding through one output, from start to end. It owns both,
// and they go only with it: the output is never used after it is released.
// The output's reports reach it through the event loop, never from inside a
// call it makes, so it never runs on while the output is mid-call either.
class WavPlayback : public QObject {
    Q_OBJECT
public:
    // Starts at once. The playback deletes itself once it has ended.
    WavPlayback(std::unique_ptr<WavStream> stream, std::unique_ptr<AudioOutput> output, QObject* parent);
    ~WavPlayback() override;

    // False once it has ended.
    bool running() const { return !ended_; }

signals:
    // Once, when the sound is over: sounded to its end, or cut by a failure
    // of the output (no server, a server gone, a format refused).
    void ended(bool failed);

private:
    void stateChanged(QAudio::State state);
    void end(bool failed);

    // Declared before the output, so that it outlives the output that reads it.
    std::unique_ptr<WavStream> stream_;
    std::unique_ptr<AudioOutput> output_;
    // What the output holds once the stream is read through still sounds.
    QTimer drained_;
    bool ended_ = false;
};

} // namespace vexlo
