#pragma once

#include "platform/WavPlayer.h"

#include <QObject>
#include <QPointer>

class QSoundEffect;

namespace vexlo {

// The WAV player plugin: one QSoundEffect, made on the first request.
class SoundEffectPlayer : public QObject, public WavPlayer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VexloWavPlayer_iid)
    Q_INTERFACES(vexlo::WavPlayer)
public:
    bool playing() const override;
    void play(const QString& path, std::function<void()> cannotPlay) override;

private:
    QSoundEffect* effect();
    void failed();

    QPointer<QSoundEffect> effect_;
    std::function<void()> cannotPlay_;
    bool starting_ = false;
};

} // namespace vexlo
