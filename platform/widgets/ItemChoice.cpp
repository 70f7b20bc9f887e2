// SPDX-License-Identifier: MIT

#include "platform/widgets/ItemChoice.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

#include <algorithm>

namespace vexlo {

// Binds the radio buttons directly inside a box into a QButtonGroup with ids counted from 0, so
// that selecting and asking need only the id.
QButtonGroup* MakeItemChoice(QWidget* box)
{
    QList<QRadioButton*> items = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // Names are compared as text, so "Item10" comes before "Item2".
    std::sort(items.begin(), items.end(),
              [](const QRadioButton* a, const QRadioButton* b) { return a->objectName() < b->objectName(); });
    auto* choice = new QButtonGroup(box);
    for (int index = 0; index < items.size(); ++index)
        choice->addButton(items[index], index);
    return choice;
}

bool SelectItem(QButtonGroup* choice, int index)
{
    QAbstractButton* item = choice->button(index);
    // An index that no button bears, such as -1, counts as no change.
    if (!item || item->isChecked())
        return false;
    item->setChecked(true);
    return true;
}

int SelectedItem(const QButtonGroup* choice)
{
    return choice->checkedId();
}

} // namespace vexlo
