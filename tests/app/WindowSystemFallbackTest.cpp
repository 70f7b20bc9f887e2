// SPDX-License-Identifier: MIT

// The clock where its first window system fails it: an X server that refuses
// the user leaves the Wayland compositor at hand; with neither, or where the
// user chose a window system that does not answer, the program says it needs
// a graphical session and ends.

#include "support/DesktopServices.h"
#include "support/QtPrinters.h"
#include "support/NestedScreen.h"
#include "support/RealClock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// An X server that admits only the holders of its cookie, as a session's
// server does for a user whose XAUTHORITY is lost.
class RefusingXServer {
public:
    bool start()
    {
        if (!dir_.isValid())
            return false;
        // One cookie, for any display, that nobody else is given: with none
        // at all the server would let every local client in.
        const QString authority = dir_.filePath(QStringLiteral("authority"));
        QFile file(authority);
        if (!file.open(QIODevice::WriteOnly) || file.write(authorityEntry()) < 0)
            return false;
        file.close();
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({"-displayfd", "1", "-auth", authority, "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start();
        if (!server_.waitForStarted(20000))
            return false;
        return waitUntil(
            [&] {
                server_.waitForReadyRead(100);
                display_ += QString::fromLatin1(server_.readAllStandardOutput());
                return display_.endsWith(QLatin1Char('\n'));
            },
            30000);
    }
    QString display() const { return QStringLiteral(":") + display_.trimmed(); }
    ~RefusingXServer() { stopProcess(server_); }

private:
    // An entry of an X authority file: family, address, display number,
    // protocol name and cookie, each counted by a big-endian 16-bit length.
    static QByteArray authorityEntry()
    {
        const auto counted = [](const QByteArray& bytes) {
            return QByteArray(1, char(bytes.size() >> 8)) + char(bytes.size() & 0xFF) + bytes;
        };
        const QByteArray anyFamily("\xFF\xFF", 2);
        return anyFamily + counted({}) + counted({}) + counted("MIT-MAGIC-COOKIE-1")
               + counted(QByteArray::fromHex("5f0c1e3a9b7d24e8c6a1f03b8d5e7c91"));
    }

    QTemporaryDir dir_;
    QProcess server_;
    QString display_;
};

class WindowSystemFallback : public RealClock {
protected:
    // Members, so that they stop after the clock.
    RefusingXServer refusing;
    Weston weston;

    void SetUp() override
    {
        // The platform is the program's own choice here.
        removedEnvironment << QStringLiteral("QT_QPA_PLATFORM") << QStringLiteral("XAUTHORITY");
    }
};

// An X server that refuses the user, and weston nested in the test's screen:
// the clock shows on weston.
class RefusedXServerBesideWeston : public WindowSystemFallback, public ::testing::WithParamInterface<bool> {
protected:
    // Whether the session names weston's socket (WAYLAND_DISPLAY), or weston
    // only listens where the Wayland library looks by default, as an X
    // session's neighbour would: then X11 would come first, were the server
    // not refusing.
    bool named() const { return GetParam(); }
};

TEST_P(RefusedXServerBesideWeston, AnXServerThatRefusesLeavesTheWaylandCompositorAtHand)
{
    ASSERT_TRUE(refusing.start()) << "Xvfb did not start";
    ASSERT_TRUE(weston.start(true)) << "weston did not start";
    extraEnvironment.insert(QStringLiteral("DISPLAY"), refusing.display());
    extraEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.runtimeFolder());
    if (named()) {
        extraEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), Weston::socket());
    } else {
        removedEnvironment << QStringLiteral("WAYLAND_DISPLAY") << QStringLiteral("WAYLAND_SOCKET");
        ASSERT_TRUE(QFile::link(QDir(weston.runtimeFolder()).filePath(Weston::socket()),
                                QDir(weston.runtimeFolder()).filePath(QStringLiteral("wayland-0"))));
    }

    // weston's desktop, drawn, before the clock comes.
    xdotool({"mousemove", "1500", "1000"});
    QImage desktop;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QImage previous = desktop;
            desktop = grabScreen(QRect(0, 0, 1024, 768));
            return !previous.isNull() && previous == desktop && qGray(desktop.pixel(512, 400)) != 0;
        },
        20000, 500))
        << "weston's desktop did not settle";

    launchClock();
    ASSERT_FALSE(HasFatalFailure());
    QRect shown;
    EXPECT_TRUE(waitUntil(
        [&] {
            shown = changedArea(desktop);
            return shown.width() >= 150 && shown.height() >= 150;
        },
        20000))
        << "the clock did not appear on weston: " << shown;
    EXPECT_EQ(clock.state(), QProcess::Running) << "the program ended with status " << clock.exitCode();
}

INSTANTIATE_TEST_SUITE_P(WindowSystemFallback, RefusedXServerBesideWeston, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "named" : "atTheDefaultPlace";
                         });

TEST_F(WindowSystemFallback, WithNoDisplayServerTheProgramSaysSoOnOneLineAndEndsWithStatusOne)
{
    QTemporaryDir emptyRuntime;
    ASSERT_TRUE(refusing.start()) << "Xvfb did not start";
    struct Case {
        const char* what;
        QString display;
        // QT_QPA_PLATFORM: the user's own choice, none when empty.
        QString platform;
        // The program's arguments: Qt's own, which come before the variable.
        QStringList arguments;
    };
    const Case cases[] = {
        {"no display at all", QString(), QString(), {}},
        {"an X server that refuses", refusing.display(), QString(), {}},
        {"X11 chosen, its server refusing", refusing.display(), QStringLiteral("xcb"), {}},
        {"Wayland chosen, no compositor", refusing.display(), QStringLiteral("wayland"), {}},
        {"X11 chosen by Qt's argument over a platform that would show, its server refusing",
         refusing.display(),
         QStringLiteral("offscreen"),
         {QStringLiteral("-platform"), QStringLiteral("xcb")}},
        {"Wayland chosen by Qt's argument over a platform that would show",
         refusing.display(),
         QStringLiteral("offscreen"),
         {QStringLiteral("--platform"), QStringLiteral("wayland")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
        for (const char* name : {"QT_QPA_PLATFORM", "XAUTHORITY", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
            env.remove(QString::fromLatin1(name));
        if (!c.display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), c.display);
        if (!c.platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), c.platform);
        // No compositor where the Wayland library would look by default.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), emptyRuntime.path());
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VEXLO_PROGRAM_PATH), c.arguments);
        ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program crashed (a core dump)";
        EXPECT_EQ(program.exitCode(), 1);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("\\bDISPLAY\\b")))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("WAYLAND_DISPLAY"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("session graphique"))) << said.toStdString();
    }
}

} // namespace
} // namespace vexlo
