// SPDX-License-Identifier: MIT

#include "options/SoundTest.h"

#include "platform/sound/SoundDevice.h"
#include "platform/files/PathBytes.h"

namespace vexlo {

void TestAlarmSound(int soundChoice, const QString& wavPath, SoundDevice& device)
{
    switch (soundChoice) {
    case SpeakerBeep:
        device.beep();
        return;
    case WavFile:
        if (!wavPath.isEmpty() && PathIsFile(wavPath) && !device.wavPlaying())
            device.playWav(wavPath, [] {});
        return;
    default:
        return;
    }
}

} // namespace vexlo
