// The program's own bell and WAV player. Its own executable: it checks that
// nothing of the multimedia stack is loaded before the first WAV request.

#include "platform/SystemSound.h"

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

bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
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
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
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
