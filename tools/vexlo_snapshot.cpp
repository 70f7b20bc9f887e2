// SPDX-License-Identifier: MIT

// Renders what the clock shows at a given moment into a PNG file, through the
// program's own start-up and frame code.

#include "render/ClockStartup.h"
#include "state/SettingsLocation.h"
#include "platform/time/Now.h"
#include "render/FrameComposer.h"
#include "state/ClockState.h"
#include "tools/SnapshotOptions.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>

#include <cstdio>

namespace {

// The frame as the round window shows it: transparent outside its region;
// written in the frame's own pixels whatever its pixel ratio.
QImage shownDisc(QImage frame)
{
    frame.setDevicePixelRatio(1.0);
    QImage shown(frame.size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.setClipRegion(QRegion(0, 0, frame.width(), frame.height(), QRegion::Ellipse));
    painter.drawImage(0, 0, frame);
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QString error;
    const auto options = vexlo::ParseSnapshotArguments(application.arguments().mid(1), error);
    if (!options) {
        std::fprintf(stderr, "vexlo-snapshot: %s\n%s\n", qPrintable(error), qPrintable(vexlo::SnapshotUsage()));
        return 2;
    }

    const vexlo::Now::Override now(options->at);
    vexlo::ClockState state;
    vexlo::ClockStartup startup = vexlo::StartupFromSettingsFile({options->iniPath, options->iniPath});
    startup.pixelRatio = options->scale;
    startup.today = options->at.date();
    startup.report = [](const QString& message) { std::fprintf(stderr, "vexlo-snapshot: %s\n", qPrintable(message)); };
    vexlo::PrepareClock(state, startup);
    state.TimeRangeTable = options->ranges;
    state.UpcomingAlarmMarkers = options->markers;
    vexlo::ComposeFrame(state, options->at);

    if (!options->facePath.isEmpty() && !state.FaceBitmap.save(options->facePath, "PNG")) {
        std::fprintf(stderr, "vexlo-snapshot: cannot write %s\n", qPrintable(options->facePath));
        return 1;
    }
    if (!shownDisc(state.FrameBitmap).save(options->framePath, "PNG")) {
        std::fprintf(stderr, "vexlo-snapshot: cannot write %s\n", qPrintable(options->framePath));
        return 1;
    }
    return 0;
}
