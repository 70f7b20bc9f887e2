// SPDX-License-Identifier: MIT

// The program's own bell and WAV player. Its own executable: it checks that
// nothing of the multimedia stack is loaded before the first WAV request, nor
// libcanberra before the first beep.

#include "platform/sound/SystemSound.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

namespace vexlo {
namespace {

bool mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool multimediaLoaded()
{
    return mapped("libQt6Multimedia");
}

// A short, quiet 8 kHz mono tone.
void writeWav(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const quint32 samples = 1600, dataBytes = samples * 2;
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < samples; ++i)
        out << qint16((i / 8) % 2 ? 300 : -300);
}

bool anyWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

TEST(SystemSound, TheDesktopBellLoadsOnTheFirstBeepAndWithoutASoundServerTheXBellStandsIn)
{
    // No server answers here, and none may be started on the program's
    // behalf.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("client.conf"));
    QFile conf(config);
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("autospawn = no\n");
    conf.close();
    qputenv("PULSE_CLIENTCONFIG", config.toLocal8Bit());
    qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("no-server")).toLocal8Bit());

    int xBells = 0;
    // No WAV player: the next test wants to load it first.
    SystemSoundDevice device(
        QStringLiteral("/nowhere/libvexlo_wavplayer.so"), [&] { ++xBells; },
        SystemSoundDevice::DefaultBellPluginPath());
    PlayAlarmSound(0, QString(), device);
    EXPECT_FALSE(mapped("libcanberra")) << "no sound, no sound library";

    PlayAlarmSound(1, QString(), device);
    EXPECT_TRUE(mapped("libcanberra"));
    EXPECT_FALSE(multimediaLoaded()) << "the beep must not load the multimedia stack";
    // The call came back before any server could answer; the X bell comes
    // once none has.
    EXPECT_TRUE(QTest::qWaitFor([&] { return xBells == 1; }, 15000));

    // The beep standing in for a WAV file that cannot play is the same one.
    PlayAlarmSound(2, dir.filePath(QStringLiteral("absent.wav")), device);
    EXPECT_TRUE(QTest::qWaitFor([&] { return xBells == 2; }, 15000));
    QTest::qWait(200);
    EXPECT_EQ(xBells, 2) << "one X bell a beep";
    EXPECT_FALSE(anyWindowShown());
}

TEST(SystemSound, WavPlayerLoadsOnTheFirstWavAndPlaysOrFailsQuietly)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("réveil ") + QString(150, 'x') + QStringLiteral(".wav"));
    writeWav(wav);
    int bells = 0;
    SystemSoundDevice device(SystemSoundDevice::DefaultPluginPath(), [&] { ++bells; });

    PlayAlarmSound(1, QString(), device);
    EXPECT_EQ(bells, 1);
    EXPECT_FALSE(multimediaLoaded()) << "the bell alone must not load the multimedia stack";

    PlayAlarmSound(2, wav, device);
    EXPECT_TRUE(multimediaLoaded());
    // Played to its end, or refused by a machine without audio output (then
    // the bell stands in): either way the player comes free again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !device.wavPlaying(); }, 15000));
    EXPECT_LE(bells, 2);
    EXPECT_FALSE(anyWindowShown());
    std::printf("%s\n", bells == 1 ? "the WAV file played" : "no audio output: the bell stood in");

    const int before = bells;
    PlayAlarmSound(2, dir.filePath(QStringLiteral("absent.wav")), device);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bells == before + 1; }, 15000));
    EXPECT_FALSE(device.wavPlaying());

    QFile notWav(dir.filePath(QStringLiteral("texte.wav")));
    ASSERT_TRUE(notWav.open(QIODevice::WriteOnly));
    notWav.write("ceci n'est pas un son");
    notWav.close();
    PlayAlarmSound(2, notWav.fileName(), device);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bells == before + 2; }, 15000));
    EXPECT_FALSE(anyWindowShown());
}

TEST(SystemSound, WithoutThePluginAWavRingsTheBell)
{
    int bells = 0;
    SystemSoundDevice device(QStringLiteral("/nowhere/libvexlo_wavplayer.so"), [&] { ++bells; });
    PlayAlarmSound(2, QStringLiteral("/son/reveil.wav"), device);
    EXPECT_EQ(bells, 1);
    EXPECT_FALSE(device.wavPlaying());
}

} // namespace
} // namespace vexlo
