// SPDX-License-Identifier: MIT

#include "render/DialGeometry.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Pins the numbers that painting builds on: radii worked out from a diameter, sine and cosine
// tables, and the step from a clock reading to a pixel offset. All are compared without tolerance,
// since an offset wrong by one moves what is drawn. The point tests fill an AngleTableSet with
// BuildAngleTables before passing it to AngleToPoint, so a table error shows there as well.
// Offsets count from the centre, with y growing downwards.
struct GeometryCase {
    int size;
    DialGeometryValues expected;
};

TEST(DialGeometry, RadiiFollowTheDiameter)
{
    // The values stand in the field order of DialGeometryValues, which the braces fill in turn.
    // From 179 to 180 the half diameter goes from 89 to 90 and the hand width from 2 to 3, while
    // the numeral radius stays at 61.
    const GeometryCase cases[] = {
        {120, {60, 60, 60, 56, 52, 49, 41, 2}},
        {179, {89, 89, 89, 83, 77, 73, 61, 2}},
        {180, {90, 90, 90, 84, 78, 74, 61, 3}},
        {360, {180, 180, 180, 168, 157, 147, 123, 5}},
    };
    for (const GeometryCase& c : cases) {
        const DialGeometryValues g = ComputeDialGeometry(c.size);
        SCOPED_TRACE(c.size);
        EXPECT_EQ(g.CentreX, c.expected.CentreX);
        EXPECT_EQ(g.CentreY, c.expected.CentreY);
        EXPECT_EQ(g.CaseRadius, c.expected.CaseRadius);
        EXPECT_EQ(g.ArcRadius, c.expected.ArcRadius);
        EXPECT_EQ(g.BandOuterRadius, c.expected.BandOuterRadius);
        EXPECT_EQ(g.DialRadius, c.expected.DialRadius);
        EXPECT_EQ(g.NumeralRadius, c.expected.NumeralRadius);
        EXPECT_EQ(g.HandWidth, c.expected.HandWidth);
    }
}

TEST(AngleTables, QuadrantsAreFilledFromTheFirstAndHalvesAreExact)
{
    AngleTableSet t;
    BuildAngleTables(t);
    // The halves must be exact: 61 * 0.5 is then the tie 30.5, which rounds to 30, while a shade
    // more would give 31.
    EXPECT_EQ(t.SinTable[30], 0.5f);
    EXPECT_EQ(t.CosTable[60], 0.5f);
    EXPECT_EQ(t.SinTable[150], 0.5f);
    EXPECT_EQ(t.CosTable[120], -0.5f);
    EXPECT_EQ(t.SinTable[210], -0.5f);
    EXPECT_EQ(t.CosTable[300], 0.5f);
    EXPECT_EQ(t.SinTable[90], 1.0f);
    EXPECT_EQ(t.CosTable[180], -1.0f);
    EXPECT_EQ(t.SinTable[270], -1.0f);
    EXPECT_EQ(t.CosTable[360], 1.0f);
    for (int i = 0; i <= 90; ++i) {
        EXPECT_EQ(t.SinTable[i + 90], t.CosTable[i]) << i;
        // With i = 90 this reads entry 360, so the tables need 361 entries.
        EXPECT_EQ(t.SinTable[i + 270], -t.CosTable[i]) << i;
    }
}

struct PointCase {
    std::int32_t kind, value, fine, radius;
    // Degrees anticlockwise from 3 o'clock, within one turn: 3:59 gives 90 - 90 - 59 div 2 = -29,
    // so 331.
    std::int32_t angle;
    PointOffset expected;
};

TEST(AngleToPoint, ReadingsBecomeOffsetsRoundedHalfToEven)
{
    AngleTableSet t;
    BuildAngleTables(t);
    const PointCase cases[] = {
        {HourKind, 0, 0, 61, 90, {0, -61}},                                         // 12 o'clock
        {HourKind, 12, 0, 61, 90, {0, -61}},      {HourKind, 3, 0, 61, 0, {61, 0}}, // 3 o'clock
        {HourKind, 6, 0, 61, 270, {0, 61}},                                         // 6 o'clock, normalised from -90
        {HourKind, 9, 0, 61, 180, {-61, 0}},                                        // 9 o'clock, normalised from -180
        {HourKind, 1, 0, 61, 60, {30, -53}},                                        // 30.5 rounds to even 30
        {HourKind, 2, 0, 61, 30, {53, -30}},      {HourKind, 3, 59, 61, 331, {53, 30}}, // -29 normalised
        {MinuteKind, 0, 59, 61, 85, {5, -61}},    {SecondKind, 15, 0, 61, 0, {61, 0}},
        {SecondKind, 59, 33, 61, 96, {-6, -61}},                                           // fine is ignored
        {HourKind, 23 - 11, 0, 10, 90, {0, -10}}, {HourKind, 0 - 12, 0, 10, 90, {0, -10}}, // 450 normalised
        {HourKind, 3, 0, -7, 0, {-7, 0}}, // a negative radius points back
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value << " fine " << c.fine);
        EXPECT_EQ(ReadingAngle(c.kind, c.value, c.fine), c.angle);
        EXPECT_EQ(AngleToPoint(t, c.kind, c.value, c.fine, c.radius), c.expected);
    }
}

TEST(AngleToPoint, WholeTurnsGiveTheSamePoint)
{
    AngleTableSet t;
    BuildAngleTables(t);
    // Going back 24 hours adds two turns: h = 0 at 40 minutes gives 90 + 720 - 20 = 790, which
    // must lose 360 twice to reach 70.
    for (int h = 0; h < 12; ++h)
        EXPECT_EQ(AngleToPoint(t, HourKind, h - 24, 40, 84), AngleToPoint(t, HourKind, h, 40, 84)) << h;
    for (int m = 0; m < 60; m += 7)
        EXPECT_EQ(AngleToPoint(t, MinuteKind, m - 120, 30, 73), AngleToPoint(t, MinuteKind, m, 30, 73)) << m;
}

} // namespace
} // namespace vexlo
