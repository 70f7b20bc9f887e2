// SPDX-License-Identifier: MIT

// The real program's WAV alarms while its sound server goes away: killed after
// a WAV alarm has played, or while a long one plays. The next alarm still
// comes, the clock lives on, and once a new server runs the alarm is heard
// through it.

#include "support/PulseServer.h"
#include "support/RealClock.h"
#include "support/ToneFiles.h"

namespace vexlo {
namespace {

using namespace vexlo::testing;

const QString NotificationTitle = QStringLiteral("ALARME !");
// Well above the null sink's silence; the theme's beep peaks near 0.29.
constexpr double Heard = 0.05;
// The tone peaks at 0.5: louder than the beep that would stand in.
constexpr double ToneHeard = 0.4;

// A 440 Hz tone at half the full scale, 16-bit mono at 8 kHz.
void writeTone(const QString& path, int seconds)
{
    ASSERT_TRUE(writeToneFile(path, 8000, 8000 * static_cast<quint32>(seconds), 440));
}

class SoundServerLossJourney : public RealClock {
protected:
    PulseServer pulse;

    void SetUp() override
    {
        ASSERT_TRUE(pulse.start()) << "the PulseAudio server did not start";
        extraEnvironment.insert(pulse.environment());
    }

    // The clock with a WAV alarm sound of the given length, 15 seconds
    // before 10:01.
    void startWithWav(int seconds)
    {
        const QString tone = dir.filePath(QStringLiteral("tone.wav"));
        writeTone(tone, seconds);
        writeSettings("[QUARN]\nSON=2\nWAV=" + tone.toUtf8() + "\n");
        startClock(QStringLiteral("@2024-03-15 10:00:45"));
    }

    // Sets the alarm the editor proposes, the next minute, and answers its
    // notification once it shows.
    QString nextAlarm()
    {
        chooseMenuItem(ClockMenu::Alarme);
        const QString editor = waitForDialog(QStringLiteral("Vexlo Alarme"));
        EXPECT_FALSE(editor.isEmpty()) << "the alarm editor did not open";
        key(QStringLiteral("Return"));
        EXPECT_TRUE(waitUntilClosed(editor));
        return waitForDialog(NotificationTitle, 90000);
    }

    bool clockAlive()
    {
        return clock.state() == QProcess::Running && visibleWindows(clock.processId()).contains(window);
    }

    void close(const QString& notification)
    {
        key(QStringLiteral("Return"));
        EXPECT_TRUE(waitUntilClosed(notification));
    }

    // Waits for a sound of the clock's, watched since watchSounds, to start
    // on the server and end.
    bool soundStartsAndEnds(int timeoutMs)
    {
        return waitUntil([&] { return pulse.soundStartedAndEnded(); }, timeoutMs, 50);
    }

    // With no server to be heard through, the next WAV alarm still comes;
    // then, with a new server, the one after is heard through it.
    void nextAlarmsComeWithoutThenWithAServer()
    {
        const QString unheard = nextAlarm();
        ASSERT_FALSE(unheard.isEmpty()) << "the alarm did not come without a sound server";
        EXPECT_TRUE(clockAlive()) << "the clock went down with its sound server";
        close(unheard);

        ASSERT_TRUE(pulse.start()) << "the new PulseAudio server did not start";
        ASSERT_TRUE(pulse.startRecording()) << "the recorder did not start";
        ASSERT_TRUE(pulse.watchSounds());
        const QString heard = nextAlarm();
        ASSERT_FALSE(heard.isEmpty()) << "the alarm did not come once a new server ran";
        EXPECT_TRUE(soundStartsAndEnds(15000)) << "no sound reached the new server";
        const double peak = pulse.stopRecording();
        std::printf("through the new server: peak %.3f (%s)\n", peak, peak >= ToneHeard ? "the file" : "the bell");
        EXPECT_GE(peak, Heard);
        EXPECT_TRUE(clockAlive());
        close(heard);
    }
};

TEST_F(SoundServerLossJourney, AfterTheServerDiesTheNextWavAlarmComesAndANewServerHearsTheBell)
{
    startWithWav(2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pulse.startRecording()) << "the recorder did not start";
    ASSERT_TRUE(pulse.watchSounds());
    const QString played = nextAlarm();
    ASSERT_FALSE(played.isEmpty()) << "the first alarm did not come";
    EXPECT_TRUE(soundStartsAndEnds(15000)) << "the WAV file did not play to its end";
    EXPECT_GE(pulse.stopRecording(), ToneHeard) << "the WAV file was not heard";
    close(played);

    pulse.kill();
    nextAlarmsComeWithoutThenWithAServer();
}

TEST_F(SoundServerLossJourney, WhenTheServerDiesDuringALongWavTheClockLivesAndTheNextAlarmsCome)
{
    startWithWav(60);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pulse.watchSounds());
    const QString playing = nextAlarm();
    ASSERT_FALSE(playing.isEmpty()) << "the first alarm did not come";
    ASSERT_TRUE(waitUntil([&] { return pulse.soundStarted(); }, 15000, 50)) << "the WAV file did not start";

    pulse.kill();
    EXPECT_TRUE(clockAlive()) << "the clock went down with its sound server";
    close(playing);
    nextAlarmsComeWithoutThenWithAServer();
}

} // namespace
} // namespace vexlo
