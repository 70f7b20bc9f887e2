// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

namespace vexlo {

// How the clock window can be shaped on the desktop it runs on.
enum class WindowShaping {
    // No compositing: the window is cut to the disc by a 1-bit region, and the
    // window system blends the whole window for the fade.
    Region,
    // A compositing manager runs on the X screen: per-pixel alpha gives the
    // disc a smooth edge against the desktop; the window system still fades.
    Alpha,
    // Native Wayland: per-pixel alpha for the shape, and the program paints
    // the fade itself since the window system has no window opacity.
    AlphaPaintedFade,
};

// The X screen number in a display name such as ":1" or "host:0.2".
int ScreenNumberOfDisplay(const QByteArray& display);

// How the program's windows can be shaped now: on X11 whether the
// _NET_WM_CM_S<screen> selection has an owner, on Wayland always alpha.
WindowShaping CurrentWindowShaping();

// Asks X11 compositing managers to draw no shadow under the window: they
// shadow its square, whatever its alpha leaves of it. Nothing elsewhere.
void RefuseCompositorShadow(quintptr window);

// Calls back with the shaping the X screen allows: once when made, then each
// time the compositing manager's selection changes owner, which the X server
// tells of, so the program neither asks nor wakes for it; the callee ignores a
// shaping it has already. Does nothing on other window systems.
class CompositorWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit CompositorWatch(std::function<void(WindowShaping)> changed, QObject* parent = nullptr);
    ~CompositorWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(WindowShaping)> changed_;
    quint32 selection_ = 0;
    int selectionNotify_ = -1;
};

} // namespace vexlo
