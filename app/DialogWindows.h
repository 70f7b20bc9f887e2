// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vexlo {

// Where a dialog opens: where it already is when that lies whole inside the
// area, else centred on the area (its top-left corner kept inside it).
QPoint DialogPlace(const QRect& dialog, const QRect& area);

// Keeps the clock's fixed-size dialogs fixed and near the clock: no maximise
// offered or honoured on any desktop, and each one opens on the screen the
// clock is on.
class DialogWindows : public QObject {
public:
    explicit DialogWindows(const QWidget& clock, QObject* parent = nullptr);

    // To be called once for each dialog, before it is first shown.
    void keep(QWidget& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeOnClockScreen(QWidget& dialog) const;
    // On Wayland, lets go of the dialog's fixed size while the compositor
    // has it maximised or full screen.
    static void followEnlarging(QWidget& dialog);

    const QWidget& clock_;
};

} // namespace vexlo
