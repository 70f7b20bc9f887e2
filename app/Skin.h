// SPDX-License-Identifier: MIT

#pragma once

class QApplication;

namespace vexlo {

// Gives every window of the program one look: the Fusion style with the
// program's own style sheet.
void ApplySkin(QApplication& application);

} // namespace vexlo
