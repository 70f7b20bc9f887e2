#include "platform/SystemSound.h"

#include "platform/WavPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace vexlo {

SystemSoundDevice::SystemSoundDevice(const QString& pluginPath, std::function<void()> bell)
    : loader_(pluginPath), bell_(std::move(bell))
{
}

QString SystemSoundDevice::DefaultPluginPath()
{
    return PluginPathFor(QCoreApplication::applicationDirPath());
}

QString SystemSoundDevice::PluginPathFor(const QString& programDirectory)
{
    // Libraries do not belong in an installed bin/ folder, so the install
    // puts the plugin in the program's own plugin folder.
    const QString beside = programDirectory + QStringLiteral("/libvexlo_wavplayer.so");
    const QString installed =
        QDir::cleanPath(programDirectory + QStringLiteral("/../lib/vexlo/plugins/libvexlo_wavplayer.so"));
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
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
    static SystemSoundDevice device;
    return device;
}

void PlayAlarmSound(std::int32_t son, const QString& wav)
{
    PlayAlarmSound(son, wav, SystemSound());
}

} // namespace vexlo
