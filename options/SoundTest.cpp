#include "options/SoundTest.h"

#include <QFileInfo>

namespace vexlo {

SoundTestAction SoundTestFor(int soundChoice, const QString& wavPath)
{
    switch (soundChoice) {
    case SpeakerBeep:
        return SoundTestAction::Beep;
    case WavFile:
        return !wavPath.isEmpty() && QFileInfo(wavPath).isFile() ? SoundTestAction::PlayFile
                                                                  : SoundTestAction::Nothing;
    default:
        return SoundTestAction::Nothing;
    }
}

} // namespace vexlo
