// SPDX-License-Identifier: MIT

#include "ranges/RangeRowWords.h"

#include "platform/widgets/ColourShapes.h"
#include "platform/time/TimeText.h"
#include "state/Talarm.h"

namespace vexlo {

namespace {
// Builds the spoken text of a list row from its number, its two times and, when known, its colour.
// The colour word comes from a reverse search: codes 0 to 7 are turned into colours until one
// equals the range's, and an empty string means none did.
QString colourWord(Colour colour)
{
    for (std::int32_t code = 0; code < 8; ++code)
        if (AlarmCodeColour(code) == colour)
            return ColourCodeWord(code);
    return QString();
}
} // namespace

QString RangeRowWords(std::int32_t row, const TimeRange& range)
{
    // The two times go in through one arg call, which fills %2 and %3 together.
    QString words = QStringLiteral("Plage %1, de %2 à %3")
                        .arg(row)
                        .arg(EditorTimeText(range.StartHour, range.StartMinute, false),
                             EditorTimeText(range.EndHour, range.EndMinute, false));
    const QString colour = colourWord(range.RangeColour);
    if (!colour.isEmpty())
        words += QStringLiteral(", ") + colour;
    return words;
}

QString EmptyRangeRowWords(std::int32_t row)
{
    return QStringLiteral("Plage %1, vide").arg(row);
}

} // namespace vexlo
