#include "platform/wavplayer/SoundEffectPlayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace vexlo {

QSoundEffect* SoundEffectPlayer::effect()
{
    if (!effect_) {
        // Owned by the application, so it goes before the audio stack does at
        // the end of the run, whatever becomes of this plugin object.
        effect_ = new QSoundEffect(QCoreApplication::instance());
        connect(effect_, &QSoundEffect::statusChanged, this, [this] {
            if (effect_->status() == QSoundEffect::Error)
                failed();
        });
        connect(effect_, &QSoundEffect::playingChanged, this, [this] {
            if (effect_->isPlaying())
                starting_ = false;
        });
    }
    return effect_;
}

bool SoundEffectPlayer::playing() const
{
    return effect_ && (effect_->isPlaying() || (starting_ && effect_->status() == QSoundEffect::Loading));
}

void SoundEffectPlayer::play(const QString& path, std::function<void()> cannotPlay)
{
    cannotPlay_ = std::move(cannotPlay);
    if (!QFileInfo(path).isFile() || QMediaDevices::defaultAudioOutput().isNull()) {
        failed();
        return;
    }
    QSoundEffect* sound = effect();
    const QUrl source = QUrl::fromLocalFile(path);
    starting_ = true;
    if (sound->source() != source || sound->status() != QSoundEffect::Ready) {
        // A file that failed once is read afresh: it may have been mended.
        sound->setSource(QUrl());
        sound->setSource(source);
    }
    sound->play();
}

void SoundEffectPlayer::failed()
{
    starting_ = false;
    if (const auto ring = std::exchange(cannotPlay_, {}))
        ring();
}

} // namespace vexlo
