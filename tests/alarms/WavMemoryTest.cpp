// SPDX-License-Identifier: MIT

// WAV files of any size, or claiming any size, played through a PulseAudio
// server of the test's own: the memory the player holds does not grow with
// the file.

#include "support/PulseServer.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <cstdio>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// What a file may add to the player's memory, whatever its size: the audio
// output's buffer and the reads, a few hundred KiB, with room to spare.
constexpr long GrowthBoundKiB = 16 * 1024;

struct ProbeRun {
    bool playing = false;
    int beeps = -1;
    long maxRssKiB = -1;
};

// A 16-bit stereo 44.1 kHz header whose data chunk claims dataBytes, then
// the first samples; the file is made as long as the caller asks, the rest a
// hole that reads as silence.
void writeWav(const QString& path, quint32 dataBytes, qint64 fileSize)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(44100) << quint32(44100 * 4) << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (int i = 0; i < 2048; ++i)
        out << qint16(i % 64 < 32 ? 3000 : -3000);
    ASSERT_TRUE(f.resize(fileSize));
}

class WavMemory : public ::testing::Test {
protected:
    PulseServer pulse;
    QTemporaryDir dir;

    void SetUp() override { ASSERT_TRUE(pulse.start()) << "the PulseAudio server did not start"; }

    ProbeRun play(const QString& path, int seconds)
    {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(pulse.environment());
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(VEXLO_SOUND_PROBE), {path, QString::number(seconds)});
        EXPECT_TRUE(probe.waitForFinished(60000));
        ProbeRun run;
        for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n')) {
            const QString key = line.section('=', 0, 0), value = line.section('=', 1);
            if (key == "playing")
                run.playing = value == "1";
            if (key == "beeps")
                run.beeps = value.toInt();
            if (key == "maxrss_kb")
                run.maxRssKiB = value.toLong();
        }
        return run;
    }
};

TEST_F(WavMemory, HugeAndLyingFilesPlayInBoundedMemory)
{
    const QString small = dir.filePath(QStringLiteral("court.wav"));
    writeWav(small, 8192, 44 + 8192);
    const ProbeRun baseline = play(small, 10);
    ASSERT_GT(baseline.maxRssKiB, 0);
    EXPECT_FALSE(baseline.playing);
    EXPECT_EQ(baseline.beeps, 0) << "the small file did not play";

    // 4 KB on the disk, 3.75 GiB in its header: it plays what it holds.
    const QString lying = dir.filePath(QStringLiteral("menteur.wav"));
    writeWav(lying, 0xF0000000u, 4096);
    const ProbeRun liar = play(lying, 10);
    EXPECT_FALSE(liar.playing) << "a few milliseconds of sound should have ended";
    EXPECT_EQ(liar.beeps, 0);

    // 500 MB of sound, most of it a hole in the file: still playing after
    // three seconds, from the disk.
    const QString huge = dir.filePath(QStringLiteral("long.wav"));
    writeWav(huge, 500'000'000u, 44 + 500'000'000);
    const ProbeRun big = play(huge, 3);
    EXPECT_TRUE(big.playing);
    EXPECT_EQ(big.beeps, 0);

    std::printf("peak resident: small %ld KiB, lying header %ld KiB, 500 MB %ld KiB\n", baseline.maxRssKiB,
                liar.maxRssKiB, big.maxRssKiB);
    EXPECT_LT(liar.maxRssKiB - baseline.maxRssKiB, GrowthBoundKiB);
    EXPECT_LT(big.maxRssKiB - baseline.maxRssKiB, GrowthBoundKiB);
}

} // namespace
} // namespace vexlo
