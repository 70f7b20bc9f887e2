// SPDX-License-Identifier: MIT

#pragma once

class QButtonGroup;
class QWidget;

namespace vexlo {

// The radio buttons inside a box as one choice with items numbered from 0
// in the order of the buttons' object names. The group belongs to the box.
QButtonGroup* MakeItemChoice(QWidget* box);

// Checks item index; answers whether the selection changed.
bool SelectItem(QButtonGroup* choice, int index);

// The checked item, or -1.
int SelectedItem(const QButtonGroup* choice);

} // namespace vexlo
