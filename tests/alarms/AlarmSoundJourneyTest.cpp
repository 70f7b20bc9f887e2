// SPDX-License-Identifier: MIT

// What a person hears from the real program, through a PulseAudio server of
// the test's own: an alarm firing and the options' test-sound button, with
// each sound choice, recorded from the server's null sink.

#include "support/RealClock.h"
#include "support/ToneFiles.h"
#include "support/PulseServer.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// The test-sound button in the options dialog's client area.
const QPoint TestSoundButton(12 + 92 + 20, 136 + 112 + 11);
const QString OptionsTitle = QStringLiteral("Vexlo Options de l'horloge");
const QString NotificationTitle = QStringLiteral("ALARME !");

// Null samples in the recording.
constexpr double Silence = 0.001;
// Well above the null sink's silence; the theme's beep peaks near 0.29.
constexpr double Heard = 0.05;
// The fixture's tone peaks at 0.5: louder than the beep that would stand in.
constexpr double ToneHeard = 0.4;

// One second of a 440 Hz tone at half the full scale, 16-bit mono.
void writeTone(const QString& path)
{
    ASSERT_TRUE(writeToneFile(path, 22050, 22050, 440));
}

struct SoundCase {
    const char* what;
    int son;
    // "tone" for the fixture's WAV file, "tone-1252" for the same file in a
    // folder named in Windows-1252, "missing" for a file that is not there.
    const char* wav;
    double atLeast;
    double below;
};

class AlarmSoundJourney : public RealClock {
protected:
    PulseServer pulse;
    QString tone;
    // "Mélodies" with é as the one byte 0xE9, as an older system wrote it:
    // no UTF-8 name, so the settings keep the path as these very bytes.
    QByteArray foreignFolder, foreignTone;

    void SetUp() override
    {
        ASSERT_TRUE(pulse.start()) << "the PulseAudio server did not start";
        extraEnvironment.insert(pulse.environment());
        tone = dir.filePath(QStringLiteral("tone.wav"));
        writeTone(tone);
        foreignFolder = QFile::encodeName(dir.path()) + "/M\xE9lodies";
        foreignTone = foreignFolder + "/tone.wav";
        ASSERT_EQ(::mkdir(foreignFolder.constData(), 0700), 0);
        const QString moved = dir.filePath(QStringLiteral("moved.wav"));
        writeTone(moved);
        ASSERT_EQ(::rename(QFile::encodeName(moved).constData(), foreignTone.constData()), 0);
    }

    void TearDown() override
    {
        RealClock::TearDown();
        // Qt would not find these to remove them with the folder.
        ::unlink(foreignTone.constData());
        ::rmdir(foreignFolder.constData());
    }

    void startWith(const SoundCase& c, const QString& fakeTime = {})
    {
        if (clock.state() != QProcess::NotRunning) {
            clock.kill();
            clock.waitForFinished();
        }
        QByteArray settings = "[QUARN]\nSON=" + QByteArray::number(c.son) + "\n";
        if (QByteArray(c.wav) == "tone")
            settings += "WAV=" + tone.toUtf8() + "\n";
        else if (QByteArray(c.wav) == "tone-1252")
            settings += "WAV=" + foreignTone + "\n";
        else if (QByteArray(c.wav) == "missing")
            settings += "WAV=" + dir.filePath(QStringLiteral("absent.wav")).toUtf8() + "\n";
        writeSettings(settings);
        startClock(fakeTime);
    }

    // Records while the sound has time to play out, and answers its peak.
    double peakOfWhatFollows(const std::function<void()>& action)
    {
        EXPECT_TRUE(pulse.startRecording()) << "the recorder did not start";
        action();
        QThread::msleep(2500);
        return pulse.stopRecording();
    }

    static void expectPeak(const SoundCase& c, double peak)
    {
        std::printf("%s: peak %.3f\n", c.what, peak);
        EXPECT_GE(peak, c.atLeast) << c.what;
        EXPECT_LT(peak, c.below) << c.what;
    }
};

TEST_F(AlarmSoundJourney, AnAlarmSoundsTheChosenSoundThroughTheSoundServer)
{
    const SoundCase cases[] = {
        {"the beep", 1, "", Heard, 1.01},
        {"the WAV file", 2, "tone", ToneHeard, 1.01},
        {"the WAV file in a folder named in Windows-1252", 2, "tone-1252", ToneHeard, 1.01},
        {"the beep standing in for a missing WAV file", 2, "missing", Heard, 1.01},
        {"no sound", 0, "", 0, Silence},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        const double peak = peakOfWhatFollows([&] {
            // The alarm the editor proposes, the next minute, comes within
            // about 15 seconds.
            startWith(c, QStringLiteral("@2024-03-15 10:00:45"));
            ASSERT_FALSE(HasFatalFailure());
            chooseMenuItem(ClockMenu::Alarme);
            const QString editor = waitForDialog(QStringLiteral("Vexlo Alarme"));
            ASSERT_FALSE(editor.isEmpty()) << "the alarm editor did not open";
            key(QStringLiteral("Return"));
            ASSERT_FALSE(waitForDialog(NotificationTitle, 60000).isEmpty()) << "the alarm did not come";
        });
        expectPeak(c, peak);
        if (c.son == 1) {
            const QString clients = pulse.clients();
            EXPECT_TRUE(clients.contains(QStringLiteral("application.id = \"org.vexlo.Vexlo\"")))
                << clients.toStdString();
            EXPECT_TRUE(clients.contains(QStringLiteral("application.name = \"Vexlo\""))) << clients.toStdString();
        }
    }
}

TEST_F(AlarmSoundJourney, TheTestSoundButtonSoundsWhatTheAlarmWould)
{
    const SoundCase cases[] = {
        {"the beep", 1, "", Heard, 1.01},
        {"the WAV file", 2, "tone", ToneHeard, 1.01},
        {"the WAV file in a folder named in Windows-1252", 2, "tone-1252", ToneHeard, 1.01},
        // The dialog's rule: testing a file that is not there sounds nothing.
        {"a missing WAV file", 2, "missing", 0, Silence},
        {"no sound", 0, "", 0, Silence},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c);
        ASSERT_FALSE(HasFatalFailure());
        chooseMenuItem(ClockMenu::Options);
        const QString options = waitForDialog(OptionsTitle);
        ASSERT_FALSE(options.isEmpty()) << "the options did not open";
        expectPeak(c, peakOfWhatFollows([&] { clickIn(options, TestSoundButton); }));
    }
}

} // namespace
} // namespace vexlo
