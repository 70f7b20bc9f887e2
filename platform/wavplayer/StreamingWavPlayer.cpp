// SPDX-License-Identifier: MIT

#include "platform/wavplayer/StreamingWavPlayer.h"

#include "platform/wavplayer/WavStream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>

namespace vexlo {

bool StreamingWavPlayer::playing() const
{
    return !sink_.isNull();
}

void StreamingWavPlayer::play(const QString& path, std::function<void()> cannotPlay)
{
    std::unique_ptr<WavStream> stream = WavStream::Open(path);
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (!stream || output.isNull() || !output.isFormatSupported(stream->format())) {
        cannotPlay();
        return;
    }
    cannotPlay_ = std::move(cannotPlay);
    sounded_ = false;
    draining_ = false;
    sink_ = new QAudioSink(output, stream->format(), QCoreApplication::instance());
    source_ = stream.release();
    source_->setParent(sink_);
    connect(sink_, &QAudioSink::stateChanged, this, &StreamingWavPlayer::stateChanged);
    sink_->start(source_);
    if (sink_->error() != QAudio::NoError)
        stateChanged(QAudio::StoppedState);
}

void StreamingWavPlayer::stateChanged(QAudio::State state)
{
    if (!sink_)
        return;
    switch (state) {
    case QAudio::ActiveState:
        sounded_ = true;
        return;
    case QAudio::IdleState:
        // Everything is read (else the disk was slow for a moment); what the
        // output still holds sounds before the sink goes.
        if (!draining_ && source_->bytesAvailable() == 0) {
            draining_ = true;
            const qint64 heldMs = sink_->format().durationForBytes(sink_->bufferSize()) / 1000;
            QTimer::singleShot(heldMs + 100, this, &StreamingWavPlayer::release);
        }
        return;
    case QAudio::StoppedState:
        if (sink_->error() != QAudio::NoError && !sounded_) {
            // No output took it: the caller's stand-in sounds instead.
            const auto ring = std::exchange(cannotPlay_, {});
            release();
            if (ring)
                ring();
        } else if (!draining_) {
            release();
        }
        return;
    case QAudio::SuspendedState:
        return;
    }
}

void StreamingWavPlayer::release()
{
    cannotPlay_ = {};
    if (QAudioSink* sink = sink_.data()) {
        sink_.clear();
        source_ = nullptr;
        sink->disconnect(this);
        sink->stop();
        // Not deleted here: this may run inside the sink's own signal.
        sink->deleteLater();
    }
}

} // namespace vexlo
