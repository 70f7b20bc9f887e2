#pragma once

#include <QString>

namespace vexlo {

// The alarm sound choices, as the settings file stores them.
enum SoundChoice { NoSound = 0, SpeakerBeep = 1, WavFile = 2 };

// What testing the chosen sound does.
enum class SoundTestAction { Nothing, Beep, PlayFile };

// A WAV file that is missing plays nothing, silently.
SoundTestAction SoundTestFor(int soundChoice, const QString& wavPath);

} // namespace vexlo
