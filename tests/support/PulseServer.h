// SPDX-License-Identifier: MIT

#pragma once

// A PulseAudio server of the test's own, with one null sink whose monitor a
// test records, and the peak of what it heard measured with sox. The server
// ends with the object.

#include "support/Polling.h"
#include "support/StopProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>

namespace vexlo::testing {

class PulseServer {
public:
    static constexpr const char* Sink = "vexlo_test";

    // Starts the server and answers once clients can reach it.
    bool start()
    {
        if (!QDir().mkpath(runtimeFolder())
            || !QFile::setPermissions(runtimeFolder(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(environment());
        env.insert(QStringLiteral("HOME"), dir_.path());
        server_.setProcessEnvironment(env);
        server_.setProgram(QStringLiteral("pulseaudio"));
        server_.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                              "--load=module-native-protocol-unix auth-anonymous=1",
                              QStringLiteral("--load=module-null-sink sink_name=%1").arg(QLatin1String(Sink))});
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(dir_.filePath(QStringLiteral("server.log")));
        server_.start();
        return server_.waitForStarted(20000) && waitUntil([&] { return run({"pactl", "info"}) == 0; }, 20000, 100);
    }

    ~PulseServer()
    {
        stopRecording();
        stopProcess(events_);
        stopProcess(server_);
    }

    // Ends the server at once, as a crash does: no client is told. start()
    // brings a new one up at the same place.
    void kill()
    {
        stopRecording();
        stopProcess(events_);
        server_.kill();
        server_.waitForFinished();
    }

    bool running() const { return server_.state() != QProcess::NotRunning; }

    // Follows the server's events from now on, to tell when a sound starts
    // and ends however short it is; answers once the follower is connected.
    bool watchSounds()
    {
        stopProcess(events_);
        eventsSeen_.clear();
        events_.setProcessEnvironment(clientEnvironment());
        events_.start(QStringLiteral("pactl"), {"subscribe"});
        if (!events_.waitForStarted(10000))
            return false;
        // The follower, and the listing that asks, are both clients.
        return waitUntil([&] { return clientNames().count(QStringLiteral("pactl")) >= 2; }, 10000, 100);
    }

    // Whether a sound started through the server since watchSounds; and
    // whether one has also ended.
    bool soundStarted() { return eventSeen("'new' on sink-input"); }
    bool soundStartedAndEnded() { return soundStarted() && eventSeen("'remove' on sink-input"); }
    // How many sounds started since watchSounds.
    int soundsStarted()
    {
        eventSeen({});
        return static_cast<int>(eventsSeen_.count("'new' on sink-input"));
    }

    // What a client of this server, and no other, needs in its environment.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + runtimeFolder() + "/pulse/native");
        return env;
    }

    // Records the sink's monitor until stopRecording; answers once the
    // recorder is connected.
    bool startRecording()
    {
        stopRecording();
        QFile::remove(recording());
        recorder_.setProcessEnvironment(clientEnvironment());
        recorder_.setProgram(QStringLiteral("parecord"));
        // A short latency: what the server still holds when the recorder
        // stops is lost, and by default that is up to two seconds.
        recorder_.setArguments({"-d", QStringLiteral("%1.monitor").arg(QLatin1String(Sink)), "--latency-msec=50",
                                "--file-format=wav", recording()});
        recorder_.start();
        if (!recorder_.waitForStarted(10000))
            return false;
        // One source output: the recorder's stream is up.
        return waitUntil(
            [&] {
                QProcess list;
                list.setProcessEnvironment(clientEnvironment());
                list.start(QStringLiteral("pactl"), {"list", "short", "source-outputs"});
                return list.waitForFinished(10000) && !list.readAllStandardOutput().trimmed().isEmpty();
            },
            10000, 100);
    }

    // Stops the recorder and answers the peak amplitude of what it heard,
    // 0 to 1, or -1 when there is no recording to measure.
    double stopRecording()
    {
        if (recorder_.state() == QProcess::NotRunning)
            return -1;
        ::kill(static_cast<pid_t>(recorder_.processId()), SIGINT);
        if (!recorder_.waitForFinished(10000)) {
            recorder_.kill();
            recorder_.waitForFinished();
        }
        QProcess sox;
        sox.start(QStringLiteral("sox"), {recording(), "-n", "stat"});
        if (!sox.waitForFinished(20000))
            return -1;
        const QRegularExpression peak(QStringLiteral("Maximum amplitude:\\s*([-0-9.]+)"));
        const QRegularExpressionMatch m = peak.match(QString::fromUtf8(sox.readAllStandardError()));
        return m.hasMatch() ? m.captured(1).toDouble() : -1;
    }

    // The server's clients and their properties, as pactl lists them.
    QString clients() const
    {
        QProcess p;
        p.setProcessEnvironment(clientEnvironment());
        p.start(QStringLiteral("pactl"), {"list", "clients"});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    bool eventSeen(const QByteArray& event)
    {
        events_.waitForReadyRead(10);
        eventsSeen_ += events_.readAllStandardOutput();
        return eventsSeen_.contains(event);
    }

    QStringList clientNames() const
    {
        QProcess p;
        p.setProcessEnvironment(clientEnvironment());
        p.start(QStringLiteral("pactl"), {"list", "short", "clients"});
        p.waitForFinished(10000);
        QStringList names;
        for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
            names << QString::fromUtf8(line.split('\t').value(2));
        return names;
    }

    QString runtimeFolder() const { return dir_.filePath(QStringLiteral("run")); }
    QString recording() const { return dir_.filePath(QStringLiteral("monitor.wav")); }

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(environment());
        return env;
    }

    int run(const QStringList& command) const
    {
        QProcess p;
        p.setProcessEnvironment(clientEnvironment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(command.first(), command.mid(1));
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QTemporaryDir dir_;
    QProcess server_;
    QProcess recorder_;
    QProcess events_;
    QByteArray eventsSeen_;
};

} // namespace vexlo::testing
