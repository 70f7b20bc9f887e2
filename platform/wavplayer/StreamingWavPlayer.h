// SPDX-License-Identifier: MIT

#pragma once

#include "platform/WavPlayer.h"

#include <QAudio>
#include <QObject>
#include <QPointer>

class QAudioSink;

namespace vexlo {

class WavStream;

// The WAV player plugin: the file streamed from the disk to the default audio
// output, and everything of it released once it has sounded.
class StreamingWavPlayer : public QObject, public WavPlayer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VexloWavPlayer_iid)
    Q_INTERFACES(vexlo::WavPlayer)
public:
    bool playing() const override;
    void play(const QString& path, std::function<void()> cannotPlay) override;

private:
    void stateChanged(QAudio::State state);
    void release();

    // Owns the stream it reads. Owned by the application, so that it goes
    // before the audio stack does at the end of the run.
    QPointer<QAudioSink> sink_;
    WavStream* source_ = nullptr;
    std::function<void()> cannotPlay_;
    bool sounded_ = false;
    bool draining_ = false;
};

} // namespace vexlo
