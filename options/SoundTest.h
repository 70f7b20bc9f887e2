// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace vexlo {

class SoundDevice;

// The alarm sound choices, as the settings file stores them.
enum SoundChoice { NoSound = 0, SpeakerBeep = 1, WavFile = 2 };

// The options dialog's sound test: the bell, or the WAV file when it exists
// and no WAV is still playing. Unlike an alarm, a missing or unplayable file
// sounds nothing.
void TestAlarmSound(int soundChoice, const QString& wavPath, SoundDevice& device);

} // namespace vexlo
