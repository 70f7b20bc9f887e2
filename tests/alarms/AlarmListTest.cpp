// SPDX-License-Identifier: MIT

// The alarm list's rows as pixels, drawn by its delegate offscreen, and its
// delete button.

#include "alarms/TForm3.h"
#include "platform/paint/Canvas.h"
#include "state/AlarmStore.h"
#include "state/ClockState.h"
#include "support/ClockFixture.h"
#include "support/QtPrinters.h"
#include "StoreLines.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using testing::drawn;
using testing::pixelAt;

constexpr int RowHeight = 17;
// System colours as the desktop's palette gives them while the tests run.
Colour windowColour()
{
    return drawn(systemColourCode(5));
}
Colour buttonFace()
{
    return drawn(systemColourCode(15));
}
Colour highlight()
{
    return drawn(systemColourCode(13));
}
Colour highlightText()
{
    return drawn(systemColourCode(14));
}
constexpr Colour Red = 0x0000FF;
constexpr Colour Black = 0x000000;

// A text as the list draws it: its cell, as wide and high as the font's
// metrics give, filled with the brush, and the text drawn in it with the
// list's own font, smoothed as any widget's text is.
QImage textCell(const QString& text, const QFont& font, Colour brush, Colour ink)
{
    const QFontMetrics metrics(font);
    QImage cell(std::max(1, metrics.horizontalAdvance(text)), metrics.height(), QImage::Format_RGB32);
    cell.fill(ResolveColour(brush));
    QPainter painter(&cell);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ResolveColour(ink)));
    painter.drawText(0, metrics.ascent(), text);
    return cell;
}

class AlarmList : public ::testing::Test {
protected:
    ClockState state;
    TForm3 form{state};

    void SetUp() override { form.show(); }

    QListView* list() const { return form.findChild<QListView*>(QStringLiteral("ListBox1")); }
    QLabel* panel(int n) const { return form.findChild<QLabel*>(QStringLiteral("Panel%1").arg(n)); }
    QImage row(int i) const
    {
        list()->doItemsLayout();
        const QImage all = list()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return all.copy(0, i * RowHeight, all.width(), RowHeight);
    }
    void click(int i, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, QPoint(300, i * RowHeight + 8));
    }
    void deleteCurrent() const
    {
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    }
    QStringList lines() const { return testing::storeLines(*state.Alarms); }

    // The list's own font, the one its rows are drawn with.
    QFont listFont() const { return list()->font(); }
    // The texts of a row stand where they should, each in its opaque cell.
    void expectText(const QImage& row, const QString& text, int x, Colour brush = windowColour(),
                    Colour ink = Black) const
    {
        SCOPED_TRACE(text.toStdString());
        const QImage cell = textCell(text, listFont(), brush, ink);
        EXPECT_EQ(row.copy(x, 1, cell.width(), cell.height()), cell);
    }
    int widthOf(const QString& text) const { return QFontMetrics(listFont()).horizontalAdvance(text); }
};

TEST_F(AlarmList, ActiveAlarmRowShowsDateTimeColourFrameWarningAndDescription)
{
    state.Alarms->add(QStringLiteral("1202403150930205Dentiste"));
    const QImage r = row(0);
    expectText(r, QStringLiteral("15-03-24"), 5);
    expectText(r, QStringLiteral("09h30"), 85 - widthOf(QStringLiteral("09h30")));
    expectText(r, QStringLiteral("- 5mn"), 131 - widthOf(QStringLiteral("- 5mn")));
    expectText(r, QStringLiteral("Dentiste"), 158);

    // The frame, two pixels wide, from x 93 to 150 and from the top to the
    // row's grid line.
    for (const int y : {4, 8, 14}) {
        for (const int x : {93, 94, 149, 150})
            EXPECT_EQ(pixelAt(r, x, y), Red) << x << "," << y;
        EXPECT_EQ(pixelAt(r, 92, y), windowColour()) << y;
        EXPECT_EQ(pixelAt(r, 95, y), windowColour()) << y;
    }
    for (const int y : {0, 1, 15})
        EXPECT_EQ(pixelAt(r, 140, y), Red) << y;
    // No tick in an active row: the frame's inside is the row's brush.
    for (const int y : {2, 8, 11})
        EXPECT_EQ(pixelAt(r, 140, y), windowColour()) << y;

    // Grid lines: between the frame and the description, and along the
    // bottom of the row.
    for (int y = 0; y < RowHeight; ++y)
        EXPECT_EQ(pixelAt(r, 151, y), buttonFace()) << y;
    for (const int x : {0, 40, 200, r.width() - 1})
        EXPECT_EQ(pixelAt(r, x, 16), buttonFace()) << x;
    // What no step draws keeps the list's background.
    EXPECT_EQ(pixelAt(r, 153, 8), windowColour());
    EXPECT_EQ(pixelAt(r, 400, 8), windowColour());
}

TEST_F(AlarmList, FiredAlarmKeepsItsRowAndGainsTheTick)
{
    state.Alarms->add(QStringLiteral("1202403150800000"));
    state.Alarms->add(QStringLiteral("1202403150930205Dentiste"));
    state.Alarms->add(QStringLiteral("1202403151000000"));
    const QImage active = row(1);
    ASSERT_TRUE(state.Alarms->replace(1, QStringLiteral("0202403150930205Dentiste")));
    const QImage fired = row(1);

    const QImage tick =
        form.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(fired.copy(135, 0, 12, 12), tick);
    // Everywhere else the row is drawn as before.
    for (int y = 0; y < RowHeight; ++y)
        for (int x = 0; x < fired.width(); ++x)
            if (!QRect(135, 0, 12, 12).contains(x, y) && fired.pixel(x, y) != active.pixel(x, y))
                ADD_FAILURE() << "changed at " << x << "," << y;
}

TEST_F(AlarmList, TickIsAGreenCheckOnWhite)
{
    const QImage tick = form.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage();
    ASSERT_EQ(tick.size(), QSize(12, 12));
    EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("Image1"))->isVisible());
    int green = 0, white = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const QColor c = tick.pixelColor(x, y);
            green += c.green() > 100 && c.red() < c.green() / 2 && c.blue() < c.green() / 2;
            white += c == Qt::white;
        }
    EXPECT_GT(green, 20);
    EXPECT_GT(white, 70);
    EXPECT_EQ(tick.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(tick.pixelColor(11, 11), QColor(Qt::white));
}

TEST_F(AlarmList, WarningsAndDescriptionsAsTheyAreShown)
{
    const std::pair<QString, QString> warnings[] = {
        {QStringLiteral("1202403150930200"), QStringLiteral("- 0mn")},
        {QStringLiteral("1202403150931260Gym"), QStringLiteral("-60mn")},
        {QStringLiteral("1202403150932215"), QStringLiteral("-15mn")},
    };
    for (const auto& [line, _] : warnings)
        state.Alarms->add(line);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage r = row(i);
        expectText(r, warnings[i].second, 131 - widthOf(warnings[i].second));
        // Blank from the grid line to the end when the description is empty.
        int blank = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 152; x < r.width(); ++x)
                blank += pixelAt(r, x, y) == windowColour();
        if (i == 1)
            expectText(r, QStringLiteral("Gym"), 158);
        else
            EXPECT_EQ(blank, 16 * (r.width() - 152));
    }
}

TEST_F(AlarmList, SelectedRowsDrawTheirTextsInSelectionColoursOnly)
{
    state.Alarms->add(QStringLiteral("1202403150930205Dentiste"));
    click(0);
    const QImage r = row(0);
    expectText(r, QStringLiteral("15-03-24"), 5, highlight(), highlightText());
    expectText(r, QStringLiteral("Dentiste"), 158, highlight(), highlightText());
    EXPECT_EQ(pixelAt(r, 140, 8), highlight());
    EXPECT_EQ(pixelAt(r, 93, 8), Red);
    EXPECT_EQ(pixelAt(r, 400, 8), windowColour());
}

// Smoothed text: the edges of the strokes hold shades part way from the
// brush to the ink, as a label's text does, not only the two colours.
TEST_F(AlarmList, RowTextsAreAntialiasedBetweenBrushAndInk)
{
    state.Alarms->add(QStringLiteral("1202403150930205Dentiste"));
    const auto between = [](int v, int a, int b) { return v > std::min(a, b) && v < std::max(a, b); };
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "plain");
        if (selected)
            click(0);
        const QImage r = row(0);
        const QColor brush = QColor::fromRgb(ResolveColour(selected ? highlight() : windowColour()));
        const QColor ink = QColor::fromRgb(ResolveColour(selected ? highlightText() : Black));
        for (const auto& [text, x] : {std::pair{QStringLiteral("15-03-24"), 5}, {QStringLiteral("Dentiste"), 158}}) {
            SCOPED_TRACE(text.toStdString());
            const QFontMetrics metrics(listFont());
            int shades = 0;
            for (int y = 1; y < 1 + metrics.height(); ++y)
                for (int cx = x; cx < x + metrics.horizontalAdvance(text); ++cx) {
                    const QColor c = r.pixelColor(cx, y);
                    shades += c != brush && c != ink && between(c.red(), brush.red(), ink.red())
                              && between(c.green(), brush.green(), ink.green())
                              && between(c.blue(), brush.blue(), ink.blue());
                }
            EXPECT_GT(shades, 10);
        }
    }
}

TEST_F(AlarmList, ColumnsFollowTheHeaderPanels)
{
    state.Alarms->add(QStringLiteral("1202403150930205Dentiste"));
    panel(5)->setGeometry(93, 24, 90, 20);
    panel(6)->setGeometry(183, 24, 272, 20);
    const QImage r = row(0);
    expectText(r, QStringLiteral("- 5mn"), 161 - widthOf(QStringLiteral("- 5mn")));
    expectText(r, QStringLiteral("Dentiste"), 188);
    EXPECT_EQ(pixelAt(r, 180, 8), Red);
    EXPECT_EQ(pixelAt(r, 181, 8), buttonFace());
}

TEST_F(AlarmList, DeleteRemovesTheCurrentLineOnly)
{
    deleteCurrent(); // nothing to delete
    EXPECT_EQ(state.Alarms->count(), 0);

    for (const char* line :
         {"1202403150800000a", "1202403150900000b", "1202403151000000c", "1202403151100000d", "1202403151200000e"})
        state.Alarms->add(QString::fromLatin1(line));
    click(0);
    click(2, Qt::ShiftModifier);
    ASSERT_EQ(list()->selectionModel()->selectedRows().size(), 3);
    ASSERT_EQ(list()->currentIndex().row(), 2);
    deleteCurrent();
    EXPECT_EQ(lines(),
              (QStringList{"1202403150800000a", "1202403150900000b", "1202403151100000d", "1202403151200000e"}));
    EXPECT_EQ(list()->selectionModel()->selectedRows().size(), 2);

    // The current row goes even when it is not among the selected ones.
    click(3, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    ASSERT_EQ(list()->currentIndex().row(), 3);
    ASSERT_FALSE(list()->selectionModel()->isRowSelected(3));
    deleteCurrent();
    EXPECT_EQ(lines(), (QStringList{"1202403150800000a", "1202403150900000b", "1202403151100000d"}));
}

} // namespace
} // namespace vexlo
