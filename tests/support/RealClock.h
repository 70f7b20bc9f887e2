// SPDX-License-Identifier: MIT

#pragma once

// Driving the real program in a real X server, as a person would: start it,
// right-click it, pick menu items, find its dialogs, type, grab the screen.
// Executables using this run through support/with-xvfb.sh, which gives them a
// 1920x1080 screen with a black root window.

#include "support/ClockFixture.h"
#include "support/Polling.h"
#include "support/SettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>

namespace vexlo::testing {

// What one run of xdotool printed and how it ended; a run past its time is
// killed and counts as failed.
struct XdotoolRun {
    QString output;
    bool failed = true;
    // xdotool ended on an error it reported (an X error, say).
    bool reportedError = false;
};

inline XdotoolRun runXdotool(const QStringList& arguments, int timeoutMs = 20000)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    XdotoolRun run;
    run.output = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    run.failed = p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0;
    run.reportedError = run.failed && !p.readAllStandardError().trimmed().isEmpty();
    return run;
}

inline QString xdotool(const QStringList& arguments, int timeoutMs = 20000)
{
    return runXdotool(arguments, timeoutMs).output;
}

// Ids of the program's mapped windows.
// A search that met a window vanishing under it (the X error ends xdotool)
// is made again: the program makes and drops windows of its own as it starts.
inline QStringList visibleWindows(qint64 pid)
{
    for (int attempt = 0;; ++attempt) {
        const XdotoolRun run = runXdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}, 5000);
        if (!run.reportedError || attempt == 4)
            return run.output.isEmpty() ? QStringList() : run.output.split(QLatin1Char('\n'));
    }
}

inline QImage grabScreen(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The id of a mapped window whose title matches the regular expression, or
// an empty text when none appears within the time.
inline QString waitForWindowNamed(const QString& titlePattern, int timeoutMs = 10000)
{
    QString found;
    waitUntil(
        [&] {
            found = xdotool({"search", "--onlyvisible", "--name", titlePattern}, 5000).section('\n', 0, 0);
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

// A connection of its own to the X display the tools are pointed at (DISPLAY,
// which a journey may point at another server than the test's own).
class ToolsDisplay {
public:
    ToolsDisplay() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~ToolsDisplay() { xcb_disconnect(connection_); }
    ToolsDisplay(const ToolsDisplay&) = delete;
    ToolsDisplay& operator=(const ToolsDisplay&) = delete;
    xcb_connection_t* get() const { return xcb_connection_has_error(connection_) ? nullptr : connection_; }

private:
    xcb_connection_t* connection_;
};

// Where the window lies on the screen, asked of the X server itself: under a
// window manager, which puts each window in a frame of its own, xdotool
// counts the window's place inside its frame twice.
inline QRect windowGeometry(xcb_connection_t* connection, xcb_window_t id)
{
    if (!connection)
        return {};
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!geometry)
        return {};
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr);
    const QRect r = origin ? QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height) : QRect();
    std::free(origin);
    std::free(geometry);
    return r;
}

inline QRect windowGeometry(const QString& window)
{
    const ToolsDisplay display;
    return windowGeometry(display.get(), static_cast<xcb_window_t>(window.toUInt()));
}

// Where the window's outer edge lies on the screen: its window manager's
// frame when it has one, else the window itself. A program places its
// windows by that edge.
inline QRect outerGeometry(const QString& window)
{
    const ToolsDisplay display;
    xcb_connection_t* connection = display.get();
    if (!connection)
        return {};
    auto outer = static_cast<xcb_window_t>(window.toUInt());
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, outer), nullptr);
        if (!tree)
            return {};
        const bool top = tree->parent == tree->root || tree->parent == XCB_NONE;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (top)
            break;
        outer = parent;
    }
    return windowGeometry(connection, outer);
}

inline QPoint outerTopLeft(const QString& window)
{
    return outerGeometry(window).topLeft();
}

inline QString windowTitle(const QString& window)
{
    return xdotool({"getwindowname", window});
}

// The items of the clock's pop-up menu, top to bottom (separators left out).
enum class ClockMenu { Alarme, ListeAlarmes, PlageHoraire, ListePlages, Options, Reduire, Quitter };

// The real program, copied into a folder of the test's own so that its
// settings file (VEXLO.INI beside it) belongs to the test.
class RealClock : public ::testing::Test {
protected:
    // A runtime folder of the test's own (the sockets and locks of what it
    // starts), so nothing an earlier journey left behind is seen by this one.
    RealClock() : outerRuntime_(qgetenv("XDG_RUNTIME_DIR"))
    {
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }
    ~RealClock() override
    {
        if (outerRuntime_.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", outerRuntime_);
    }

private:
    const QByteArray outerRuntime_;
    QTemporaryDir runtime_;

protected:
    QTemporaryDir dir;
    QProcess clock;
    QString window;
    // Variables added to the program's environment, such as HOME, and
    // variables taken out of it, such as DISPLAY.
    QProcessEnvironment extraEnvironment;
    QStringList removedEnvironment;

    // What startClock runs: a copy of the build's program in dir, unless a
    // test names another program (an installed one, say) or a command to
    // start it through (to run it as another user).
    QString program;
    QStringList launcher;

    QString settingsPath() const { return dir.filePath(QStringLiteral("VEXLO.INI")); }

    void writeSettings(const QByteArray& content) const { writeWholeFile(settingsPath(), content); }
    QByteArray readSettings() const { return readWholeFile(settingsPath()); }

    // Starts the clock and waits for its window. fakeTime, when given, is a
    // faketime(1) start moment such as "@2024-12-31 23:58:50": the program's
    // clock starts there and runs on at the normal pace.
    void startClock(const QString& fakeTime = {})
    {
        launchClock(fakeTime);
        if (HasFatalFailure())
            return;
        // Looked for again until it shows: a search that meets one of the
        // windows the program makes and drops as it starts ends on an X
        // error, and a start under the sanitizers on a busy machine is slow.
        window.clear();
        waitUntil(
            [&] {
                window = runXdotool({"search", "--onlyvisible", "--pid", QString::number(clock.processId()), "--name",
                                     "^(VEXLO|Quarn.*)$"},
                                    5000)
                             .output.section('\n', 0, 0);
                return !window.isEmpty() || clock.state() == QProcess::NotRunning;
            },
            60000, 100);
        ASSERT_FALSE(window.isEmpty()) << "the clock window did not appear";
    }

    // Starts the clock without waiting for anything.
    void launchClock(const QString& fakeTime = {})
    {
        QString path = program;
        if (path.isEmpty()) {
            path = dir.filePath(QStringLiteral("vexlo"));
            if (!QFile::exists(path)) {
                ASSERT_TRUE(QFile::copy(QStringLiteral(VEXLO_PROGRAM_PATH), path));
                // The sound plugins live beside the program.
                for (const QString& plugin :
                     {QStringLiteral("libvexlo_wavplayer.so"), QStringLiteral("libvexlo_bell.so")}) {
                    const QString built = QFileInfo(QStringLiteral(VEXLO_PROGRAM_PATH)).dir().filePath(plugin);
                    if (QFile::exists(built))
                        QFile::copy(built, dir.filePath(plugin));
                }
            }
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
        env.insert(extraEnvironment);
        for (const QString& name : removedEnvironment)
            env.remove(name);
        if (!fakeTime.isEmpty()) {
            env.insert(QStringLiteral("LD_PRELOAD"), fakeTimeLibrary());
            env.insert(QStringLiteral("FAKETIME"), fakeTime);
            env.insert(QStringLiteral("FAKETIME_DONT_RESET"), QStringLiteral("1"));
        }
        clock.setProcessEnvironment(env);
        QStringList command = launcher;
        command << path;
        clock.setProgram(command.takeFirst());
        clock.setArguments(command);
        clock.setProcessChannelMode(QProcess::ForwardedChannels);
        clock.start();
        ASSERT_TRUE(clock.waitForStarted());
    }

    static QString fakeTimeLibrary()
    {
        for (const QString& candidate : {QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"),
                                         QStringLiteral("/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1"),
                                         QStringLiteral("/usr/lib/faketime/libfaketime.so.1")})
            if (QFile::exists(candidate))
                return candidate;
        ADD_FAILURE() << "libfaketime is not installed";
        return {};
    }

    void TearDown() override
    {
        if (clock.state() != QProcess::NotRunning) {
            clock.kill();
            clock.waitForFinished();
        }
    }

    QRect geometry() { return windowGeometry(window); }

    // Right-clicks the middle of the clock and waits for the pop-up menu. A
    // click the clock lets pass (it came with no pointer motion right after
    // a dialog closed) is given again, as a hand would.
    void openMenu()
    {
        const QRect g = geometry();
        const int before = static_cast<int>(visibleWindows(clock.processId()).size());
        bool shown = false;
        // The first menu of a run loads the machine's fonts before it shows,
        // seconds under the sanitizers on a busy machine: a second click
        // meanwhile would land in the menu once it shows and pick an item.
        // Clicked again only when none showed long after.
        for (int click = 0; click < 3 && !shown; ++click) {
            xdotool({"mousemove", QString::number(g.center().x()), QString::number(g.center().y()), "click", "3"});
            shown = waitUntil([&] { return visibleWindows(clock.processId()).size() > before; }, 20000);
        }
        ASSERT_TRUE(shown) << "no pop-up menu";
    }

    // Opens the pop-up menu and picks an item with the keyboard.
    void chooseMenuItem(ClockMenu item)
    {
        openMenu();
        QStringList keys{QStringLiteral("key")};
        for (int i = 0; i <= static_cast<int>(item); ++i)
            keys << QStringLiteral("Down");
        keys << QStringLiteral("Return");
        xdotool(keys);
    }

    // The id of a mapped window of the clock's whose title is exactly the
    // text (letter case counts), or an empty text when none appears in time.
    // A window that takes the keyboard is given the time to: keys typed
    // between its mapping and its focus would go to the window before it.
    QString waitForDialog(const QString& title, int timeoutMs = 20000)
    {
        QString found;
        waitUntil(
            [&] {
                for (const QString& w : visibleWindows(clock.processId()))
                    if (windowTitle(w) == title) {
                        found = w;
                        return true;
                    }
                return false;
            },
            timeoutMs, 200);
        if (!found.isEmpty())
            waitUntil([&] { return xdotool({"getwindowfocus", "-f"}, 5000) == found; }, 3000, 50);
        return found;
    }

    // Waits until the window is no longer mapped; answers whether it went.
    bool waitUntilClosed(const QString& window, int timeoutMs = 20000)
    {
        return waitUntil([&] { return !visibleWindows(clock.processId()).contains(window); }, timeoutMs, 200);
    }

    // Clicks a point of the screen with a mouse button (1 left, 3 right).
    static void clickAt(const QPoint& at, int button = 1)
    {
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)});
    }

    // Clicks a point of a window given in the window's own coordinates.
    static void clickIn(const QString& window, QPoint at, int button = 1)
    {
        clickAt(windowGeometry(window).topLeft() + at, button);
    }

    // Presses at a point of a window, moves by offset in small steps and
    // releases, as a hand drags.
    static void dragIn(const QString& window, QPoint from, QPoint offset)
    {
        const QPoint p = windowGeometry(window).topLeft() + from;
        xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "mousedown", "1"});
        const int steps = 5;
        for (int i = 1; i <= steps; ++i) {
            const QPoint q = p + offset * i / steps;
            xdotool({"mousemove", QString::number(q.x()), QString::number(q.y())});
        }
        xdotool({"mouseup", "1"});
    }

    // Types text into the focused control of the active window.
    static void type(const QString& text) { xdotool({"type", "--delay", "30", text}); }
    static void key(const QString& keys) { xdotool({"key", keys}); }
};

} // namespace vexlo::testing
