// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace vexlo {

// What makes the sounds: the desktop's bell and a WAV player. The program has
// one (SystemSound.h); tests record what is asked of a stand-in.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual void beep() = 0;
    // True while a WAV file started earlier is still loading or playing.
    virtual bool wavPlaying() const = 0;
    // Starts the file and returns at once. cannotPlay runs, now or later, when
    // the file is missing or cannot be played.
    virtual void playWav(const QString& path, std::function<void()> cannotPlay) = 0;
};

// Plays the sound a sound setting names and returns at once: 0 none, 1 the
// bell, 2 the WAV file wav. A WAV request while one still plays is dropped;
// an empty path, a missing file or one that cannot be played rings the bell,
// as the desktop's default sound stands in for a file it cannot find.
void PlayAlarmSound(std::int32_t son, const QString& wav, SoundDevice& device);

// The same with the program's own bell and WAV player.
void PlayAlarmSound(std::int32_t son, const QString& wav);

} // namespace vexlo
