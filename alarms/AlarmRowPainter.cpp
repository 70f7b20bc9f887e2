// SPDX-License-Identifier: MIT

#include "alarms/AlarmRowPainter.h"

#include "platform/paint/Canvas.h"
#include "state/TextLength.h"
#include "state/Talarm.h"

namespace vexlo {

namespace {

constexpr int LineCharactersRead = 80;
constexpr int TextTopMargin = 1;
constexpr int DateIndent = 4;
constexpr int TimeRightMargin = 8;
constexpr int FrameRightMargin = 3;
constexpr int FramePenWidth = 2;
constexpr int WarningRightMargin = 22;
constexpr int TickBeforeDescription = 18;
constexpr int GridBeforeDescription = 2;
constexpr int DescriptionIndent = 5;
constexpr Colour ButtonFace = systemColourCode(15);

// The fields of a line, cut out by position as the row shows them.
struct RowTexts {
    // True when the line's first character is "0".
    bool fired;
    QString date, time, warning, description;
    // -1 when the line has no digit in the colour's place.
    int colourCode;
};

RowTexts rowTexts(const QString& stored)
{
    // A shorter text leaves the missing places blank rather than failing.
    const QString line =
        LeftCharacters(stored, LineCharactersRead).leftJustified(Talarm::FixedFieldsLength, QLatin1Char(' '));
    // Positions count from 1, as in the stored layout, while mid counts from 0. In
    // "1202403150930705", at(8, 2) is the day "15", at(6, 2) the month "03" and at(4, 2) the last
    // two digits of the year; the time "0930" starts at 10, the colour "7" is at 14 and the
    // warning "05" at 15.
    const auto at = [&line](int position, int width) { return line.mid(position - 1, width); };
    QString warning = at(15, 2);
    // A leading zero becomes a blank of the same count of characters: "05" shows as " 5" and "00"
    // as " 0". Indexing the first character relies on the padding above having filled position 15.
    if (warning[0] == QLatin1Char('0'))
        warning[0] = QLatin1Char(' ');
    bool codeRead = false;
    // toInt also answers 0 on failure, and 0 is a valid colour code, so the flag is needed to tell
    // a blank place from the first colour.
    const int code = at(14, 1).toInt(&codeRead);
    return {
        at(1, 1) == QLatin1String("0"),
        at(8, 2) + QLatin1Char('-') + at(6, 2) + QLatin1Char('-') + at(4, 2),
        at(10, 2) + QLatin1Char('h') + at(12, 2),
        QLatin1Char('-') + warning + QStringLiteral("mn"),
        LeftCharacters(line.mid(Talarm::FixedFieldsLength), Talarm::MaxDescriptionLength),
        codeRead ? code : -1,
    };
}

void paintColourFrame(Canvas& c, const RowTexts& texts, const QRect& row, const AlarmListColumns& columns)
{
    // For -1, 8 or 9 no alarm colour is chosen, and the frame is drawn in the pen colour the
    // canvas already has.
    if (texts.colourCode >= 0 && texts.colourCode <= 7)
        c.SetPenColour(AlarmCodeColour(texts.colourCode));
    c.SetPenWidth(FramePenWidth);
    const int bottom = row.y() + row.height();
    // With the default columns the frame runs from x = 93 to 93 + 60 - 3 = 150, just short of the
    // grid line at 153 - 2 = 151.
    c.Rectangle(columns.alarmLeft, row.y(), columns.alarmLeft + columns.alarmWidth - FrameRightMargin, bottom - 1);
    c.SetPenWidth(1);
}

void paintGridLines(Canvas& c, const QRect& row, const AlarmListColumns& columns)
{
    c.SetPenColour(ButtonFace);
    c.SetPenWidth(1);
    const int bottom = row.y() + row.height();
    const int gridX = columns.descriptionLeft - GridBeforeDescription;
    c.MoveTo(gridX, row.y());
    c.LineTo(gridX, bottom);
    c.MoveTo(row.x(), bottom - 1);
    // The line lies on the row's last pixel line: y = 16 for a 17-pixel row at 0.
    c.LineTo(row.x() + row.width(), bottom - 1);
}

} // namespace

void PaintAlarmRow(Canvas& c, const QString& line, const QRect& row, const AlarmListColumns& columns,
                   const QImage& tick)
{
    const RowTexts texts = rowTexts(line);
    const int textY = row.y() + TextTopMargin;
    c.TextOutOpaque(columns.dateLeft + DateIndent, textY, texts.date);
    // Right-aligned by subtracting the text's width: with the default columns the time ends at 53
    // + 40 - 8 = 85, whatever its length.
    c.TextOutOpaque(columns.timeLeft + columns.timeWidth - TimeRightMargin - c.TextWidth(texts.time), textY,
                    texts.time);
    // The frame comes before the warning and the tick, which stand inside it, so that both are
    // drawn over it.
    paintColourFrame(c, texts, row, columns);
    c.TextOutOpaque(columns.alarmLeft + columns.alarmWidth - WarningRightMargin - c.TextWidth(texts.warning), textY,
                    texts.warning);
    if (texts.fired)
        c.Draw(columns.descriptionLeft - TickBeforeDescription, row.y(), tick);
    c.TextOutOpaque(columns.descriptionLeft + DescriptionIndent, textY, texts.description);
    // Drawn last, so that the opaque text backgrounds cannot cut into the grid.
    paintGridLines(c, row, columns);
}

} // namespace vexlo
