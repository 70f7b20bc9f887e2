// SPDX-License-Identifier: MIT

#include "state/TextLength.h"

namespace vexlo {

namespace {
// Index in UTF-16 units just past the first n characters.
qsizetype unitsOf(const QString& text, qsizetype n)
{
    qsizetype i = 0;
    // A surrogate without its partner counts as one character, as in CharacterCount.
    for (qsizetype seen = 0; i < text.size() && seen < n; ++seen)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return i;
}
} // namespace

qsizetype CharacterCount(const QString& text)
{
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            ++pairs;
            // Steps over the low half, so a pair is counted once: one accented letter and one
            // emoji make 3 units, 1 pair and 2 characters.
            ++i;
        }
    return text.size() - pairs;
}

QString LeftCharacters(const QString& text, qsizetype n)
{
    return n <= 0 ? QString() : text.left(unitsOf(text, n));
}

} // namespace vexlo
