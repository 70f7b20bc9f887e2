// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace vexlo {

// The top-left corner that puts a window of the given outer size in the
// middle of the area; one larger than the area keeps its top-left corner on
// the area's, where its title bar stays reachable.
QPoint CentredPlace(const QSize& window, const QRect& area);

// Where a dialog that places itself opens: where it already is when that lies
// whole inside the area, else centred on the area.
QPoint DialogPlace(const QRect& dialog, const QRect& area);

// How a dialog finds its place each time it opens.
enum class DialogPlacement {
    // In the middle of the work area of the screen the clock is on.
    Centred,
    // Where the dialog put itself, unless that is off the clock's screen.
    OwnPlace,
};

// Keeps the clock's fixed-size dialogs fixed and near the clock: no maximise
// offered or honoured on any desktop, and each one opens on the screen the
// clock is on.
class DialogWindows : public QObject {
public:
    explicit DialogWindows(const QWidget& clock, QObject* parent = nullptr);

    // To be called once for each dialog, before it is first shown.
    void keep(QWidget& dialog, DialogPlacement placement);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScreen* clockScreen() const;
    void placeOnClockScreen(QWidget& dialog) const;
    // A window manager's frame is known only once it has framed the dialog,
    // and it may place a dialog it maps again itself: a centred dialog whose
    // outer edge is not where it was put is centred again, once, until the
    // dialog is handed the focus.
    void centreAgainWithFrame(QWidget& dialog, bool handedOver) const;
    // On Wayland, lets go of the dialog's fixed size while the compositor
    // has it maximised or full screen.
    static void followEnlarging(QWidget& dialog);

    const QWidget& clock_;
};

} // namespace vexlo
