// SPDX-License-Identifier: MIT

#include "platform/widgets/ClampingSpinBox.h"

#include <algorithm>

namespace vexlo {

namespace {

// Divides the work between two QSpinBox hooks: validate lets digits stand while they are typed,
// even out of range, and fixup then turns what was left unacceptable into a number within the
// range.
bool allDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QValidator::State ClampingSpinBox::validate(QString& input, int&) const
{
    if (!allDigits(input))
        return QValidator::Invalid;
    bool isNumber = false;
    const int value = input.toInt(&isNumber);
    // With a range of 10 to 59, "7" and "75" are both Intermediate: the keys are accepted, and
    // fixup later makes them 10 and 59.
    return isNumber && value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void ClampingSpinBox::fixup(QString& input) const
{
    if (!allDigits(input))
        return;
    bool isNumber = false;
    const int value = input.toInt(&isNumber);
    // Digits too many for a number lie above any range.
    const int held = input.isEmpty() ? minimum() : isNumber ? std::clamp(value, minimum(), maximum()) : maximum();
    input = QString::number(held);
}

} // namespace vexlo
