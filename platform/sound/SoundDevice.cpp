// SPDX-License-Identifier: MIT

#include "platform/sound/SoundDevice.h"

namespace vexlo {

// Turns a sound setting into calls on device, whose beep is also the fallback given to playWav;
// that callback keeps a reference, so device must outlive it.
void PlayAlarmSound(std::int32_t son, const QString& wav, SoundDevice& device)
{
    switch (son) {
    case 1:
        device.beep();
        return;
    case 2:
        if (wav.isEmpty())
            device.beep();
        else if (!device.wavPlaying())
            device.playWav(wav, [&device] { device.beep(); });
        return;
    default:
        return;
    }
}

} // namespace vexlo
