// SPDX-License-Identifier: MIT

#pragma once

// A session D-Bus and an accessibility bus of the test's own, switched on the
// way a screen reader switches it on at the start of a desktop session, and a
// reader of the tree that assistive tools see through it.

#include "support/RealClock.h"
#include "support/StopProcess.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace vexlo::testing {

// One node of the accessibility tree, as its tools see it.
struct AccessibleNode {
    int depth = 0;
    QString role;
    QString name;
    QString description;
};

class AtSpiBus {
public:
    // Starts the session bus and the accessibility bus launcher, and marks
    // accessibility as wanted; answers whether all of it came up.
    bool start()
    {
        // The bus launcher starts the accessibility bus, which goes with it.
        for (QProcess* p : {&session_, &launcher_})
            inGroupOfItsOwn(*p);
        session_.setProgram(QStringLiteral("dbus-daemon"));
        session_.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        session_.start();
        if (!session_.waitForStarted(10000))
            return false;
        while (!session_.canReadLine())
            if (!session_.waitForReadyRead(10000))
                return false;
        address_ = QString::fromUtf8(session_.readLine()).trimmed();
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);

        launcher_.setProcessEnvironment(environment());
        launcher_.setProgram(QStringLiteral("/usr/libexec/at-spi-bus-launcher"));
        launcher_.setArguments({QStringLiteral("--launch-immediately")});
        launcher_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        launcher_.start();
        if (!launcher_.waitForStarted(10000))
            return false;
        // What a screen reader does when it starts: it tells the desktop that
        // accessibility is in use. The program itself is given no setting.
        return waitUntil(
            [&] {
                return run(QStringLiteral("dbus-send"),
                           {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                            QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                            QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled"),
                            QStringLiteral("variant:boolean:true")});
            },
            10000, 200);
    }

    // The environment a program needs to reach these buses.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(environment_);
        return env;
    }
    QString address() const { return address_; }

    // The tree of the application whose AT-SPI name is application.
    QList<AccessibleNode> tree(const QString& application) const
    {
        QProcess reader;
        reader.setProcessEnvironment(environment());
        reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VEXLO_ATSPI_TREE_SCRIPT), application});
        QList<AccessibleNode> nodes;
        if (!reader.waitForFinished(30000)) {
            reader.kill();
            reader.waitForFinished();
            return nodes;
        }
        for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() == 4)
                nodes << AccessibleNode{fields[0].toInt(), fields[1], fields[2], fields[3]};
        }
        return nodes;
    }

    ~AtSpiBus()
    {
        for (QProcess* p : {&launcher_, &session_})
            stopProcess(*p);
    }

private:
    bool run(const QString& program, const QStringList& arguments) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, arguments);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QProcess session_;
    QProcess launcher_;
    QString address_;
    QProcessEnvironment environment_;
};

} // namespace vexlo::testing
