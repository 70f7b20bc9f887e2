// SPDX-License-Identifier: MIT

#pragma once

// Finds the texts a window cannot show whole: a label or check box whose text
// is wider or taller than the room its control gives it, in the control's own
// font. Fonts are matched to the metric twins of the fonts the windows name, so
// a text that does not fit here is cut on the user's screen too.

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace vexlo::testing {

inline QStringList textsCutOff(const QWidget& window)
{
    QStringList cut;
    const auto report = [&cut](const QWidget& control, const QString& text, int wide, int room) {
        cut << QStringLiteral("%1 \"%2\": %3 px of text in %4 px").arg(control.objectName(), text).arg(wide).arg(room);
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->wordWrap())
            continue;
        const QFontMetrics metrics = label->fontMetrics();
        const QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const int wide = metrics.horizontalAdvance(label->text());
        if (wide > room.width())
            report(*label, label->text(), wide, room.width());
        else if (metrics.height() > room.height())
            report(*label, label->text(), metrics.height(), room.height());
    }
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        const QStyle* style = box->style();
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box)
                              + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        const int wide = box->fontMetrics().horizontalAdvance(box->text());
        if (indicator + wide > box->width())
            report(*box, box->text(), indicator + wide, box->width());
    }
    return cut;
}

} // namespace vexlo::testing
