// SPDX-License-Identifier: MIT

#include "app/WindowSystemChoice.h"

#include <QtGlobal>

namespace vexlo {

// The decision is a pure function of two strings; only its caller reads and writes the
// environment.
QByteArray ChosenPlatform(const QByteArray& qpaPlatform, const QByteArray& display)
{
    // Blanks count as unset, so a DISPLAY of one space gives no choice.
    if (!qpaPlatform.trimmed().isEmpty() || display.trimmed().isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

void ChooseWindowSystem()
{
    const QByteArray platform = ChosenPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    // Writing an empty answer would wipe a platform the user set, such as wayland.
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace vexlo
