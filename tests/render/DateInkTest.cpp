// SPDX-License-Identifier: MIT

// The date on the face at every diameter and on every day of the week: each
// character of its text leaves ink of its own where the face lays it, and the
// text is otherwise drawn exactly as the toolkit draws it.

#include "support/ClockFixture.h"

#include "platform/paint/Canvas.h"
#include "render/DialGeometry.h"
#include "render/FacePainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace vexlo {
namespace {

using namespace vexlo::testing;

const Colour DateColour = 0x00FF00;
const Colour HaloColour = 0xFF00FF;
const char* const DateFace = "Times New Roman";
const QPoint TextAt(6, 6);

using Point = std::pair<int, int>;
using Points = std::set<Point>;
using Draw = std::function<void(QImage&, const QString&)>;

// The canvas the face draws with.
Draw canvasDrawing(int size)
{
    return [size](QImage& image, const QString& text) {
        Canvas c(image);
        c.SetFont(QString::fromLatin1(DateFace), DateFontPoints(size));
        c.SetFontColour(DateColour);
        c.TextOut(TextAt.x(), TextAt.y(), text);
    };
}

QFont dateFont(int size)
{
    QFont font(QString::fromLatin1(DateFace));
    font.setPixelSize(Canvas::PointsToPixels(DateFontPoints(size)));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}

// The toolkit's own unsmoothed text in the same font and place.
Draw toolkitDrawing(int size)
{
    return [size](QImage& image, const QString& text) {
        const QFont font = dateFont(size);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(TextAt.x(), TextAt.y() + QFontMetrics(font).ascent(), text);
    };
}

QImage drawnOnWhite(const Draw& draw, const QString& text, const QSize& area)
{
    QImage image(area, QImage::Format_RGB32);
    image.fill(Qt::white);
    draw(image, text);
    return image;
}

Points differing(const QImage& a, const QImage& b)
{
    Points points;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                points.insert({x - TextAt.x(), y - TextAt.y()});
    return points;
}

// For each character, the points (relative to the text's corner) that it adds
// to the text before it.
std::vector<Points> inkOfEachCharacter(const Draw& draw, const QString& text, const QSize& area)
{
    std::vector<QImage> prefixes;
    for (qsizetype n = 0; n <= text.size(); ++n)
        prefixes.push_back(drawnOnWhite(draw, text.left(n), area));
    std::vector<Points> ink;
    for (qsizetype i = 0; i < text.size(); ++i)
        ink.push_back(differing(prefixes[std::size_t(i)], prefixes[std::size_t(i) + 1]));
    return ink;
}

// The points of character i that lie neither on nor beside another
// character's: what a reader sees as that character alone.
Points standingApart(const std::vector<Points>& ink, std::size_t i)
{
    Points others;
    for (std::size_t j = 0; j < ink.size(); ++j)
        if (j != i)
            others.insert(ink[j].begin(), ink[j].end());
    Points apart;
    for (const Point& p : ink[i]) {
        bool alone = true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                alone = alone && !others.count({p.first + dx, p.second + dy});
        if (alone)
            apart.insert(p);
    }
    return apart;
}

struct DateCase {
    int size;
    QString text;
    QSize area;
};

// Every diameter, Monday 7 to Sunday 13 December 2026.
void forEveryDateText(const std::function<void(const DateCase&, ClockState&, const QDate&)>& check)
{
    const QDate monday(2026, 12, 7);
    for (int size = MinimumClockSize; size <= MaximumClockSize; ++size) {
        ClockState state = makeClock(size);
        QImage probe(1, 1, QImage::Format_RGB32);
        Canvas measure(probe);
        measure.SetFont(QString::fromLatin1(DateFace), DateFontPoints(size));
        for (int day = 0; day < 7; ++day) {
            const QDate date = monday.addDays(day);
            const QString text = FaceDateText(date, state.Locale);
            const QSize area(measure.TextWidth(text) + 2 * TextAt.x() + 8, measure.TextHeight(text) + 2 * TextAt.y());
            SCOPED_TRACE(::testing::Message() << "size " << size << ", \"" << text.toStdString() << "\"");
            check({size, text, area}, state, date);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(DateInk, EveryCharacterOfTheDateStandsApartOnTheFaceAtEveryDiameterAndOnEveryDay)
{
    std::map<std::pair<int, QString>, std::vector<Points>> inks;
    forEveryDateText([&](const DateCase& c, ClockState& state, const QDate& date) {
        state.ClockSettings.COULEUR[13] = DateColour;
        state.ClockSettings.COULEUR[14] = HaloColour;
        PrepareFaceBitmaps(state, false, false, date);
        QImage probe(1, 1, QImage::Format_RGB32);
        Canvas measure(probe);
        measure.SetFont(QString::fromLatin1(DateFace), DateFontPoints(c.size));
        const QPoint anchor = DateAnchor(state.DialGeometry, state.ClockSettings.DATE, measure.TextWidth(c.text) / 2,
                                         measure.TextHeight(c.text) / 2);
        // The text's ink depends on the font's size alone, shared by many diameters.
        const std::pair<int, QString> key(DateFontPoints(c.size), c.text);
        if (!inks.count(key))
            inks[key] = inkOfEachCharacter(canvasDrawing(c.size), c.text, c.area);
        const std::vector<Points>& ink = inks[key];
        for (std::size_t i = 0; i < ink.size(); ++i) {
            if (c.text.at(qsizetype(i)).isSpace())
                continue;
            SCOPED_TRACE(::testing::Message()
                         << "character " << i << " '" << QString(c.text.at(qsizetype(i))).toStdString() << "'");
            int onFace = 0;
            for (const Point& p : standingApart(ink, i))
                onFace += pixelAt(state.FaceBitmap, anchor.x() + p.first, anchor.y() + p.second) == DateColour;
            ASSERT_GT(onFace, 0) << "no pixel of the character stands apart in the date's colour on the face";
        }
    });
}

TEST(DateInk, OnlyACharacterLostInItsNeighboursIsDrawnOtherwiseThanTheToolkitDrawsIt)
{
    int textsWithALostCharacter = 0;
    std::set<std::pair<int, QString>> drawn;
    forEveryDateText([&](const DateCase& c, ClockState&, const QDate&) {
        // What the text looks like depends on the font's size alone.
        if (!drawn.insert({DateFontPoints(c.size), c.text}).second)
            return;
        const std::vector<Points> ink = inkOfEachCharacter(toolkitDrawing(c.size), c.text, c.area);
        // The columns around the cell of each character the toolkit loses,
        // where it may be drawn again.
        const QFontMetricsF metrics(dateFont(c.size));
        std::set<int> lostColumns;
        for (std::size_t i = 0; i < ink.size(); ++i) {
            const QChar character = c.text.at(qsizetype(i));
            if (character.isSpace() || !standingApart(ink, i).empty())
                continue;
            const qreal left = metrics.horizontalAdvance(c.text.left(qsizetype(i)));
            const qreal right = left + metrics.horizontalAdvance(character);
            for (int x = qFloor(left) - 3; x <= qCeil(right) + 3; ++x)
                lostColumns.insert(x);
        }
        textsWithALostCharacter += !lostColumns.empty();
        const QImage ours = drawnOnWhite(canvasDrawing(c.size), c.text, c.area);
        const QImage toolkits = drawnOnWhite(toolkitDrawing(c.size), c.text, c.area);
        QImage oursInBlack = ours;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                if (ours.pixel(x, y) != qRgb(255, 255, 255))
                    oursInBlack.setPixel(x, y, qRgb(0, 0, 0));
        for (const Point& p : differing(oursInBlack, toolkits))
            ASSERT_TRUE(lostColumns.count(p.first)) << "a pixel changed at " << p.first << "," << p.second;
    });
    // The case that calls for the rule at all: "Ven." at 13 pixels.
    EXPECT_GT(textsWithALostCharacter, 0);
}

} // namespace
} // namespace vexlo
