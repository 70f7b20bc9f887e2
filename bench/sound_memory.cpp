// SPDX-License-Identifier: MIT

// Prints the resident size of a running clock before and after its first
// beep, which loads the desktop bell plugin and libcanberra, and after its
// first WAV file, which loads the WAV player plugin and the multimedia stack.
// With a sound server the beep and the file really sound; without one the X
// bell stands in and the WAV is refused.
//   build/bench/vexlo-sound-memory [file.wav]

#include "app/ClockWindows.h"
#include "platform/sound/SoundDevice.h"
#include "platform/widgets/ErrorReportingApplication.h"
#include "platform/sound/SystemSound.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

QString quietWav(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 bytes = 16000;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    for (quint32 i = 0; i < bytes / 2; ++i)
        out << qint16(0);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    vexlo::ErrorReportingApplication app(argc, argv);
    QTemporaryDir dir;
    const vexlo::ClockWindows windows = vexlo::CreateClockWindows(dir.path());
    windows.form1->show();
    QTest::qWait(3000);
    const long before = residentKiB();

    const QString wav = argc > 1 ? QString::fromLocal8Bit(argv[1]) : quietWav(dir.filePath("quiet.wav"));
    vexlo::SystemSoundDevice device{QStringLiteral(VEXLO_WAV_PLUGIN), {}, QStringLiteral(VEXLO_BELL_PLUGIN)};
    vexlo::PlayAlarmSound(1, QString(), device);
    QTest::qWait(3000);
    const long afterBeep = residentKiB();

    vexlo::PlayAlarmSound(2, wav, device);
    const bool ended = QTest::qWaitFor([&] { return !device.wavPlaying(); }, 10000);
    QTest::qWait(3000);
    const long after = residentKiB();

    std::printf("resident before the first beep: %ld KiB\n", before);
    std::printf("resident after the first beep:  %ld KiB (+%ld KiB)\n", afterBeep, afterBeep - before);
    std::printf("resident after the first WAV:   %ld KiB (+%ld KiB)\n", after, after - afterBeep);
    if (!ended)
        std::printf("the WAV file was still playing after 10 s\n");
    return 0;
}
