// SPDX-License-Identifier: MIT

// A WAV file the audio output cannot play, chosen as the alarm sound of the
// real program, through a PulseAudio server of the test's own: a 10 Hz file,
// which the output would divide by zero. The alarm rings the bell instead,
// the options' test button sounds nothing, and the clock lives on.

#include "support/FormGeometry.h"
#include "support/PulseServer.h"
#include "support/RealClock.h"
#include "support/ToneFiles.h"

namespace vexlo {
namespace {

using namespace vexlo::testing;

const QString NotificationTitle = QStringLiteral("ALARME !");
const QString OptionsTitle = QStringLiteral("Vexlo Options de l'horloge");
// Well above the null sink's silence; the theme's beep peaks near 0.29.
constexpr double Heard = 0.05;

// Three seconds at 10 Hz, 16-bit mono: a tone of a quarter of the rate.
void writeLowRateWav(const QString& path)
{
    ASSERT_TRUE(writeToneFile(path, 10, 30, 2.5));
}

class UnplayableWavJourney : public RealClock {
protected:
    PulseServer pulse;
    const FormGeometry OptionsForm{"options/TForm4.ui"};
    const QPoint TestSound = OptionsForm.centre("Button2");
    const QPoint Beep = OptionsForm.centre("RadioGroup2Item1");

    void SetUp() override
    {
        ASSERT_TRUE(pulse.start()) << "the PulseAudio server did not start";
        extraEnvironment.insert(pulse.environment());
        const QString wav = dir.filePath(QStringLiteral("grave.wav"));
        writeLowRateWav(wav);
        writeSettings("[QUARN]\nSON=2\nWAV=" + wav.toUtf8() + "\n");
    }

    bool clockAlive()
    {
        return clock.state() == QProcess::Running && visibleWindows(clock.processId()).contains(window);
    }
};

TEST_F(UnplayableWavJourney, TheAlarmRingsTheBellAndTheTestButtonSoundsNothing)
{
    startClock(QStringLiteral("@2024-03-15 10:00:45"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pulse.startRecording()) << "the recorder did not start";
    ASSERT_TRUE(pulse.watchSounds());
    chooseMenuItem(ClockMenu::Alarme);
    const QString editor = waitForDialog(QStringLiteral("Vexlo Alarme"));
    ASSERT_FALSE(editor.isEmpty()) << "the alarm editor did not open";
    key(QStringLiteral("Return"));
    const QString notification = waitForDialog(NotificationTitle, 90000);
    ASSERT_FALSE(notification.isEmpty()) << "the alarm did not come";
    EXPECT_TRUE(waitUntil([&] { return pulse.soundStartedAndEnded(); }, 15000, 50)) << "no bell";
    EXPECT_EQ(pulse.soundsStarted(), 1) << "one bell, and nothing of the file";
    EXPECT_GE(pulse.stopRecording(), Heard);
    EXPECT_TRUE(clockAlive());
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilClosed(notification));

    // The test button with the file sounds nothing; with the bell chosen
    // next it rings: the one sound the server plays is the bell.
    chooseMenuItem(ClockMenu::Options);
    const QString options = waitForDialog(OptionsTitle);
    ASSERT_FALSE(options.isEmpty()) << "the options did not open";
    ASSERT_TRUE(pulse.watchSounds());
    clickIn(options, TestSound);
    clickIn(options, Beep);
    clickIn(options, TestSound);
    EXPECT_TRUE(waitUntil([&] { return pulse.soundStartedAndEnded(); }, 15000, 50)) << "no bell";
    EXPECT_EQ(pulse.soundsStarted(), 1) << "the file sounded from the test button";
    EXPECT_TRUE(clockAlive());
}

} // namespace
} // namespace vexlo
