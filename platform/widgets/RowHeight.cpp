// SPDX-License-Identifier: MIT

#include "platform/widgets/RowHeight.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace vexlo {

namespace {

// Overrides only the height of the usual size hint, so the width still follows the content.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

} // namespace

void SetRowHeight(QAbstractItemView* view, int height)
{
    // A view does not own its delegate; the view is passed as parent so that the delegate is
    // deleted with it.
    view->setItemDelegate(new FixedRowDelegate(height, view));
}

} // namespace vexlo
