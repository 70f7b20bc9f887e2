// SPDX-License-Identifier: MIT

#pragma once

#include "alarms/AlarmRowPainter.h"

#include <QImage>
#include <QStyledItemDelegate>

#include <functional>

namespace vexlo {

// Draws each row of the alarm list from its stored line, at the columns the
// header panels give at the moment of drawing: window colours for a plain
// row, selection colours for a selected one, and the focus mark on the
// current row once the row is drawn. Every row is 17 pixels high.
class AlarmRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 17;

    AlarmRowDelegate(std::function<AlarmListColumns()> columns, QImage tick, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<AlarmListColumns()> columns_;
    QImage tick_;
};

} // namespace vexlo
