// SPDX-License-Identifier: MIT

#include "alarms/AlarmRowDelegate.h"

#include "platform/paint/Canvas.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <utility>

namespace vexlo {

namespace {
constexpr Colour WindowColour = systemColourCode(5);
constexpr Colour HighlightColour = systemColourCode(13);
constexpr Colour HighlightTextColour = systemColourCode(14);
constexpr Colour ListTextColour = rgbColour(0, 0, 0);
} // namespace

AlarmRowDelegate::AlarmRowDelegate(std::function<AlarmListColumns()> columns, QImage tick, QObject* parent)
    : QStyledItemDelegate(parent),
      columns_(std::move(columns)),
      tick_(std::move(tick))
{
}

void AlarmRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row is drawn on a transparent picture of its own, so whatever the
    // row leaves undrawn keeps the list's background.
    QImage picture(option.rect.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without this fill the undrawn parts of the row would
    // show garbage instead of the list's background.
    picture.fill(Qt::transparent);
    {
        // The enclosing block ends the canvas's life before drawImage reads the picture.
        Canvas canvas(picture);
        // The list's own font, smoothed as the dialog's labels beside it are.
        canvas.SetWidgetFont(option.font);
        const bool selected = option.state & QStyle::State_Selected;
        canvas.SetBrushColour(selected ? HighlightColour : WindowColour);
        canvas.SetFontColour(selected ? HighlightTextColour : ListTextColour);
        AlarmListColumns columns = columns_();
        // The columns are measured across the list, but the picture starts at its own x of 0. With
        // a row rectangle at x = 10, a time column at 53 is drawn at 43 in the picture, and
        // drawImage puts it back at 53. Widths need no shift.
        const int shift = -option.rect.x();
        columns.dateLeft += shift;
        columns.timeLeft += shift;
        columns.alarmLeft += shift;
        columns.descriptionLeft += shift;
        PaintAlarmRow(canvas, index.data().toString(), QRect(QPoint(0, 0), option.rect.size()), columns, tick_);
    }
    painter->drawImage(option.rect.topLeft(), picture);

    // The mark goes straight onto the list's painter after the picture, so the row's opaque texts
    // cannot cover it.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the base part, such as rectangle, state and palette, is taken from the item's
        // option. The background colour belongs to the focus option itself and is set separately.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(QPalette::Base);
        const QWidget* widget = option.widget;
        // An option may come without a widget; the application's style then draws the mark.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

QSize AlarmRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The width is just the one offered, as the columns come from the headers and not from the
    // row's text.
    return {option.rect.width(), RowHeight};
}

} // namespace vexlo
