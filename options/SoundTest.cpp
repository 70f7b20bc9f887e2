// SPDX-License-Identifier: MIT

#include "options/SoundTest.h"

#include "platform/sound/SoundDevice.h"
#include "platform/files/PathBytes.h"

namespace vexlo {

void TestAlarmSound(SoundKind soundChoice, const QString& wavPath, SoundDevice& device)
{
    switch (soundChoice) {
    case SoundKind::Bell:
        device.beep();
        return;
    case SoundKind::WavFile:
        // The tests run from left to right, so the file is looked up only for a path that is not
        // empty. The empty callback means nothing follows the end of the sound.
        if (!wavPath.isEmpty() && PathIsFile(wavPath) && !device.wavPlaying())
            device.playWav(wavPath, [] {});
        return;
    default:
        return;
    }
}

} // namespace vexlo
