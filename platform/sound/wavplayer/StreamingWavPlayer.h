// SPDX-License-Identifier: MIT

#pragma once

#include "platform/sound/WavPlayer.h"
#include "platform/sound/wavplayer/AudioOutput.h"

#include <QObject>
#include <QPointer>

namespace vexlo {

class WavPlayback;

// The WAV player plugin: the file streamed from the disk to the default audio
// output, and everything of it released once it has sounded. Whatever the
// output does, the player is told once, through the event loop, and a file
// the output cannot sound brings the caller's stand-in.
class StreamingWavPlayer : public QObject, public WavPlayer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VexloWavPlayer_iid)
    Q_INTERFACES(vexlo::WavPlayer)
public:
    // Tests give an output of their own.
    explicit StreamingWavPlayer(AudioOutputOpener openOutput = {});

    bool playing() const override;
    void play(const QString& path, std::function<void()> cannotPlay) override;

private:
    AudioOutputOpener openOutput_;
    // Owned by the application, so that it goes before the audio stack does
    // at the end of the run; it deletes itself when it ends.
    QPointer<WavPlayback> playback_;
};

} // namespace vexlo
