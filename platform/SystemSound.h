#pragma once

#include "platform/AlarmSound.h"

#include <QPluginLoader>

namespace vexlo {

class WavPlayer;

// The desktop's bell, and the WAV player plugin beside the program, loaded on
// the first WAV request. Without the plugin every WAV request rings the bell.
class SystemSoundDevice final : public SoundDevice {
public:
    explicit SystemSoundDevice(const QString& pluginPath = DefaultPluginPath(),
                               std::function<void()> bell = {});

    void beep() override;
    bool wavPlaying() const override;
    void playWav(const QString& path, std::function<void()> cannotPlay) override;

    // The plugin file of this program (see PluginPathFor).
    static QString DefaultPluginPath();
    // The plugin beside a program in programDirectory, as built, or else in
    // its installed place, "../lib/vexlo/plugins/" from the program.
    static QString PluginPathFor(const QString& programDirectory);

private:
    WavPlayer* player();

    QPluginLoader loader_;
    std::function<void()> bell_;
    WavPlayer* player_ = nullptr;
    bool loadTried_ = false;
};

// The program's one sound device.
SoundDevice& SystemSound();

} // namespace vexlo
