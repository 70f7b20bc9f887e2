// SPDX-License-Identifier: MIT

#include "platform/sound/SystemSound.h"

#include "platform/sound/DesktopBell.h"
#include "platform/sound/WavPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace vexlo {

SystemSoundDevice::SystemSoundDevice(const QString& pluginPath, std::function<void()> xBell,
                                     const QString& bellPluginPath)
    : loader_(pluginPath),
      bellLoader_(bellPluginPath),
      xBell_(std::move(xBell))
{
    bellLoadTried_ = bellPluginPath.isEmpty();
}

QString SystemSoundDevice::DefaultPluginPath()
{
    return PluginPathFor(QCoreApplication::applicationDirPath());
}

QString SystemSoundDevice::DefaultBellPluginPath()
{
    return PluginPathFor(QCoreApplication::applicationDirPath(), QStringLiteral("libvexlo_bell.so"));
}

QString SystemSoundDevice::PluginPathFor(const QString& programDirectory, const QString& fileName)
{
    // Libraries do not belong in an installed bin/ folder, so the install
    // puts the plugins in the program's own plugin folder.
    const QString beside = programDirectory + QLatin1Char('/') + fileName;
    const QString installed = QDir::cleanPath(programDirectory + QStringLiteral("/../lib/vexlo/plugins/") + fileName);
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

void SystemSoundDevice::ringXBell() const
{
    if (xBell_)
        xBell_();
    else
        QApplication::beep();
}

DesktopBell* SystemSoundDevice::desktopBell()
{
    if (!bellLoadTried_) {
        bellLoadTried_ = true;
        // Kept to the end of the run, as the WAV player is.
        desktopBell_ = qobject_cast<DesktopBell*>(bellLoader_.instance());
    }
    return desktopBell_;
}

void SystemSoundDevice::beep()
{
    // Most desktops do not send the X bell to the speakers: the sound server
    // plays the theme's beep, and the X bell is what is left without one.
    if (DesktopBell* bell = desktopBell())
        bell->ring([this] { ringXBell(); });
    else
        ringXBell();
}

WavPlayer* SystemSoundDevice::player()
{
    if (!loadTried_) {
        loadTried_ = true;
        // The plugin lives until the end of the run: its player may still be
        // sounding when the program ends.
        player_ = qobject_cast<WavPlayer*>(loader_.instance());
    }
    return player_;
}

bool SystemSoundDevice::wavPlaying() const
{
    return player_ && player_->playing();
}

void SystemSoundDevice::playWav(const QString& path, std::function<void()> cannotPlay)
{
    if (WavPlayer* wav = player())
        wav->play(path, std::move(cannotPlay));
    else
        cannotPlay();
}

SoundDevice& SystemSound()
{
    static SystemSoundDevice device(SystemSoundDevice::DefaultPluginPath(), {},
                                    SystemSoundDevice::DefaultBellPluginPath());
    return device;
}

void PlayAlarmSound(std::int32_t son, const QString& wav)
{
    PlayAlarmSound(son, wav, SystemSound());
}

} // namespace vexlo
