// SPDX-License-Identifier: MIT

#pragma once

// Runs part of a test in a time zone of its own, through TZ, and puts the
// zone back when it goes out of scope.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace vexlo::testing {

class LocalZone {
public:
    explicit LocalZone(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (hadZone_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    QByteArray previous_ = qgetenv("TZ");
    bool hadZone_ = qEnvironmentVariableIsSet("TZ");
};

} // namespace vexlo::testing
