// SPDX-License-Identifier: MIT

#include "options/SoundTest.h"

#include "platform/AlarmSound.h"

#include <QFileInfo>

namespace vexlo {

void TestAlarmSound(int soundChoice, const QString& wavPath, SoundDevice& device)
{
    switch (soundChoice) {
    case SpeakerBeep:
        device.beep();
        return;
    case WavFile:
        if (!wavPath.isEmpty() && QFileInfo(wavPath).isFile() && !device.wavPlaying())
            device.playWav(wavPath, [] {});
        return;
    default:
        return;
    }
}

} // namespace vexlo
