// SPDX-License-Identifier: MIT

// Prints the settings file the clock would read and the one it would write,
// one a line, for a program in the folder given, with the user's folder taken
// from the environment: the decision as the user running it gets it.

#include "state/SettingsLocation.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const vexlo::SettingsLocation location =
        vexlo::SettingsLocationFor(QString::fromLocal8Bit(argv[1]), vexlo::UserSettingsFolder());
    std::cout << location.readPath.toStdString() << '\n' << location.writePath.toStdString() << '\n';
    return 0;
}
