// SPDX-License-Identifier: MIT

#pragma once

#include "platform/sound/wavplayer/AudioOutput.h"

class QAudioDevice;
class QAudioSink;

namespace vexlo {

// The default audio output of the sound server, as Qt Multimedia reaches it.
class SinkOutput final : public AudioOutput {
    Q_OBJECT
public:
    SinkOutput(const QAudioDevice& device, const QAudioFormat& format);
    ~SinkOutput() override;

    void start(QIODevice* source) override;
    QAudio::Error error() const override;
    qint64 heldMs() const override;

private:
    std::unique_ptr<QAudioSink> sink_;
};

// The default output, asked afresh at each call, when it takes the format.
std::unique_ptr<AudioOutput> OpenDefaultOutput(const QAudioFormat& format);

} // namespace vexlo
