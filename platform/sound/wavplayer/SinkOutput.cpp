// SPDX-License-Identifier: MIT

#include "platform/sound/wavplayer/SinkOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace vexlo {

// Wraps one QAudioSink behind the AudioOutput interface: start() lets the sink pull samples from
// the source, and the sink's state changes are passed on as this object's own signal.
SinkOutput::SinkOutput(const QAudioDevice& device, const QAudioFormat& format)
    : sink_(std::make_unique<QAudioSink>(device, format))
{
    connect(sink_.get(), &QAudioSink::stateChanged, this, &AudioOutput::stateChanged);
}

SinkOutput::~SinkOutput()
{
    // Disconnected first, because stop() can itself change the state and would report it through
    // an object being destroyed.
    sink_->disconnect(this);
    sink_->stop();
}

void SinkOutput::start(QIODevice* source)
{
    sink_->start(source);
}

QAudio::Error SinkOutput::error() const
{
    return sink_->error();
}

qint64 SinkOutput::heldMs() const
{
    // durationForBytes() counts microseconds. The whole buffer is taken as held, however full it
    // is.
    return sink_->format().durationForBytes(sink_->bufferSize()) / 1000;
}

std::unique_ptr<AudioOutput> OpenDefaultOutput(const QAudioFormat& format)
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull() || !output.isFormatSupported(format))
        return nullptr;
    return std::make_unique<SinkOutput>(output, format);
}

} // namespace vexlo
