// SPDX-License-Identifier: MIT

#include "render/FrameComposer.h"
#include "support/ClockFixture.h"
#include "support/PixelDoubling.h"
#include "tools/SnapshotOptions.h"

#include <QFile>
#include <QProcess>
#include <QRegion>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace vexlo {
namespace {

// Two ranges and two markers go in, one of each with a colour and one without, so a single call
// covers both the parsed and the default colour: a missing colour comes out as 0xFFFFFF. Colours
// are read in hexadecimal with 0x or in plain decimal, as 255 is.
TEST(SnapshotArguments, ReadTheMomentTablesAndFiles)
{
    QString error;
    const auto options = ParseSnapshotArguments({"--at", "2026-12-12 10:10:30", "--out", "f.png", "--face", "face.png",
                                                 "--ini", "v.ini", "--range", "9:00-11:30,0x00FF00", "--range",
                                                 "-1:55-0:30", "--marker", "14:45", "--marker", "23:05,255"},
                                                error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->at, QDateTime(QDate(2026, 12, 12), QTime(10, 10, 30)));
    EXPECT_EQ(options->framePath, "f.png");
    EXPECT_EQ(options->facePath, "face.png");
    EXPECT_EQ(options->iniPath, "v.ini");
    // Asserted before the entries are read, so a wrong count ends the test rather than letting it
    // check entries that were not filled.
    ASSERT_EQ(options->ranges.RangeCount, 2);
    const TimeRange& first = options->ranges.Ranges[0];
    EXPECT_EQ(first.StartHour, 9);
    EXPECT_EQ(first.EndHour, 11);
    EXPECT_EQ(first.EndMinute, 30);
    EXPECT_EQ(first.RangeColour, 0x00FF00);
    // The leading dash is a sign and not the separator: "-1:55-0:30" starts at hour -1, minute 55,
    // and ends at 0:30.
    EXPECT_EQ(options->ranges.Ranges[1].StartHour, -1);
    EXPECT_EQ(options->ranges.Ranges[1].StartMinute, 55);
    EXPECT_EQ(options->ranges.Ranges[1].RangeColour, 0xFFFFFF);
    ASSERT_EQ(options->markers.MarkerCount, 2);
    EXPECT_EQ(options->markers.Markers[0].MarkerColour, 0xFFFFFF);
    EXPECT_EQ(options->markers.Markers[1].MarkerHour, 23);
    EXPECT_EQ(options->markers.Markers[1].MarkerColour, 255);
    EXPECT_EQ(options->scale, 1.0);

    const auto scaled =
        ParseSnapshotArguments({"--at", "2026-12-12 10:10:30", "--out", "f.png", "--scale", "2"}, error);
    ASSERT_TRUE(scaled) << error.toStdString();
    EXPECT_EQ(scaled->scale, 2.0);
}

TEST(SnapshotArguments, BadArgumentsAreRefusedWithAReason)
{
    const QStringList base{"--at", "2026-12-12 10:10:30", "--out", "f.png"};
    // Each row breaks one rule: a required option left out, a date, time or colour in the wrong
    // form, an unknown option, an option without its value, a scale that is out of bounds or not a
    // number, and five ranges where fewer are accepted.
    const QList<QStringList> bad = {
        {"--out", "f.png"},
        {"--at", "2026-12-12 10:10:30"},
        {"--at", "12/12/2026 10:10", "--out", "f.png"},
        base + QStringList{"--range", "9:00"},
        base + QStringList{"--range", "9:00-11:30,blue"},
        base + QStringList{"--marker", "24:00"},
        base + QStringList{"--marker", "9h30"},
        base + QStringList{"--colour", "1"},
        base + QStringList{"--face"},
        base + QStringList{"--scale", "0"},
        base + QStringList{"--scale", "5"},
        base + QStringList{"--scale", "deux"},
        base
            + QStringList{"--range", "1:00-2:00", "--range", "1:00-2:00", "--range", "1:00-2:00", "--range",
                          "1:00-2:00", "--range", "1:00-2:00"},
    };
    for (const QStringList& arguments : bad) {
        // A fresh string for each row, so a reason left by the row before cannot pass for this
        // one's.
        QString error;
        EXPECT_FALSE(ParseSnapshotArguments(arguments, error)) << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

class SnapshotTool : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Runs the built tool as a process of its own and returns its exit status; what it wrote to
    // standard error goes into errors when the caller gives one. The arguments are passed as a
    // list without a shell, so the space in a date and time needs no quoting.
    int run(const QStringList& arguments, QString* errors = nullptr,
            const QString& locale = QStringLiteral("fr_FR.UTF-8"))
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL outranks LANG and the other LC_ variables, so the locale of the machine running
        // the tests has no say.
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(VEXLO_SNAPSHOT_PATH), arguments);
        // EXPECT rather than ASSERT, which can only be used in a function returning void.
        EXPECT_TRUE(tool.waitForFinished(60000));
        if (errors)
            *errors = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitCode();
    }
};

TEST_F(SnapshotTool, WritesTheFrameTheClockShowsAtThatMoment)
{
    const QString frame = dir.filePath("frame.png");
    const QString face = dir.filePath("face.png");
    ASSERT_EQ(run({"--at", "2026-12-12 10:10:30", "--out", frame, "--face", face, "--range", "9:00-11:30,0x00FF00",
                   "--marker", "14:45,255"}),
              0);

    // The same moment, range and marker as on the command line, composed in this process:
    // "9:00-11:30,0x00FF00" becomes {9, 0, 11, 30, 0x00FF00}.
    ClockState expected = testing::makeClock(180, QDate(2026, 12, 12));
    expected.TimeRangeTable.RangeCount = 1;
    expected.TimeRangeTable.Ranges[0] = {9, 0, 11, 30, 0x00FF00};
    expected.UpcomingAlarmMarkers.MarkerCount = 1;
    expected.UpcomingAlarmMarkers.Markers[0] = {14, 45, 255};
    ComposeFrame(expected, QDateTime(QDate(2026, 12, 12), QTime(10, 10, 30)));

    // QImage equality also compares the pixel format, and a loaded PNG need not come back as
    // RGB32.
    EXPECT_EQ(QImage(face).convertToFormat(QImage::Format_RGB32), expected.FaceBitmap);
    const QImage shown(frame);
    ASSERT_EQ(shown.size(), QSize(180, 180));
    // The frame is compared inside the circle only; outside it, every pixel must be fully
    // transparent.
    const QRegion disc(0, 0, 180, 180, QRegion::Ellipse);
    int compared = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 180; ++x) {
            if (disc.contains(QPoint(x, y))) {
                ASSERT_EQ(shown.pixel(x, y), expected.FrameBitmap.pixel(x, y)) << x << "," << y;
                ++compared;
            } else {
                ASSERT_EQ(qAlpha(shown.pixel(x, y)), 0) << x << "," << y;
            }
        }
    // A circle of radius 90 covers about 25,447 pixels, so this fails if the region left most of
    // them uncompared.
    EXPECT_GT(compared, 25000);
}

TEST_F(SnapshotTool, ReadsTheSettingsFileItIsGiven)
{
    const QString ini = dir.filePath("VEXLO.INI");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[QUARN]\nSIZE=240\nDATE=0\n");
    // Closed before the tool runs, since the written bytes may still sit in the buffer until then.
    f.close();
    const QString frame = dir.filePath("frame.png");
    ASSERT_EQ(run({"--ini", ini, "--at", "2026-01-01 00:00:00", "--out", frame}), 0);
    // Without a settings file the frame is 180 pixels wide, so 240 can only come from SIZE.
    EXPECT_EQ(QImage(frame).size(), QSize(240, 240));
}

TEST_F(SnapshotTool, AtScaleTwoTheSameClockIsDrawnAtTwiceThePixelsNotDoubled)
{
    const QString one = dir.filePath("one.png"), two = dir.filePath("two.png");
    const QStringList moment{"--at", "2026-12-12 10:08:37", "--range", "9:00-11:30,0x00FF00", "--marker", "14:45,255"};
    ASSERT_EQ(run(moment + QStringList{"--out", one}), 0);
    ASSERT_EQ(run(moment + QStringList{"--out", two, "--scale", "2"}), 0);
    const QImage small(one), large(two);
    ASSERT_EQ(small.size(), QSize(180, 180));
    ASSERT_EQ(large.size(), QSize(360, 360));

    const double share = testing::MeasurePixelDoubling(large, large.width()).share();
    std::printf("at scale 2, %.1f %% of the disc's 2x2 blocks are one colour\n", 100 * share);
    // A small frame merely enlarged would have every block in one colour, a share of 1.
    EXPECT_LT(share, 0.97);
    // The same clock: each logical pixel's four pixels mostly agree with it
    // (sharper edges move a few of them).
    int agreeing = 0, compared = 0;
    const QRegion disc(0, 0, 180, 180, QRegion::Ellipse);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 180; ++x) {
            if (!disc.contains(QPoint(x, y)))
                continue;
            ++compared;
            int same = 0;
            // Logical pixel (90, 10) covers columns 180 and 181 of rows 20 and 21 in the large
            // frame.
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    same += large.pixel(2 * x + dx, 2 * y + dy) == small.pixel(x, y);
            // One matching pixel of the four is enough for the logical pixel to agree.
            agreeing += same > 0;
        }
    EXPECT_GT(agreeing, compared * 9 / 10) << agreeing << " of " << compared;
}

// C and POSIX must give the very face French gives, while German must differ: without that last
// check, a tool that ignored the locale altogether would pass.
TEST_F(SnapshotTool, FaceNamesTheDayInFrenchUnderALocaleWithoutALanguage)
{
    // The face of each locale, on a Sunday, the date shown.
    const auto face = [this](const QString& locale) {
        const QString path = dir.filePath(locale + QStringLiteral(".png"));
        EXPECT_EQ(
            run({"--at", "2026-12-13 10:10:30", "--out", dir.filePath("frame.png"), "--face", path}, nullptr, locale),
            0);
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    };
    const QImage french = face(QStringLiteral("fr_FR.UTF-8"));
    // Images that failed to load are all null and would compare equal, so the reference must be a
    // real one.
    ASSERT_FALSE(french.isNull());
    EXPECT_EQ(face(QStringLiteral("C")), french);
    EXPECT_EQ(face(QStringLiteral("POSIX")), french);
    EXPECT_NE(face(QStringLiteral("de_DE.UTF-8")), french);
}

TEST_F(SnapshotTool, BadArgumentsExitWithStatusTwo)
{
    QString errors;
    EXPECT_EQ(run({"--at", "tomorrow", "--out", dir.filePath("x.png")}, &errors), 2);
    EXPECT_TRUE(errors.contains("--at")) << errors.toStdString();
    // A refused command line must leave no frame behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

} // namespace
} // namespace vexlo
