// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

class QApplication;

namespace vexlo {

// Gives every window of the program one look, for as long as it lives: the
// Fusion style with the program's own style sheet.
//
// The sheet reaches each window when the window is first polished, which for
// a dialog is when it first opens, and its widgets inherit it from there. A
// sheet set on the whole application instead builds its rules for each widget
// as the widget is made, and keeps them for the whole run, also in dialogs
// the user never opens.
class WindowSkin : public QObject {
public:
    explicit WindowSkin(QApplication& application);

    const QString& sheet() const { return sheet_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString sheet_;
};

} // namespace vexlo
