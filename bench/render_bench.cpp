// SPDX-License-Identifier: MIT

// What the clock costs: AngleToPoint, a face painting, one second's frame
// composed from scratch and as the running clock brings it up to date, at the
// smallest, default and largest diameters, for both kinds of face.

#include "render/ClockPalette.h"
#include "render/DialGeometry.h"
#include "render/FacePainter.h"
#include "render/FrameComposer.h"
#include "render/LiveFrame.h"
#include "state/ClockState.h"
#include "support/ClockFixture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace vexlo;

// Both face kinds, as benchmark arguments.
const std::vector<std::int64_t> FaceKinds = {static_cast<std::int64_t>(FaceKind::Gradient),
                                             static_cast<std::int64_t>(FaceKind::Picture)};

ClockState makeClock(int size, FaceKind kind)
{
    ClockState state = testing::makeClock(size);
    if (kind == FaceKind::Picture)
        testing::usePictureFace(state);
    return state;
}

// A busy dial: up to four ranges and eight markers besides the hands.
void addRanges(ClockState& state, int count)
{
    state.TimeRangeTable.RangeCount = count;
    for (int i = 0; i < count; ++i)
        state.TimeRangeTable.Ranges[static_cast<std::size_t>(i)] = {2 * i, 0, 2 * i + 1, 30, 0x00FF00};
}

void addMarkers(ClockState& state)
{
    state.UpcomingAlarmMarkers.MarkerCount = 8;
    for (int i = 0; i < 8; ++i)
        state.UpcomingAlarmMarkers.Markers[static_cast<std::size_t>(i)] = {i + 12, 5 * i, 0x0000FF};
}

// Second 17: never the minute's face repaint.
const QDateTime FrameMoment(QDate(2026, 12, 12), QTime(10, 10, 17));

void BM_AngleToPoint(benchmark::State& s)
{
    AngleTableSet tables;
    BuildAngleTables(tables);
    int value = 0;
    for (auto _ : s) {
        benchmark::DoNotOptimize(AngleToPoint(tables, HourKind, value % 24, value % 60, 61));
        ++value;
    }
}
BENCHMARK(BM_AngleToPoint);

void BM_PaintFace(benchmark::State& s)
{
    ClockState state = makeClock(static_cast<int>(s.range(0)), static_cast<FaceKind>(s.range(1)));
    const QDate today(2026, 12, 12);
    for (auto _ : s)
        RepaintFace(state, today);
}
BENCHMARK(BM_PaintFace)->ArgsProduct({{120, 180, 360}, FaceKinds})->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& s)
{
    ClockState state = makeClock(static_cast<int>(s.range(0)), static_cast<FaceKind>(s.range(1)));
    addRanges(state, 4);
    addMarkers(state);
    for (auto _ : s)
        ComposeFrame(state, FrameMoment);
}
BENCHMARK(BM_Frame)->ArgsProduct({{120, 180, 360}, FaceKinds})->Unit(benchmark::kMicrosecond);

void BM_FrameWithRanges(benchmark::State& s)
{
    ClockState state = makeClock(180, FaceKind::Gradient);
    addRanges(state, static_cast<int>(s.range(0)));
    for (auto _ : s)
        ComposeFrame(state, FrameMoment);
}
BENCHMARK(BM_FrameWithRanges)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_FrameWithMarkers(benchmark::State& s)
{
    ClockState state = makeClock(180, FaceKind::Gradient);
    addMarkers(state);
    for (auto _ : s)
        ComposeFrame(state, FrameMoment);
}
BENCHMARK(BM_FrameWithMarkers)->Unit(benchmark::kMicrosecond);

void BM_FrameHandsOnly(benchmark::State& s)
{
    ClockState state = makeClock(static_cast<int>(s.range(0)), FaceKind::Gradient);
    for (auto _ : s)
        ComposeFrame(state, FrameMoment);
}
BENCHMARK(BM_FrameHandsOnly)->Arg(120)->Arg(180)->Arg(360)->Unit(benchmark::kMicrosecond);

// One second of the running clock: the areas the last frame drew over are
// put back, the new drawings made; the time alternates between two seconds.
void BM_LiveFrame(benchmark::State& s)
{
    ClockState state = makeClock(static_cast<int>(s.range(0)), static_cast<FaceKind>(s.range(1)));
    addRanges(state, 4);
    addMarkers(state);
    LiveFrame frame;
    frame.FacePainted(state, FrameMoment.date());
    const QDateTime next = FrameMoment.addSecs(1);
    bool odd = false;
    for (auto _ : s) {
        benchmark::DoNotOptimize(frame.Compose(state, odd ? next : FrameMoment));
        odd = !odd;
    }
}
BENCHMARK(BM_LiveFrame)->ArgsProduct({{120, 180, 360}, FaceKinds})->Unit(benchmark::kMicrosecond);

} // namespace
