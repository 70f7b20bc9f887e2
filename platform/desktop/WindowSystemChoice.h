// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace vexlo {

// What start-up makes of the window systems at hand.
struct WindowSystemChoice {
    // The Qt platforms to try in turn (QT_QPA_PLATFORM); empty when the
    // user's own choice stands.
    QByteArray platforms;
    // Neither an X server nor a Wayland compositor answers: there is nothing
    // to show the clock on.
    bool noGraphicalSession = false;
};

// Given QT_QPA_PLATFORM as set and which display servers answer: X11 first
// whenever its server answers, since there the clock places itself, is
// dragged by hand and fades; Wayland next, so a refusing X server leaves the
// compositor rather than no clock.
WindowSystemChoice ChooseWindowSystem(const QByteArray& qpaPlatform, bool xAnswers, bool waylandAnswers);

// Whether the X server DISPLAY names accepts a connection from this user.
bool XServerAnswers();
// Whether a Wayland compositor listens where WAYLAND_DISPLAY (wayland-0 when
// unset) leads, as the Wayland client library looks for it.
bool WaylandCompositorAnswers();

// The one line said when there is no graphical session.
const char* NoGraphicalSessionMessage();

// Sets QT_QPA_PLATFORM from the servers at hand; to be called before the
// application object is made. Answers false, having said why on the error
// output, when there is no graphical session to run in.
bool SetUpWindowSystem();

} // namespace vexlo
