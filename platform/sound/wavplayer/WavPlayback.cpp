// SPDX-License-Identifier: MIT

#include "platform/sound/wavplayer/WavPlayback.h"

#include "platform/sound/wavplayer/WavStream.h"

#include <QCoreApplication>

namespace vexlo {

WavPlayback::WavPlayback(std::unique_ptr<WavStream> stream, std::unique_ptr<AudioOutput> output, QObject* parent)
    : QObject(parent),
      stream_(std::move(stream)),
      output_(std::move(output))
{
    drained_.setSingleShot(true);
    connect(&drained_, &QTimer::timeout, this, [this] { end(false); });
    // Queued: an output that fails at once reports it inside start().
    connect(output_.get(), &AudioOutput::stateChanged, this, &WavPlayback::stateChanged, Qt::QueuedConnection);
    output_->start(stream_.get());
}

WavPlayback::~WavPlayback()
{
    // No report of the output's, sent or already queued, reaches a playback
    // that is going: Qt's output runs the event loop while it closes.
    output_->disconnect(this);
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    output_.reset();
}

void WavPlayback::stateChanged(QAudio::State state)
{
    if (ended_)
        return;
    switch (state) {
    case QAudio::IdleState:
        // Everything is read (else the disk was slow for a moment); what the
        // output still holds sounds before the playback goes.
        if (!drained_.isActive() && stream_->bytesAvailable() == 0)
            drained_.start(static_cast<int>(qMin<qint64>(output_->heldMs(), 60000)) + 100);
        return;
    case QAudio::StoppedState:
        // Stopped before the end: the output failed, or went away under it.
        // While the last samples drain, the sound has already been heard.
        end(!drained_.isActive() && output_->error() != QAudio::NoError);
        return;
    case QAudio::ActiveState:
    case QAudio::SuspendedState:
        return;
    }
}

void WavPlayback::end(bool failed)
{
    ended_ = true;
    drained_.stop();
    emit ended(failed);
    // Not deleted here: this may run inside a slot of its own timer.
    deleteLater();
}

} // namespace vexlo
