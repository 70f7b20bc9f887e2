// SPDX-License-Identifier: MIT

// Meets one file as the clock does, in a process of its own, and prints how
// it went and the most memory the process ever held, so that a test can see
// what a hostile file costs without being at its mercy.
//
//   vexlo-hostile-probe picture PATH        load a picture as at start-up
//   vexlo-hostile-probe settings PATH       load the settings file
//   vexlo-hostile-probe save-loop PATH      save two settings in turn until killed
//   vexlo-hostile-probe save-capped PATH N  save with files limited to N bytes

#include "state/ClockSettings.h"
#include "platform/picture/PictureLoader.h"

#include <QImage>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <sys/resource.h>

namespace {

void printMaxRss()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("maxrss_kb=%ld\n", usage.ru_maxrss);
}

int probe(const QString& kind, const QString& path, const char* extra)
{
    using namespace vexlo;
    if (kind == QLatin1String("picture")) {
        QImage picture;
        QString stored;
        const bool loaded =
            LoadPicture(path, picture, stored, [](const QString& m) { std::printf("message=%s\n", qPrintable(m)); });
        std::printf("loaded=%d\n", loaded ? 1 : 0);
    } else if (kind == QLatin1String("settings")) {
        std::printf("SIZE=%d\n", LoadClockSettings(path).SIZE);
    } else if (kind == QLatin1String("save-loop")) {
        ClockSettingsRecord s = LoadClockSettings(path);
        for (int i = 0;; ++i) {
            s.SIZE = i % 2 ? 240 : 200;
            std::printf("saving\n");
            std::fflush(stdout);
            SaveClockSettings(s, path);
        }
    } else if (kind == QLatin1String("save-capped")) {
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the cap then fails instead of killing
        const rlimit cap{static_cast<rlim_t>(std::atoll(extra)), static_cast<rlim_t>(std::atoll(extra))};
        setrlimit(RLIMIT_FSIZE, &cap);
        ClockSettingsRecord s = LoadClockSettings(path);
        s.SIZE = 240;
        SaveClockSettings(s, path);
    } else {
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    int status = 0;
    try {
        status = probe(QString::fromLocal8Bit(argv[1]), argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString(),
                       argc > 3 ? argv[3] : "0");
    } catch (const std::exception& error) {
        std::printf("error=%s\n", error.what());
    }
    printMaxRss();
    return status;
}
