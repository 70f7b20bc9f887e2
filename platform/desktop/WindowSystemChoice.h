// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <functional>
#include <optional>

namespace vexlo {

// The Wayland compositor at hand, as far as choosing a window system goes.
enum class WaylandCompositor {
    // None answers.
    None,
    // One answers but is not known: where the client library looks by
    // default though the session names none (WAYLAND_DISPLAY unset, an X
    // session's neighbour), or one that took the connection and told
    // nothing. Good to fall back on and no more.
    Unnamed,
    // GNOME's or KDE's: their X window manager honours the place and the
    // window opacity an X window gives itself, and through it the clock
    // starts at the lower right of the work area; at a scale above 1 only
    // where X clients are told to draw at that scale themselves (Xft.dpi),
    // since XWayland otherwise enlarges the face pixel by pixel.
    CarriesXWindows,
    // Any other (weston, sway and the wlroots desktops), and GNOME or KDE
    // where XWayland would enlarge the face: their X window manager ignores
    // the place and the opacity, and weston's draws a square shadow around
    // the round window; natively the compositor moves the clock, shows the
    // fade painted into its alpha, draws nothing around it and scales it
    // sharp.
    Other,
};

// What start-up makes of the window systems at hand.
struct WindowSystemChoice {
    // The Qt platforms to try in turn (QT_QPA_PLATFORM); empty when the
    // user's own choice stands.
    QByteArray platforms;
    // Neither an X server nor a Wayland compositor answers: there is nothing
    // to show the clock on.
    bool noGraphicalSession = false;
};

// Given QT_QPA_PLATFORM as set, whether the X server answers and which
// compositor does: native Wayland first on a compositor that does not carry
// X windows as the clock needs, X11 first wherever else its server answers;
// the other always next, so a refusing server leaves the other one.
WindowSystemChoice ChooseWindowSystem(const QByteArray& qpaPlatform, bool xAnswers, WaylandCompositor compositor);

// Whether one of the Qt platforms the user chose (QT_QPA_PLATFORM: names
// separated by ';', each with its options after ':') can show the clock: X11
// where its server answers, Wayland where a compositor listens, any other
// platform always, as nothing here can tell. Each is asked only when its
// platform's turn comes.
bool ChosenPlatformsMayShow(const QByteArray& chosen, const std::function<bool()>& xAnswers,
                            const std::function<bool()>& waylandAnswers);

// The platform Qt's own argument names ("-platform NAME", or with two
// dashes; the last one given counts), which Qt puts before QT_QPA_PLATFORM;
// empty when none is given.
QByteArray QtPlatformArgument(int argc, const char* const* argv);

// What a compositor tells a new client of itself.
struct WaylandAnnouncement {
    // The interfaces it announces.
    QByteArrayList interfaces;
    // The largest scale among its outputs (wl_output), 1 with none.
    int outputScale = 1;
    bool operator==(const WaylandAnnouncement&) const = default;
};

// Tells a compositor by what it announces to its clients and by whether X
// clients are told to draw at a scale of their own.
WaylandCompositor KindOfCompositor(const WaylandAnnouncement& announced, bool xClientsScaleThemselves);

// Whether the X server DISPLAY names accepts a connection from this user.
bool XServerAnswers();
// Whether a Wayland compositor listens where WAYLAND_DISPLAY (wayland-0 when
// unset) leads, as the Wayland client library looks for it.
bool WaylandCompositorAnswers();
// What that compositor announces, none when it does not answer within a few
// seconds; an empty list of interfaces from one that answered with none.
std::optional<WaylandAnnouncement> WaylandCompositorAnnouncement();
// Whether the X server DISPLAY names tells its clients to draw above 96
// dots per inch (the Xft.dpi resource), as a desktop that leaves X clients
// to scale themselves on a scaled screen does.
bool XClientsScaleThemselves();

// The one line said when there is no graphical session.
const char* NoGraphicalSessionMessage();

// Sets QT_QPA_PLATFORM from the servers at hand, unless the user chose the
// platform (Qt's argument among the program's, or that variable); to be
// called before the application object is made. Answers false, having said
// why on the error output, when there is no graphical session to run in.
bool SetUpWindowSystem(int argc, const char* const* argv);

} // namespace vexlo
