// SPDX-License-Identifier: MIT

#include "platform/sound/wavplayer/StreamingWavPlayer.h"

#include "platform/sound/wavplayer/SinkOutput.h"
#include "platform/sound/wavplayer/WavPlayback.h"
#include "platform/sound/wavplayer/WavStream.h"

#include <QCoreApplication>

namespace vexlo {

// Opens the file as a stream, then an output for that stream's format, and hands both to a
// WavPlayback parented to the application. Without either one, cannotPlay runs before play()
// returns.
StreamingWavPlayer::StreamingWavPlayer(AudioOutputOpener openOutput)
    : openOutput_(openOutput ? std::move(openOutput) : AudioOutputOpener(OpenDefaultOutput))
{
}

bool StreamingWavPlayer::playing() const
{
    // The pointer turns null when the playback deletes itself.
    return playback_ && playback_->running();
}

void StreamingWavPlayer::play(const QString& path, std::function<void()> cannotPlay)
{
    std::unique_ptr<WavStream> stream = WavStream::Open(path);
    std::unique_ptr<AudioOutput> output = stream ? openOutput_(stream->format()) : nullptr;
    if (!output) {
        cannotPlay();
        return;
    }
    playback_ = new WavPlayback(std::move(stream), std::move(output), QCoreApplication::instance());
    // Connecting after the construction misses no end: the playback receives output states through
    // queued calls only.
    connect(playback_, &WavPlayback::ended, this, [cannotPlay = std::move(cannotPlay)](bool failed) {
        if (failed)
            cannotPlay();
    });
}

} // namespace vexlo
