// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

namespace vexlo {

// The WAV player the program loads as a plugin the first time a WAV file must
// play, so that a clock that never plays one never loads the multimedia stack.
class WavPlayer {
public:
    virtual ~WavPlayer() = default;
    // True while a file is loading or playing.
    virtual bool playing() const = 0;
    // Starts the file and returns at once; cannotPlay runs once the file turns
    // out to be missing or unplayable, no audio output accepts it, or the
    // output fails before the end of the sound (its sound server gone).
    virtual void play(const QString& path, std::function<void()> cannotPlay) = 0;
};

} // namespace vexlo

#define VexloWavPlayer_iid "org.vexlo.WavPlayer/1"
Q_DECLARE_INTERFACE(vexlo::WavPlayer, VexloWavPlayer_iid)
