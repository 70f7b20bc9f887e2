// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace vexlo {

// Draws the style's focus frame round widget while it holds the focus, for
// widgets that show no focus of their own (flat read-only boxes, arrows).
void ShowFocusFrame(QWidget* widget);

// Gives first the focus each time window is shown, so no focus left from an
// earlier opening decides what Enter does.
void FocusOnEachOpening(QWidget* window, QWidget* first);

} // namespace vexlo
