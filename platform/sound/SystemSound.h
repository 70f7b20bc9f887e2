// SPDX-License-Identifier: MIT

#pragma once

#include "platform/sound/SoundDevice.h"

#include <QPluginLoader>

namespace vexlo {

class DesktopBell;
class WavPlayer;

// The program's sounds, each from a plugin beside the program loaded on first
// use: the desktop's standard beep through the sound server (the X bell when
// no server plays it, or when there is no bell plugin), and the WAV player.
// Without the WAV player every WAV request beeps.
class SystemSoundDevice final : public SoundDevice {
public:
    // xBell stands in for the X server's bell when given. Without a bell
    // plugin path every beep is the X bell.
    explicit SystemSoundDevice(const QString& pluginPath = DefaultPluginPath(), std::function<void()> xBell = {},
                               const QString& bellPluginPath = {});

    void beep() override;
    bool wavPlaying() const override;
    void playWav(const QString& path, std::function<void()> cannotPlay) override;

    // The plugin files of this program (see PluginPathFor).
    static QString DefaultPluginPath();
    static QString DefaultBellPluginPath();
    // A plugin beside a program in programDirectory, as built, or else in its
    // installed place, "../lib/vexlo/plugins/" from the program.
    static QString PluginPathFor(const QString& programDirectory,
                                 const QString& fileName = QStringLiteral("libvexlo_wavplayer.so"));

private:
    WavPlayer* player();
    DesktopBell* desktopBell();
    void ringXBell() const;

    QPluginLoader loader_;
    QPluginLoader bellLoader_;
    std::function<void()> xBell_;
    WavPlayer* player_ = nullptr;
    DesktopBell* desktopBell_ = nullptr;
    bool loadTried_ = false;
    bool bellLoadTried_ = false;
};

// The program's one sound device.
SoundDevice& SystemSound();

} // namespace vexlo
