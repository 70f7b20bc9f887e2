// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace vexlo {

// Readies the options dialog for the keyboard and for screen readers: names
// every control in French, sets the Tab order to the reading order (each
// group box's controls before the next box's) and puts the focus on the size
// box at each opening. dialog is the options dialog built from its form.
void PrepareOptionsForKeyboard(QWidget* dialog);

} // namespace vexlo
