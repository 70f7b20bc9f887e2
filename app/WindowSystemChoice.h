// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace vexlo {

// The Qt platform to ask for, given QT_QPA_PLATFORM and DISPLAY as they are
// set: X11 whenever an X display is at hand and the user chose nothing, since
// there the clock can place itself, be dragged by hand and fade; otherwise
// nothing, which leaves Qt's own choice (native Wayland without X).
QByteArray ChosenPlatform(const QByteArray& qpaPlatform, const QByteArray& display);

// Sets QT_QPA_PLATFORM from ChosenPlatform; to be called before the
// application object is made.
void ChooseWindowSystem();

} // namespace vexlo
