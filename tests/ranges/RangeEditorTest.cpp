// SPDX-License-Identifier: MIT

#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/ShapeWidget.h"
#include "platform/widgets/SpinButton.h"
#include "platform/time/TimeText.h"
#include "ranges/RangeCommands.h"
#include "ranges/TForm7.h"
#include "render/FrameComposer.h"
#include "support/ClockFixture.h"

#include "RangeTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Works the range editor as a user would, by clicking its controls while it is open, and checks
// the stored ranges, the texts shown and the frames drawn. The new range is already in the shared
// clock state while the editor is open: arrows and swatches change it there, OK keeps it and any
// other tested way of closing takes it out. Expected frames come from a second clock given the
// wanted ranges directly. Both are composed at this one fixed moment, so a difference in pixels
// comes from the ranges.
const QDateTime FrameMoment(QDate(2026, 12, 12), QTime(6, 31, 40));

// The frame a clock showing exactly these ranges composes at FrameMoment.
QImage frameShowing(std::initializer_list<TimeRange> ranges)
{
    // The same argument as the fixture's clock, since frames are compared pixel for pixel.
    ClockState state = makeClock(180);
    for (const TimeRange& r : ranges)
        state.TimeRangeTable.Ranges[static_cast<std::size_t>(state.TimeRangeTable.RangeCount++)] = r;
    ComposeFrame(state, FrameMoment);
    return state.FrameBitmap;
}

class RangeEditor : public ::testing::Test {
protected:
    // The order of these fields matters: the editor refers to the state and the hook writes to
    // messages, so each is built after what it uses and destroyed before it.
    ClockState state = makeClock(180);
    TForm7 editor{state};
    QStringList messages;
    // Messages are collected here in place of a modal box that would wait for an answer.
    MessageBoxHooksScope boxes{MessageBoxHooks{[this](const QString& text) { messages << text; }, {}}};

    template <typename T>
    T* control(const char* name)
    {
        T* found = editor.findChild<T*>(QString::fromLatin1(name));
        // ASSERT cannot be used in a function that returns a value, so a wrong name is reported
        // here by its text.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Names must match the object names letter for letter, and their capitals differ: Spinh1 and
    // SpinMN1 step the start, SpinH2 and SpinMn2 the end.
    void press(const char* spin, bool up)
    {
        SpinButton* s = control<SpinButton>(spin);
        QTest::mouseClick(up ? s->upButton() : s->downButton(), Qt::LeftButton);
    }
    // A press without a release is enough, as a swatch reports on mouse down.
    void pressSwatch(int n, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(control<ShapeWidget>(qPrintable(QStringLiteral("Shape%1").arg(n))), button);
    }
    QString startText() { return control<QLineEdit>("Edit1")->text(); }
    QString endText() { return control<QLineEdit>("Edit2")->text(); }
    void clickButton(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    // Presses the start hour's up arrow and keeps it down until the start
    // hour reaches hour (or a generous while passes); answers the arrow.
    QToolButton* holdStartHourUpUntil(std::int32_t hour)
    {
        QToolButton* up = control<SpinButton>("Spinh1")->upButton();
        QTest::mousePress(up, Qt::LeftButton);
        // qWait() runs the event loop, without which the arrow's repeat timer would never fire.
        // The bound of 10000 ms keeps a broken repeat from hanging the test. The button is still
        // down on return, so letting go is up to the caller.
        for (int waited = 0; state.TimeRangeTable.Ranges[0].StartHour < hour && waited < 10000; waited += 20)
            QTest::qWait(20);
        return up;
    }

    // "Plage horaire" with whileOpen run while the editor is shown.
    void addRange(const std::function<void()>& whileOpen)
    {
        whileModal(editor, whileOpen, [&] { AddTimeRange(state, editor, nullptr); });
    }

    // Copies the used part of the table; slots past RangeCount may hold leftovers and take no part
    // in comparisons.
    std::vector<TimeRange> ranges() const
    {
        const TimeRangeList& t = state.TimeRangeTable;
        return {t.Ranges.begin(), t.Ranges.begin() + t.RangeCount};
    }

    QImage composedFrame()
    {
        ComposeFrame(state, FrameMoment);
        return state.FrameBitmap;
    }
};

TEST_F(RangeEditor, OpensAtItsPlaceShowingTheNewRangeWithWhiteChosen)
{
    addRange([&] {
        EXPECT_EQ(editor.pos(), QPoint(200, 108));
        EXPECT_EQ(editor.size(), QSize(303, 211));
        EXPECT_EQ(editor.windowTitle(), "Vexlo Plage horaire");
        EXPECT_EQ(startText(), " 8 h 00");
        EXPECT_EQ(endText(), "12 h 00");
        EXPECT_TRUE(control<QLineEdit>("Edit1")->isReadOnly());
        EXPECT_TRUE(control<QLineEdit>("Edit2")->isReadOnly());
        // In swatch order, with red in the low byte: Shape3 is red and Shape8 blue.
        const Colour fills[] = {0xFFFFFF, 0xFF00FF, 0x0000FF, 0xC0C0C0, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000};
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(n);
            const ShapeWidget* swatch = control<ShapeWidget>(qPrintable(QStringLiteral("Shape%1").arg(n)));
            EXPECT_EQ(swatch->brushColour(), fills[n - 1]);
            // The thick outline marks the chosen colour.
            EXPECT_EQ(swatch->penWidth(), n == 1 ? 3 : 1);
            // Swatches start 19 pixels apart but are 20 wide, so neighbours share a column: Shape1
            // covers 119 to 138 and Shape2 starts at 138.
            EXPECT_EQ(swatch->geometry(), QRect(119 + 19 * (n - 1), 100, n == 6 ? 23 : 20, 20));
        }
        // The editor has to be closed from in here, or AddTimeRange() would not return.
        clickButton("BitBtn4");
    });
}

TEST_F(RangeEditor, OkWithoutTouchingAnythingKeepsAWhiteRangeFromEightToNoon)
{
    addRange([&] { clickButton("BitBtn4"); });
    EXPECT_EQ(ranges(), (std::vector<TimeRange>{{8, 0, 12, 0, 0xFFFFFF}}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RangeEditor, EveryCloseButOkDropsTheNewRange)
{
    // A range already in the table shows that closing removes the new one and leaves the old one
    // as it was.
    state.TimeRangeTable.RangeCount = 1;
    state.TimeRangeTable.Ranges[0] = {14, 0, 15, 0, 0xFF0000};
    const std::vector<TimeRange> before = ranges();
    const std::pair<const char*, std::function<void()>> closings[] = {
        {"Annuler", [&] { clickButton("BitBtn5"); }},
        {"close box", [&] { editor.close(); }},
        {"Escape", [&] { QTest::keyClick(&editor, Qt::Key_Escape); }},
    };
    for (const auto& [what, close] : closings) {
        SCOPED_TRACE(what);
        addRange([&] {
            press("Spinh1", true);
            pressSwatch(3);
            // The new range counts from the moment the editor opens, so cancelling has to undo it.
            EXPECT_EQ(state.TimeRangeTable.RangeCount, 2);
            close();
        });
        EXPECT_EQ(ranges(), before);
        EXPECT_EQ(composedFrame(), frameShowing({{14, 0, 15, 0, 0xFF0000}}));
    }
}

TEST_F(RangeEditor, AFifthRangeIsRefusedWithTheLimitMessageOnly)
{
    for (int n = 0; n < 4; ++n)
        addRange([&] {
            press("Spinh1", true); // each range its own start: 9, 10, 11, 12
            for (int i = 0; i < n; ++i)
                press("Spinh1", true);
            clickButton("BitBtn4");
        });
    const std::vector<TimeRange> four = ranges();
    ASSERT_EQ(four.size(), 4u);

    bool opened = false;
    // Runs inside the editor's event loop if the editor opens by mistake, and then closes it so
    // that the test fails instead of hanging.
    QTimer::singleShot(0, &editor, [&] {
        opened = editor.isVisible();
        editor.reject();
    });
    AddTimeRange(state, editor, nullptr);
    // When the range is refused no loop has run yet, so the timer fires here, while the local flag
    // it writes to still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages, QStringList{"Vous utilisez déjà les 4 plages horaires possibles."});
    EXPECT_EQ(ranges(), four);
}

TEST_F(RangeEditor, ArrowsStepTheRangeAndShowBothTimes)
{
    addRange([&] {
        press("SpinMn2", false); // 11 h 55: the down carry runs the end hour's step
        EXPECT_EQ(endText(), "11 h 55");
        press("SpinH2", false); // 10 h 55
        press("SpinMN1", true); // 8 h 05
        press("Spinh1", true);  // 9 h 05
        press("Spinh1", true);  // 10 h 05: reaches the end hour, pushes it to 11
        EXPECT_EQ(startText(), "10 h 05");
        EXPECT_EQ(endText(), "11 h 55");
        // This brings both hours to 10. A start step that ends in the end's hour takes an hour off
        // the start, so the next press turns 10 h 05 into 9 h 10, not 10 h 10.
        press("SpinH2", false); // 10 h 55
        press("SpinMN1", true); // 10 h 10, pulled back to 9 h 10
        EXPECT_EQ(startText(), " 9 h 10");
        EXPECT_EQ(endText(), "10 h 55");
        press("Spinh1", false);  // 8 h 10
        press("SpinMN1", false); // 8 h 05
        press("SpinMn2", true);  // 11 h 00: the up carry
        press("SpinH2", true);   // 12 h 00
        EXPECT_EQ(startText(), " 8 h 05");
        EXPECT_EQ(endText(), "12 h 00");
        clickButton("BitBtn4");
    });
    EXPECT_EQ(ranges(), (std::vector<TimeRange>{{8, 5, 12, 0, 0xFFFFFF}}));
}

TEST_F(RangeEditor, StartMinuteUpFromMidnightShowsMinusOne)
{
    addRange([&] {
        // Twelve steps up from 12 pass 23 and land on 0; an end hour wraps without touching the
        // start.
        for (int i = 0; i < 12; ++i)
            press("SpinH2", true); // 13 ... 23, then round to 0
        for (int i = 0; i < 8; ++i)
            press("Spinh1", false);
        EXPECT_EQ(startText(), " 0 h 00");
        EXPECT_EQ(endText(), " 0 h 00");
        // Both hours are 0, so the step to 0 h 05 takes an hour off the start as usual. That
        // subtraction does not wrap to 23, and the -1 is both shown and stored.
        press("SpinMN1", true);
        EXPECT_EQ(startText(), " -1 h 05");
        clickButton("BitBtn4");
    });
    EXPECT_EQ(ranges(), (std::vector<TimeRange>{{-1, 5, 0, 0, 0xFFFFFF}}));
}

TEST_F(RangeEditor, AHeldArrowKeepsStepping)
{
    addRange([&] {
        // The table starts empty, so the range being edited is the first. The reference follows
        // its changes as they happen.
        const TimeRange& edited = state.TimeRangeTable.Ranges[0];
        // Going from 8 to 11 takes three steps, more than one click gives, so reaching it proves
        // the repeat.
        QTest::mouseRelease(holdStartHourUpUntil(11), Qt::LeftButton);
        EXPECT_GE(edited.StartHour, 11) << "the held arrow did not repeat";
        const QString released = startText();
        // Time enough for further repeats to show if letting go had not stopped them.
        QTest::qWait(300);
        EXPECT_EQ(startText(), released);
        clickButton("BitBtn4");
    });
    EXPECT_EQ(ranges().size(), 1u);
}

// An alarm's notification may open over the editor while the user holds an
// arrow: the button is then let go over the box, and the arrow, whose window
// the box blocks, never hears of it. It must stop by itself instead of
// stepping on for good.
TEST_F(RangeEditor, AHeldArrowStopsWhenABoxOpensOverTheEditor)
{
    addRange([&] {
        const TimeRange& edited = state.TimeRangeTable.Ranges[0];
        // The returned button is dropped on purpose: the arrow is still held when the box opens.
        holdStartHourUpUntil(10);
        ASSERT_GE(edited.StartHour, 10) << "the held arrow did not repeat";

        QDialog box;
        // Declared outside the callback because the same hour is compared again after the box has
        // closed.
        std::int32_t hourWhileBoxOpen = -1;
        whileModal(
            box,
            [&] {
                // The release goes to the box, so the arrow gets no event telling it to stop.
                QTest::mouseRelease(&box, Qt::LeftButton);
                hourWhileBoxOpen = edited.StartHour;
                QTest::qWait(600);
                EXPECT_EQ(edited.StartHour, hourWhileBoxOpen) << "the arrow went on stepping behind the box";
                box.accept();
            },
            [&] { box.exec(); });
        // A repeat that was merely paused by the box would start again during this wait.
        QTest::qWait(400);
        EXPECT_EQ(edited.StartHour, hourWhileBoxOpen) << "the arrow went on stepping after the box closed";
        // The text must match the stored time, so no step was made without being shown.
        EXPECT_EQ(startText(), EditorTimeText(edited.StartHour, edited.StartMinute));
        clickButton("BitBtn4");
    });
    EXPECT_EQ(ranges().size(), 1u);
}

TEST_F(RangeEditor, ASwatchPressedWithAnyButtonIsTheRangeColour)
{
    addRange([&] {
        // The right button has to choose as well as the left.
        pressSwatch(8, Qt::RightButton);
        EXPECT_EQ(control<ShapeWidget>("Shape8")->penWidth(), 3);
        EXPECT_EQ(control<ShapeWidget>("Shape1")->penWidth(), 1);
        pressSwatch(6);
        EXPECT_EQ(control<ShapeWidget>("Shape6")->penWidth(), 3);
        // Choosing another swatch thins the one before, so a single thick outline remains.
        EXPECT_EQ(control<ShapeWidget>("Shape8")->penWidth(), 1);
        clickButton("BitBtn4");
    });
    EXPECT_EQ(ranges().at(0).RangeColour, 0x00FF00);

    // Reopened, the editor starts from white again.
    addRange([&] {
        EXPECT_EQ(control<ShapeWidget>("Shape1")->penWidth(), 3);
        EXPECT_EQ(control<ShapeWidget>("Shape6")->penWidth(), 1);
        // The kept green range is at index 0 and the new one at index 1, white again whatever was
        // chosen last.
        EXPECT_EQ(state.TimeRangeTable.Ranges[1].RangeColour, 0xFFFFFF);
        clickButton("BitBtn5");
    });
}

TEST_F(RangeEditor, FramesComposedWhileOpenFollowEachChange)
{
    const QImage empty = frameShowing({});
    addRange([&] {
        EXPECT_EQ(composedFrame(), frameShowing({{8, 0, 12, 0, 0xFFFFFF}}));
        pressSwatch(6);
        EXPECT_EQ(composedFrame(), frameShowing({{8, 0, 12, 0, 0x00FF00}}));
        press("Spinh1", true);
        // Kept in a variable because it is both compared and searched for the colour.
        const QImage stepped = composedFrame();
        EXPECT_EQ(stepped, frameShowing({{9, 0, 12, 0, 0x00FF00}}));
        // Two frames that both left the range out would also be equal, so the green pixels are
        // counted as well.
        EXPECT_GT(countColour(stepped, 0x00FF00, stepped.rect()), 100);
        clickButton("BitBtn4");
    });
    // After OK the range must still be drawn, not just while the editor is open.
    EXPECT_NE(composedFrame(), empty);
}

} // namespace
} // namespace vexlo
