// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QStyle>

namespace vexlo {

// One of the style's standard icons, looked up the first time it is drawn.
// The style loads every size of such an icon at once, and a dialog that is
// made at start but seldom opened would hold them for the whole run; this
// icon is drawn exactly as the style's own.
QIcon StandardIconWhenDrawn(QStyle::StandardPixmap which);

} // namespace vexlo
