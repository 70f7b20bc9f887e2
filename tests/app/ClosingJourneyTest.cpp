// SPDX-License-Identifier: MIT

// Closing and starting the real program in a real X server as a session
// does: signals, a second start, a save on a full disk.

#include "support/RealClock.h"
#include "support/WindowManager.h"

#include <QRegularExpression>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace vexlo {
namespace {

using namespace vexlo::testing;

const QPoint SizeBox(12 + 88 + 20, 8 + 15 + 13);
const QString OptionsTitle = QStringLiteral("Vexlo Options de l'horloge");

class ClosingJourney : public RealClock {
protected:
    void SetUp() override { ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080)); }

    // A change the clock counts: a new size through the options.
    void changeSize(const QString& size)
    {
        chooseMenuItem(ClockMenu::Options);
        const QString options = waitForDialog(OptionsTitle);
        ASSERT_FALSE(options.isEmpty()) << "the options did not open";
        clickIn(options, SizeBox);
        key(QStringLiteral("ctrl+a"));
        type(size);
        key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntilClosed(options));
    }

    QString setting(const char* key) const
    {
        const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QLatin1String(key)),
                                      QRegularExpression::MultilineOption);
        return line.match(QString::fromUtf8(readSettings()).remove(QLatin1Char('\r'))).captured(1);
    }

    // A window of the clock's, other than the clock, with that title.
    QString waitForOtherWindow(const QString& title)
    {
        QString found;
        waitUntil(
            [&] {
                for (const QString& w : visibleWindows(clock.processId()))
                    if (w != window && windowTitle(w) == title) {
                        found = w;
                        return true;
                    }
                return false;
            },
            20000, 200);
        return found;
    }

    void sendSignal(int number) { ASSERT_EQ(::kill(static_cast<pid_t>(clock.processId()), number), 0); }
};

TEST_F(ClosingJourney, SignalsToStopCloseAsQuitterWithoutChanges)
{
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        startClock();
        sendSignal(number);
        ASSERT_TRUE(clock.waitForFinished(15000));
        EXPECT_EQ(clock.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(clock.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(settingsPath()));
    }
}

TEST_F(ClosingJourney, SigtermWithCountedChangesAsksAndSavesOnOui)
{
    writeSettings("; mine\n[QUARN]\nDATE=2\n");
    startClock();
    changeSize(QStringLiteral("240"));
    sendSignal(SIGTERM);
    const QString question = waitForDialog(QStringLiteral("Confirmation"));
    ASSERT_FALSE(question.isEmpty()) << "no save question";
    // A second request while the question waits asks nothing more: once the
    // question is answered the clock ends, where a second question would
    // have kept it running.
    sendSignal(SIGTERM);
    int questions = 0;
    for (const QString& w : visibleWindows(clock.processId()))
        questions += windowTitle(w) == QStringLiteral("Confirmation");
    EXPECT_EQ(questions, 1);
    xdotool({"key", "--window", question, "alt+o"});
    ASSERT_TRUE(clock.waitForFinished(20000));
    EXPECT_EQ(clock.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clock.exitCode(), 0);
    EXPECT_TRUE(readSettings().startsWith("; mine\n[QUARN]\nDATE=2\n"));
    EXPECT_EQ(setting("SIZE"), QStringLiteral("240"));
}

TEST_F(ClosingJourney, SigtermEndsTheProgramEvenWithADialogOpen)
{
    startClock();
    chooseMenuItem(ClockMenu::Options);
    ASSERT_FALSE(waitForDialog(OptionsTitle).isEmpty()) << "the options did not open";
    sendSignal(SIGTERM);
    // The options may have counted a change: then the question comes first.
    const QString question = waitForDialog(QStringLiteral("Confirmation"), 5000);
    if (!question.isEmpty())
        xdotool({"key", "--window", question, "alt+n"});
    ASSERT_TRUE(clock.waitForFinished(15000));
    EXPECT_EQ(clock.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clock.exitCode(), 0);
}

TEST_F(ClosingJourney, ASecondStartOnTheSameFileBringsTheClockBackAndEnds)
{
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.start()) << "openbox did not start";
    startClock();
    chooseMenuItem(ClockMenu::Reduire);
    ASSERT_TRUE(waitUntilClosed(window)) << "the clock was not minimised";

    QProcess second;
    second.setProcessEnvironment(clock.processEnvironment());
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(dir.filePath(QStringLiteral("vexlo")), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return visibleWindows(clock.processId()).contains(window); }, 10000))
        << "the running clock did not come back";
    EXPECT_EQ(clock.state(), QProcess::Running);

    // The lock goes with the process: after a crash, the next start runs.
    clock.kill();
    clock.waitForFinished();
    startClock();
    EXPECT_EQ(clock.state(), QProcess::Running);
}

TEST_F(ClosingJourney, AFullDiskLeavesTheFileAsItWasShowsTheErrorAndKeepsTheClock)
{
    const QByteArray before = "; mine\n[Autre]\nX=1\n[QUARN]\nDATE=2\n";
    writeSettings(before);
    // Files the clock writes may not pass 64 bytes, as on a nearly full disk.
    clock.setChildProcessModifier([] {
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    startClock();
    changeSize(QStringLiteral("240"));
    chooseMenuItem(ClockMenu::Quitter);
    const QString question = waitForDialog(QStringLiteral("Confirmation"));
    ASSERT_FALSE(question.isEmpty()) << "no save question";
    xdotool({"key", "--window", question, "alt+o"});

    const QString error = waitForOtherWindow(QStringLiteral("VEXLO"));
    ASSERT_FALSE(error.isEmpty()) << "no error shown";
    EXPECT_EQ(clock.state(), QProcess::Running);
    EXPECT_EQ(readSettings(), before);
    // Nothing left beside it either.
    QStringList expected = QStringList{"VEXLO.INI", "vexlo"} + QDir(dir.path()).entryList({"*.so"}, QDir::Files);
    expected.sort();
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, expected);
    xdotool({"key", "--window", error, "Return"});
    ASSERT_TRUE(waitUntilClosed(error));
    EXPECT_EQ(clock.state(), QProcess::Running);
    EXPECT_TRUE(visibleWindows(clock.processId()).contains(window));

    // Asked to stop, it asks again (the changes are still unsaved); without
    // saving it ends, the file still untouched.
    sendSignal(SIGTERM);
    const QString again = waitForDialog(QStringLiteral("Confirmation"));
    ASSERT_FALSE(again.isEmpty()) << "no save question";
    xdotool({"key", "--window", again, "alt+n"});
    ASSERT_TRUE(clock.waitForFinished(20000));
    EXPECT_EQ(clock.exitCode(), 0);
    EXPECT_EQ(readSettings(), before);
}

// The X server goes away under the clock: it ends, without a crash.
TEST_F(ClosingJourney, LosingTheXServerEndsTheClockWithoutACrash)
{
    // A display number the server chooses free and tells once it listens.
    QProcess server;
    server.setProgram(QStringLiteral("Xvfb"));
    server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    server.start();
    ASSERT_TRUE(server.waitForStarted());
    QByteArray number;
    ASSERT_TRUE(waitUntil(
        [&] {
            server.waitForReadyRead(100);
            number += server.readAllStandardOutput();
            return number.endsWith('\n');
        },
        20000))
        << "the second X server did not start";
    const QByteArray display = ":" + number.trimmed();
    extraEnvironment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    launchClock();
    // Once its window shows on that server.
    const QByteArray testDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", display);
    const QString shown = xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(clock.processId())});
    qputenv("DISPLAY", testDisplay);
    ASSERT_FALSE(shown.isEmpty()) << "the clock did not show on the second server";
    ASSERT_EQ(clock.state(), QProcess::Running);
    server.kill();
    server.waitForFinished();
    ASSERT_TRUE(clock.waitForFinished(20000));
    EXPECT_EQ(clock.exitStatus(), QProcess::NormalExit);
}

} // namespace
} // namespace vexlo
