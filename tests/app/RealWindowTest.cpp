// The clock as a person sees it: the real program in a real X server.
// Run through support/with-xvfb.sh, which gives it a 1920x1080 screen.

#include "render/FrameComposer.h"
#include "support/ClockFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

namespace vexlo {
namespace {

QString xdotool(const QStringList& arguments, int timeoutMs = 20000)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Ids of the program's mapped windows.
QStringList visibleWindows(qint64 pid)
{
    const QString out = xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}, 5000);
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}

QImage grabScreen(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

class RealWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QProcess clock;
    QString window;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
        const QString program = dir.filePath(QStringLiteral("vexlo"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEXLO_PROGRAM_PATH), program));
        clock.setProgram(program);
        clock.setProcessChannelMode(QProcess::ForwardedChannels);
        clock.start();
        ASSERT_TRUE(clock.waitForStarted());
        window = xdotool({"search", "--sync", "--onlyvisible", "--name", "^VEXLO$"}).section('\n', 0, 0);
        ASSERT_FALSE(window.isEmpty()) << "the clock window did not appear";
    }

    void TearDown() override
    {
        if (clock.state() != QProcess::NotRunning) {
            clock.kill();
            clock.waitForFinished();
        }
    }

    QRect geometry()
    {
        QRect r;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            const QString key = line.section('=', 0, 0), value = line.section('=', 1);
            if (key == "X") r.moveLeft(value.toInt());
            if (key == "Y") r.moveTop(value.toInt());
            if (key == "WIDTH") r.setWidth(value.toInt());
            if (key == "HEIGHT") r.setHeight(value.toInt());
        }
        return r;
    }
};

TEST_F(RealWindow, ClockAppearsRoundInTheLowerRightCornerAndRuns)
{
    EXPECT_EQ(geometry(), QRect(1704, 864, 184, 184));

    // Wait for the first frames, then compare what the screen shows with the
    // face the clock paints: the case ring, which no hand reaches.
    QThread::msleep(1500);
    const QImage first = grabScreen(QRect(1704, 864, 180, 180));
    const vexlo::ClockState expected = vexlo::testing::makeClock(180);
    int ringPixels = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 180; ++x) {
            const double d = std::hypot(x - 90, y - 90);
            if (d >= 81 && d < 88) {
                EXPECT_EQ(first.pixel(x, y), expected.FaceBitmap.pixel(x, y)) << x << "," << y;
                ++ringPixels;
            }
        }
    EXPECT_GT(ringPixels, 3000);
    // Round: the corners of the window show the black root window.
    for (const QPoint& corner : {QPoint(2, 2), QPoint(177, 2), QPoint(2, 177), QPoint(177, 177)})
        EXPECT_EQ(first.pixel(corner), qRgb(0, 0, 0)) << corner;
    EXPECT_NE(first.pixel(90, 3), qRgb(0, 0, 0));

    // The hands move from one second to the next.
    QImage later;
    for (int attempt = 0; attempt < 30; ++attempt) {
        QThread::msleep(200);
        later = grabScreen(QRect(1704, 864, 180, 180));
        if (later != first)
            break;
    }
    EXPECT_NE(later, first);
}

TEST_F(RealWindow, RightClickOpensTheMenuAndQuitterEndsWithoutWritingSettings)
{
    ASSERT_EQ(visibleWindows(clock.processId()).size(), 1);
    xdotool({"mousemove", "1796", "956", "click", "3"});
    QStringList shown;
    for (int attempt = 0; attempt < 50 && shown.size() < 2; ++attempt) {
        QThread::msleep(100);
        shown = visibleWindows(clock.processId());
    }
    ASSERT_EQ(shown.size(), 2) << "no pop-up menu";

    // The last item of the menu, "Quitter".
    xdotool({"key", "Up", "Return"});
    ASSERT_TRUE(clock.waitForFinished(15000));
    EXPECT_EQ(clock.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clock.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("VEXLO.INI"))));
}

} // namespace
} // namespace vexlo
