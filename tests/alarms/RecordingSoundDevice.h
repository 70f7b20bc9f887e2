// SPDX-License-Identifier: MIT

#pragma once

#include "platform/sound/SoundDevice.h"

#include <QStringList>

namespace vexlo::testing {

// A sound device that records what it is asked to do. A WAV "plays" until
// finish() or fail() ends it.
class RecordingSoundDevice : public SoundDevice {
public:
    int beeps = 0;
    QStringList wavs;

    void beep() override { ++beeps; }
    bool wavPlaying() const override { return playing_; }
    void playWav(const QString& path, std::function<void()> cannotPlay) override
    {
        wavs << path;
        playing_ = true;
        cannotPlay_ = std::move(cannotPlay);
    }

    void finish() { playing_ = false; }
    void fail()
    {
        playing_ = false;
        if (cannotPlay_)
            cannotPlay_();
    }

private:
    bool playing_ = false;
    std::function<void()> cannotPlay_;
};

} // namespace vexlo::testing
