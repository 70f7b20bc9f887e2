// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

namespace vexlo {

// A dialog that sets itself up afresh each time the program shows it. Only the
// program's own showing counts: coming back from another program, or from a
// box shown over the dialog, must not undo what the user has chosen in it.
class ActivatingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    virtual void FormActivate() = 0;
    void showEvent(QShowEvent* event) override;
};

} // namespace vexlo
