// SPDX-License-Identifier: MIT

#include "platform/paint/EllipseRaster.h"

#include <cmath>

namespace vexlo {

// Tests pixels against an ellipse in doubled integer coordinates and orders directions around a
// centre. insideSpan estimates a row's pixel range in floating point, then lets strictlyInside
// settle both ends exactly. ccwDelta subtracts values of directionMeasure, wrapping at 4.
bool strictlyInside(std::int64_t X, std::int64_t Y, std::int64_t A, std::int64_t B)
{
    if (A <= 0 || B <= 0)
        return false;
    // X²/A² + Y²/B² < 1, multiplied out.
    return X * X * B * B + Y * Y * A * A < A * A * B * B;
}

std::pair<int, int> insideSpan(std::int64_t Y, std::int64_t cx2, std::int64_t A, std::int64_t B)
{
    if (A <= 0 || B <= 0 || Y * Y >= B * B)
        return {1, 0};
    const double halfWidth = (double(A) / 2.0) * std::sqrt(1.0 - double(Y * Y) / double(B * B));
    const double centre = double(cx2) / 2.0;
    // One pixel wider than the estimate, since the loops below can only shrink the range.
    int first = static_cast<int>(std::floor(centre - halfWidth)) - 1;
    int last = static_cast<int>(std::ceil(centre + halfWidth)) + 1;
    auto in = [&](int x) { return strictlyInside(2 * std::int64_t(x) - cx2, Y, A, B); };
    while (first <= last && !in(first))
        ++first;
    while (last >= first && !in(last))
        --last;
    return {first, last};
}

double directionMeasure(std::int64_t X, std::int64_t Y)
{
    const double x = double(X);
    const double y = -double(Y);
    if (y >= 0)
        return x >= 0 ? (x + y == 0 ? 0.0 : y / (x + y)) : 1.0 - x / (-x + y);
    return x < 0 ? 2.0 - y / (-x - y) : 3.0 + x / (x - y);
}

double ccwDelta(double from, double to)
{
    double d = to - from;
    if (d < 0)
        d += 4.0;
    // A tiny negative difference plus 4.0 can round to exactly 4.0, which has to count as 0.
    return d >= 4.0 ? d - 4.0 : d;
}

} // namespace vexlo
