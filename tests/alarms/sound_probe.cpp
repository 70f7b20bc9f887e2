// SPDX-License-Identifier: MIT

// Plays one WAV file as an alarm does, in a process of its own, for at most
// the given seconds, then prints whether it still played, how many beeps
// stood in, and the most memory the process ever held.
//
//   vexlo-sound-probe PATH SECONDS

#include "platform/sound/SystemSound.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    QApplication app(argc, argv);
    int beeps = 0;
    vexlo::SystemSoundDevice device(QStringLiteral(VEXLO_WAV_PLUGIN), [&] { ++beeps; });
    vexlo::PlayAlarmSound(2, QString::fromLocal8Bit(argv[1]), device);
    const bool ended = QTest::qWaitFor([&] { return !device.wavPlaying(); }, std::atoi(argv[2]) * 1000);
    std::printf("playing=%d\nbeeps=%d\n", ended ? 0 : 1, beeps);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("maxrss_kb=%ld\n", usage.ru_maxrss);
    return 0;
}
