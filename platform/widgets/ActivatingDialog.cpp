// SPDX-License-Identifier: MIT

#include "platform/widgets/ActivatingDialog.h"

#include <QShowEvent>

namespace vexlo {

// Runs the derived dialog's FormActivate before QDialog handles a show the program itself made.
void ActivatingDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

} // namespace vexlo
