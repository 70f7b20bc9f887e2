// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace vexlo {

// Lengths the user sees count characters, not UTF-16 units: a letter outside
// the basic plane (an emoji) is one character and is never split.
qsizetype CharacterCount(const QString& text);

// The first n characters of text, whole.
QString LeftCharacters(const QString& text, qsizetype n);

} // namespace vexlo
