/*
 * Sounds alarms by a beep or by a WAV file played through a plugin. The plugin is loaded at the
 * first playWav call, and player() keeps the outcome for later calls. The short form of
 * PlayAlarmSound hands the work to the full one with the device shared by the whole program.
 */
#include "alarms/SystemSound.h"

#include "alarms/WavPlayer.h"

#include <QApplication>

namespace vexlo {

SystemSoundDevice::SystemSoundDevice(const QString& pluginPath, std::function<void()> bell)
    : loader_(pluginPath), bell_(std::move(bell))
{
}

QString SystemSoundDevice::DefaultPluginPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libvexlo_wavplayer.so");
}

void SystemSoundDevice::beep()
{
    if (bell_)
        bell_();
    else
        QApplication::beep();
}

WavPlayer* SystemSoundDevice::player()
{
    // The flag records the attempt, not its success: after a failed load player_ stays null and no
    // further load is tried.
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
    // Looks only at a player already obtained, so asking never loads the plugin.
    return player_ && player_->playing();
}

void SystemSoundDevice::playWav(const QString& path, std::function<void()> cannotPlay)
{
    // Without a player the callback runs at once, within this call, so it must then hold a
    // function.
    if (WavPlayer* wav = player())
        wav->play(path, std::move(cannotPlay));
    else
        cannotPlay();
}

SoundDevice& SystemSound()
{
    // Built at the first call and shared by all later ones.
    static SystemSoundDevice device;
    return device;
}

void PlayAlarmSound(std::int32_t son, const QString& wav)
{
    PlayAlarmSound(son, wav, SystemSound());
}

} // namespace vexlo
