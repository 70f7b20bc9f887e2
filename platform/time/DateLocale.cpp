// SPDX-License-Identifier: MIT

#include "platform/time/DateLocale.h"

namespace vexlo {

// Tests the language alone; a locale in any language but C passes through unchanged.
QLocale DateNamesLocale(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::French, QLocale::France);
    return system;
}

} // namespace vexlo
