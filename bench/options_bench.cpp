// SPDX-License-Identifier: MIT

// What framing and applying options cost: one painting of the framing
// preview, which runs at every mouse move of a drag, for a small and a large
// photo; and the rebuilding of the face when options are applied.

#include "options/ApplyOptions.h"
#include "options/FramingPreview.h"
#include "options/PictureFraming.h"
#include "support/ClockFixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vexlo;

void BM_FramingPreview(benchmark::State& s)
{
    const QImage picture = testing::stripedPicture(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)));
    FramingState framing;
    LayoutPreview(framing, picture.size(), QSize(189, 181));
    for (auto _ : s)
        benchmark::DoNotOptimize(PaintFramingPreview(framing, picture));
}
BENCHMARK(BM_FramingPreview)->Args({800, 600})->Args({4000, 3000})->Unit(benchmark::kMicrosecond);

void BM_ApplyOptions(benchmark::State& s)
{
    ClockState state = testing::makeClock(180);
    state.PictureBitmap = testing::stripedPicture(1600, 1200);
    const OptionsChoice choice{static_cast<FaceKind>(s.range(1)), 1, QString::number(s.range(0))};
    for (auto _ : s)
        ApplyOptionsToClock(state, choice, QDate(2026, 12, 12));
}
BENCHMARK(BM_ApplyOptions)->ArgsProduct({{120, 180, 360}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace
