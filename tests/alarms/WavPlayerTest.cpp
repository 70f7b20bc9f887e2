// SPDX-License-Identifier: MIT

// WAV files of every kind through the player, first with an output of the
// test's own that behaves as the sound server's does (takes the samples,
// fails inside start, goes away mid-sound), then a few through the real
// output of a PulseAudio server of the test's own: none crashes, each either
// plays or brings the stand-in.

#include "platform/sound/WavLayout.h"
#include "platform/sound/wavplayer/StreamingWavPlayer.h"
#include "support/PulseServer.h"

#include <QDataStream>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// What the sound server's output does with what it is given.
enum class Output {
    // Takes every sample, then runs idle.
    Plays,
    // Reports the failure from inside start(), as the output does when no
    // sound server answers.
    FailsAtOnce,
    // Takes some samples, then stops with an error, as when the server dies.
    DiesMidway,
};

class StubOutput final : public AudioOutput {
public:
    static inline int alive = 0;

    StubOutput(Output behaviour, qint64& bytesTaken) : behaviour_(behaviour), bytesTaken_(bytesTaken) { ++alive; }
    ~StubOutput() override { --alive; }

    void start(QIODevice* source) override
    {
        if (behaviour_ == Output::FailsAtOnce) {
            error_ = QAudio::OpenError;
            emit stateChanged(QAudio::StoppedState);
            return;
        }
        emit stateChanged(QAudio::ActiveState);
        connect(&pull_, &QTimer::timeout, this, [this, source] { pull(source); });
        pull_.start(0);
    }
    QAudio::Error error() const override { return error_; }
    qint64 heldMs() const override { return 10; }

private:
    void pull(QIODevice* source)
    {
        char period[1000];
        const qint64 read = source->read(period, sizeof period);
        if (read > 0)
            bytesTaken_ += read;
        if (behaviour_ == Output::DiesMidway) {
            pull_.stop();
            error_ = QAudio::FatalError;
            emit stateChanged(QAudio::StoppedState);
        } else if (read <= 0) {
            pull_.stop();
            emit stateChanged(QAudio::IdleState);
        }
    }

    Output behaviour_;
    qint64& bytesTaken_;
    QAudio::Error error_ = QAudio::NoError;
    QTimer pull_;
};

enum class Sample { U8, S16, S24, S32, F32, F64, Alaw };

struct Header {
    quint32 rate = 44100;
    quint16 channels = 2;
    Sample sample = Sample::S16;
    // "fmt data", "data fmt", "LIST data fmt", ...
    const char* order = "fmt data";
};

quint16 bitsOf(Sample s)
{
    switch (s) {
    case Sample::U8:
    case Sample::Alaw:
        return 8;
    case Sample::S16:
        return 16;
    case Sample::S24:
        return 24;
    case Sample::S32:
    case Sample::F32:
        return 32;
    case Sample::F64:
        return 64;
    }
    return 0;
}

quint16 tagOf(Sample s)
{
    return s == Sample::F32 || s == Sample::F64 ? 3 : s == Sample::Alaw ? 6 : 1;
}

// Writes a file of the header's kind holding frames frames, and answers the
// bytes of samples in it.
qint64 writeWav(const QString& path, const Header& h, quint32 frames)
{
    const quint16 align = static_cast<quint16>(h.channels * bitsOf(h.sample) / 8);
    const quint32 dataBytes = frames * align;
    QByteArray fmt, data(static_cast<qsizetype>(dataBytes), '\0');
    QDataStream f(&fmt, QIODevice::WriteOnly);
    f.setByteOrder(QDataStream::LittleEndian);
    f << tagOf(h.sample) << h.channels << h.rate << h.rate * align << align << bitsOf(h.sample);
    for (quint32 i = 0; i < dataBytes; ++i)
        data[i] = static_cast<char>(i * 7 % 251);
    QByteArray chunks;
    QDataStream c(&chunks, QIODevice::WriteOnly);
    c.setByteOrder(QDataStream::LittleEndian);
    for (const QByteArray& id : QByteArray(h.order).split(' ')) {
        const QByteArray body = id == "fmt" ? fmt : id == "data" ? data : QByteArray("INFOISFT\x04\0\0\0abc\0", 16);
        c.writeRawData(id.leftJustified(4, ' ').constData(), 4);
        c << quint32(body.size());
        c.writeRawData(body.constData(), static_cast<int>(body.size()));
        if (body.size() % 2)
            c << quint8(0);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(4 + chunks.size());
    out.writeRawData("WAVE", 4);
    out.writeRawData(chunks.constData(), static_cast<int>(chunks.size()));
    return dataBytes;
}

class WavPlayerFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Output behaviour = Output::Plays;
    QList<QAudioFormat> opened;
    qint64 bytesTaken = 0;
    int standIns = 0;
    StreamingWavPlayer player{[this](const QAudioFormat& format) -> std::unique_ptr<AudioOutput> {
        opened << format;
        return std::make_unique<StubOutput>(behaviour, bytesTaken);
    }};

    void SetUp() override { StubOutput::alive = 0; }

    // Plays the file and waits until the player is free and has let its
    // output go.
    void playToTheEnd(const QString& path)
    {
        player.play(path, [this] { ++standIns; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !player.playing() && StubOutput::alive == 0; }, 10000))
            << "the player never came free, or kept its output";
    }
};

TEST_F(WavPlayerFixture, PlaysTheFilesTheOutputTakesAndRefusesTheOthersBeforeIt)
{
    struct Case {
        const char* what;
        Header header;
        bool plays;
        // What the output is asked for: bits per sample.
        QAudioFormat::SampleFormat format = QAudioFormat::Int16;
    };
    const Case cases[] = {
        {"1 Hz", {1, 1}, false},
        {"10 Hz, which the output divides by zero", {10, 1}, false},
        {"60 Hz", {60, 1}, false},
        {"999 Hz", {999, 1}, false},
        {"1 kHz", {1000, 1}, true},
        {"8 kHz", {8000, 1}, true},
        {"44.1 kHz", {44100, 1}, true},
        {"384 kHz", {384000, 1}, true},
        {"384.001 kHz", {384001, 1}, false},
        {"768 kHz", {768000, 1}, false},
        {"4 GHz", {0xFFFFFFFFu, 1}, false},
        {"no channel", {44100, 0}, false},
        {"8 channels", {44100, 8}, true},
        {"9 channels", {44100, 9}, true},
        {"24 channels", {44100, 24}, true},
        {"25 channels", {44100, 25}, false},
        {"32 channels", {44100, 32}, false},
        {"8-bit", {44100, 2, Sample::U8}, true, QAudioFormat::UInt8},
        {"24-bit", {44100, 2, Sample::S24}, true, QAudioFormat::Int32},
        {"32-bit", {44100, 2, Sample::S32}, true, QAudioFormat::Int32},
        {"32-bit float", {44100, 2, Sample::F32}, true, QAudioFormat::Float},
        {"64-bit float", {44100, 2, Sample::F64}, false},
        {"A-law", {8000, 1, Sample::Alaw}, false},
        {"samples before their format", {22050, 1, Sample::S16, "data fmt"}, true},
        {"a list, the samples, their format", {22050, 2, Sample::S16, "LIST data fmt"}, true},
        {"the format, a list, the samples", {22050, 2, Sample::S24, "fmt LIST data"}, true, QAudioFormat::Int32},
        {"no format", {22050, 2, Sample::S16, "LIST data"}, false},
        {"no samples", {22050, 2, Sample::S16, "fmt LIST"}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("%1.wav").arg(++n));
        const qint64 dataBytes = writeWav(path, c.header, 300);
        ASSERT_GE(dataBytes, 0);
        opened.clear();
        bytesTaken = 0;
        standIns = 0;
        playToTheEnd(path);
        if (c.plays) {
            EXPECT_EQ(standIns, 0);
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0].sampleRate(), int(c.header.rate));
            EXPECT_EQ(opened[0].channelCount(), c.header.channels);
            EXPECT_EQ(opened[0].sampleFormat(), c.format);
            EXPECT_EQ(bytesTaken, c.header.sample == Sample::S24 ? dataBytes / 3 * 4 : dataBytes);
        } else {
            EXPECT_EQ(standIns, 1);
            EXPECT_TRUE(opened.isEmpty()) << "a file the output cannot play reached it";
        }
    }
}

TEST_F(WavPlayerFixture, AnyFailureOfTheOutputBringsTheStandInOnceAndTheNextFileTriesTheOutputAfresh)
{
    const QString path = dir.filePath(QStringLiteral("son.wav"));
    ASSERT_GT(writeWav(path, {}, 4000), 0);
    const struct {
        const char* what;
        Output behaviour;
        int standIns;
    } cases[] = {
        {"an output that fails inside start", Output::FailsAtOnce, 1},
        {"an output that goes away mid-sound", Output::DiesMidway, 1},
        {"an output that plays to the end", Output::Plays, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        behaviour = c.behaviour;
        standIns = 0;
        opened.clear();
        playToTheEnd(path);
        EXPECT_EQ(standIns, c.standIns);
        // The next file after a failure asks for an output again.
        behaviour = Output::Plays;
        playToTheEnd(path);
        EXPECT_EQ(opened.size(), 2);
        EXPECT_EQ(standIns, c.standIns);
    }
}

TEST_F(WavPlayerFixture, NoOutputForTheFormatBringsTheStandIn)
{
    const QString path = dir.filePath(QStringLiteral("son.wav"));
    ASSERT_GT(writeWav(path, {}, 100), 0);
    StreamingWavPlayer refusing([](const QAudioFormat&) { return std::unique_ptr<AudioOutput>(); });
    refusing.play(path, [this] { ++standIns; });
    EXPECT_EQ(standIns, 1);
    EXPECT_FALSE(refusing.playing());
}

// A few files through the real output, each in a process of its own, as the
// program plays them; the probe prints its results only once the sound is
// over, so a crash while playing leaves them out.
TEST(WavPlayerThroughTheSoundServer, EachFilePlaysOrTheBellStandsIn)
{
    PulseServer pulse;
    ASSERT_TRUE(pulse.start()) << "the PulseAudio server did not start";
    QTemporaryDir dir;
    const struct {
        const char* what;
        Header header;
        int beeps;
    } cases[] = {
        {"16-bit stereo at 44.1 kHz", {44100, 2}, 0},
        {"8-bit mono at the lowest rate", {1000, 1, Sample::U8}, 0},
        {"24-bit, samples before their format", {48000, 2, Sample::S24, "data fmt"}, 0},
        {"32-bit float, 8 channels at the highest rate", {384000, 8, Sample::F32}, 0},
        {"the most channels", {48000, 24}, 0},
        {"one channel more", {48000, 25}, 1},
        {"10 Hz", {10, 1}, 1},
        {"60 Hz", {60, 1}, 1},
        {"32 channels", {44100, 32}, 1},
        {"768 kHz", {768000, 1}, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("%1.wav").arg(++n));
        // Half a second of sound.
        ASSERT_GT(writeWav(path, c.header, std::max(1u, c.header.rate / 2)), 0);
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(pulse.environment());
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(VEXLO_SOUND_PROBE), {path, QStringLiteral("20")});
        ASSERT_TRUE(probe.waitForFinished(60000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QStringLiteral("playing=0\n"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("beeps=%1\n").arg(c.beeps))) << out.toStdString();
    }
}

} // namespace
} // namespace vexlo
