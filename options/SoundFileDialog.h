// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace vexlo {

// The chooser of the alarm's WAV file, opening in startFolder. Its mask
// "*.WAV" matches names in any letter case. A file whose path holds a line
// break is refused with a message, and the chooser stays open.
std::unique_ptr<QFileDialog> MakeSoundFileDialog(const QString& startFolder, QWidget* parent = nullptr);

} // namespace vexlo
