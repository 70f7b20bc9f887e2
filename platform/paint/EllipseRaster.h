// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <utility>

namespace vexlo {

// The integer ellipse rasteriser behind Canvas::Ellipse, Arc and the disc
// regions: which pixels an outline of a given pen width covers, row by row,
// with every test done in exact integers so the same box always gives the
// same pixels whatever draws it.

// An ellipse described in doubled coordinates so every quantity is an exact
// integer: the box's pixels x1..x2-1 have their centre at (x1 + x2 - 1) / 2,
// and the semi-axis through pixel centres is (x2 - x1 - 1) / 2.
struct EllipseShape {
    std::int64_t cx2, cy2; // doubled centre
    std::int64_t a2, b2;   // doubled semi-axes

    static EllipseShape fromBox(int x1, int y1, int x2, int y2)
    {
        if (x2 < x1)
            std::swap(x1, x2);
        if (y2 < y1)
            std::swap(y1, y2);
        return {std::int64_t(x1) + x2 - 1, std::int64_t(y1) + y2 - 1, std::int64_t(x2) - x1 - 1,
                std::int64_t(y2) - y1 - 1};
    }
};

// True when pixel offset (X, Y) (doubled) lies strictly inside the ellipse of
// doubled semi-axes (A, B); A or B not positive means nothing is inside.
bool strictlyInside(std::int64_t X, std::int64_t Y, std::int64_t A, std::int64_t B);

// Pixel range [first, last] on a row of pixels x whose offset X = 2x - cx2
// satisfies strictlyInside; empty when first > last.
std::pair<int, int> insideSpan(std::int64_t Y, std::int64_t cx2, std::int64_t A, std::int64_t B);

// One row of an outline drawn with a pen of a given width: the pen covers
// outerFirst..outerLast except the hole innerFirst..innerLast (empty when
// innerFirst > innerLast).
struct OutlineRow {
    int y;
    int outerFirst, outerLast;
    int innerFirst, innerLast;
};

// Calls rowAction for each row the outline of the ellipse reaches; the pen
// covers the band between the semi-axes minus and plus half its width
// (penWidth in doubled units is the whole width).
template <typename RowAction>
void forEachOutlineRow(const EllipseShape& e, int penWidth, RowAction rowAction)
{
    const std::int64_t inA = e.a2 - penWidth, inB = e.b2 - penWidth;
    const std::int64_t outA = e.a2 + penWidth, outB = e.b2 + penWidth;
    const int yFirst = static_cast<int>((e.cy2 - outB) / 2) - 1;
    const int yLast = static_cast<int>((e.cy2 + outB) / 2) + 1;
    for (int y = yFirst; y <= yLast; ++y) {
        const std::int64_t Y = 2 * std::int64_t(y) - e.cy2;
        const auto [outerFirst, outerLast] = insideSpan(Y, e.cx2, outA, outB);
        if (outerFirst > outerLast)
            continue;
        const auto [innerFirst, innerLast] = insideSpan(Y, e.cx2, inA, inB);
        rowAction(OutlineRow{y, outerFirst, outerLast, innerFirst, innerLast});
    }
}

// A measure of direction that grows with the angle counter-clockwise from
// 3 o'clock on screen (y grows downwards), from 0 up to 4 for a whole turn.
// It orders directions as the true angle does, without trigonometry, and
// gives proportional vectors exactly the same value.
double directionMeasure(std::int64_t X, std::int64_t Y);

// How far direction to lies counter-clockwise from direction from, in the
// measure above: 0 up to, not including, 4.
double ccwDelta(double from, double to);

} // namespace vexlo
