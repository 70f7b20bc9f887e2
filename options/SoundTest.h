// SPDX-License-Identifier: MIT

#pragma once

#include "state/SoundKind.h"

#include <QString>

namespace vexlo {

class SoundDevice;

// The options dialog's sound test: the bell, or the WAV file when it exists
// and no WAV is still playing. Unlike an alarm, a missing or unplayable file
// sounds nothing.
void TestAlarmSound(SoundKind soundChoice, const QString& wavPath, SoundDevice& device);

} // namespace vexlo
