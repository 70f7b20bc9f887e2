// SPDX-License-Identifier: MIT

#include "ranges/RangeCommands.h"

#include "platform/widgets/MessageBoxes.h"
#include "ranges/RangeTableEdits.h"
#include "state/ClockState.h"

#include <QDialog>

namespace vexlo {

// Appends before opening because the editor works on the table's last range.
void AddTimeRange(ClockState& state, QDialog& editor, QWidget* messageParent)
{
    if (!AppendNewRange(state.TimeRangeTable)) {
        ShowMessage(QStringLiteral("Vous utilisez déjà les 4 plages horaires possibles."), messageParent);
        return;
    }
    // Removes whatever range is last once the editor closes, so nothing else may append or delete
    // while it is open.
    if (editor.exec() != QDialog::Accepted)
        DropLastRange(state.TimeRangeTable);
}

void ListTimeRanges(QDialog& list)
{
    list.exec();
}

} // namespace vexlo
