// SPDX-License-Identifier: MIT

// The range editor and list from the keyboard and through a screen reader:
// Tab order, focus at each opening, Up and Down on the time fields, the colour
// squares, and the names and row words.

#include "platform/widgets/ShapeWidget.h"
#include "platform/widgets/SpinButton.h"
#include "platform/time/TimeText.h"
#include "ranges/RangeCommands.h"
#include "ranges/RangeRowWords.h"
#include "ranges/TForm7.h"
#include "ranges/TForm8.h"
#include "support/ClockFixture.h"
#include "support/Keyboard.h"

#include "RangeTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Checks the range editor and the range list as a keyboard or screen reader user meets them. The
// editor tests go through addRange, which opens the dialog with AddTimeRange, runs the test body
// inside its modal loop and then cancels. Within one test the clock state and the dialog are
// shared by every opening, so a body starts from whatever the previous one left. Expected times
// are read both from the range table and from the text fields, which ties the stored value to what
// is shown. The last tests cover the spoken row words, alone and then attached to the list's
// controls.
constexpr Colour Lime = 0x00FF00;

class RangeEditorKeys : public ::testing::Test {
protected:
    // Declared before the editor because the editor is built from it and is destroyed first.
    ClockState state = makeClock(180);
    TForm7 editor{state};

    // A child is found only when both its name and its class match, so T must be a class the
    // control really has or derives from.
    template <typename T>
    T* control(const QString& name)
    {
        T* found = editor.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // The range being edited is the last one in the table. Call it only while the table holds a
    // range: with a count of 0 the index would fall outside the array.
    TimeRange& edited()
    {
        return state.TimeRangeTable.Ranges[static_cast<std::size_t>(state.TimeRangeTable.RangeCount - 1)];
    }

    // "Plage horaire", with whileOpen run once the editor is active; closed
    // with Annuler.
    void addRange(const std::function<void()>& whileOpen)
    {
        // The body runs inside AddTimeRange's modal loop. A failed ASSERT in whileOpen leaves only
        // that lambda, so the reject after it still closes the dialog.
        whileModal(
            editor,
            [&] {
                editor.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
                whileOpen();
                editor.reject();
            },
            [&] { AddTimeRange(state, editor, nullptr); });
    }
};

TEST_F(RangeEditorKeys, TabVisitsEveryControlInReadingOrderFromTheStartAtEachOpening)
{
    // The hour arrows Spinh1 and SpinH2 are not Tab stops; their steps are reached with Up and
    // Down in Edit1 and Edit2.
    const QStringList readingOrder{"Edit1",  "SpinMN1", "Edit2",  "SpinMn2", "Shape1", "Shape2",  "Shape3",
                                   "Shape4", "Shape5",  "Shape6", "Shape7",  "Shape8", "BitBtn5", "BitBtn4"};
    addRange([&] {
        EXPECT_EQ(tabWalk(&editor), readingOrder);
        // Closes the first opening with the focus on the last stop, so the second opening shows
        // that focus returns to Edit1 and is not simply kept.
        control<QPushButton>(QStringLiteral("BitBtn4"))->setFocus();
    });
    addRange([&] { EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(QStringLiteral("Edit1"))); });
}

// One step and its result, tried by key and by mouse. The field receives the key and spin names
// the control whose arrow must do the same. They differ for hours, as with Edit1 and Spinh1, and
// are one control for minutes.
struct KeyCase {
    const char* what;
    TimeRange before;
    const char* field;
    const char* spin;
    bool up;
    TimeRange after;
};

TEST_F(RangeEditorKeys, UpAndDownOnTheFieldsStepAsTheirArrowsDo)
{
    // When the start goes up from 9 h to 10 h against an end of 10 h 30, the end hour is no longer
    // later, so it becomes 11 and keeps its 30 minutes. Going down from 0 h wraps the start to 23
    // h and leaves the end at 5 h, although the start is now the later time.
    const KeyCase cases[] = {
        {"start minute up", {8, 0, 12, 0, Lime}, "SpinMN1", "SpinMN1", true, {8, 5, 12, 0, Lime}},
        {"start minute down", {8, 5, 12, 0, Lime}, "SpinMN1", "SpinMN1", false, {8, 0, 12, 0, Lime}},
        {"end minute up", {8, 0, 12, 0, Lime}, "SpinMn2", "SpinMn2", true, {8, 0, 12, 5, Lime}},
        {"end hour up", {8, 0, 12, 0, Lime}, "Edit2", "SpinH2", true, {8, 0, 13, 0, Lime}},
        {"start hour up pushes the end", {9, 0, 10, 30, Lime}, "Edit1", "Spinh1", true, {10, 0, 11, 30, Lime}},
        {"start hour up to 23 pushes the end to 24",
         {22, 0, 22, 30, Lime},
         "Edit1",
         "Spinh1",
         true,
         {23, 0, 24, 30, Lime}},
        {"start hour down wraps", {0, 0, 5, 0, Lime}, "Edit1", "Spinh1", false, {23, 0, 5, 0, Lime}},
        {"start minute up carries", {8, 55, 12, 0, Lime}, "SpinMN1", "SpinMN1", true, {9, 0, 12, 0, Lime}},
        {"end minute down carries", {8, 0, 12, 0, Lime}, "SpinMn2", "SpinMn2", false, {8, 0, 11, 55, Lime}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool byKeys : {true, false}) {
            SCOPED_TRACE(byKeys ? "keys" : "arrows");
            addRange([&] {
                // Written straight to the table while the editor is open, so the step has to work
                // from the stored range and not from the text in the fields.
                edited() = c.before;
                QWidget* field = control<QWidget>(QLatin1String(c.field));
                if (byKeys) {
                    field->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(field, c.up ? Qt::Key_Up : Qt::Key_Down);
                    // The key must step the time without moving the focus, so that it can be
                    // pressed again.
                    EXPECT_EQ(QApplication::focusWidget(), field);
                } else {
                    SpinButton* spin = control<SpinButton>(QLatin1String(c.spin));
                    QTest::mouseClick(c.up ? spin->upButton() : spin->downButton(), Qt::LeftButton);
                }
                EXPECT_EQ(edited(), c.after);
                // Both fields are compared on each step because a start step can move the end too.
                EXPECT_EQ(control<QLineEdit>(QStringLiteral("Edit1"))->text(),
                          EditorTimeText(c.after.StartHour, c.after.StartMinute));
                EXPECT_EQ(control<QLineEdit>(QStringLiteral("Edit2"))->text(),
                          EditorTimeText(c.after.EndHour, c.after.EndMinute));
            });
        }
    }
}

TEST_F(RangeEditorKeys, SquaresChooseTheRangeColourFromTheKeyboard)
{
    addRange([&] {
        auto* first = control<ShapeWidget>(QStringLiteral("Shape1"));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Right);
        // Goes to whichever square the first key moved to, so two presses lead from Shape1 to
        // Shape3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        ASSERT_EQ(QApplication::focusWidget(), control<ShapeWidget>(QStringLiteral("Shape3")));
        // Reaching the red square does not choose it; the colour turns red only with Space.
        // Colours keep red in the low byte, so 0x0000FF is red.
        EXPECT_EQ(edited().RangeColour, 0xFFFFFF);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(edited().RangeColour, 0x0000FF);
        // The chosen square is marked by an outline 3 wide.
        EXPECT_EQ(control<ShapeWidget>(QStringLiteral("Shape3"))->penWidth(), 3);
    });
}

TEST_F(RangeEditorKeys, EveryControlHasAFrenchName)
{
    const std::pair<const char*, const char*> names[] = {
        {"Edit1", "Heure de début"},   {"SpinMN1", "Minutes de début"}, {"Edit2", "Heure de fin"},
        {"SpinMn2", "Minutes de fin"}, {"Shape3", "Couleur rouge"},     {"Shape8", "Couleur bleue"},
    };
    // The names are read without opening the dialog, so they have to be in place once the editor
    // is constructed.
    for (const auto& [object, name] : names)
        EXPECT_EQ(accessibleText(control<QWidget>(QLatin1String(object))), QString::fromUtf8(name)) << object;
    EXPECT_EQ(accessibleText(control<SpinButton>(QStringLiteral("Spinh1"))->upButton()),
              QStringLiteral("Heure de début suivante"));
    EXPECT_EQ(accessibleText(control<SpinButton>(QStringLiteral("SpinMn2"))->downButton()),
              QStringLiteral("Minutes de fin précédentes"));
}

// Minutes are given two digits, as in "10 h 00", and an end hour of 24 is read as 24. A colour
// without a name, such as 0x123456, is left out and the words stop after the end time.
TEST(RangeRowWords, ReadsARowAsWords)
{
    EXPECT_EQ(RangeRowWords(1, {9, 30, 10, 0, 0x0000FF}), QStringLiteral("Plage 1, de 9 h 30 à 10 h 00, rouge"));
    EXPECT_EQ(RangeRowWords(4, {23, 0, 24, 30, 0x123456}), QStringLiteral("Plage 4, de 23 h 00 à 24 h 30"));
    EXPECT_EQ(EmptyRangeRowWords(3), QStringLiteral("Plage 3, vide"));
}

TEST(RangeListKeys, TabOrderNamesAndRowWords)
{
    ClockState state = makeClock(180);
    state.TimeRangeTable.RangeCount = 1;
    state.TimeRangeTable.Ranges[0] = {9, 30, 10, 0, 0x0000FF};
    TForm8 list(state);
    whileModal(
        list,
        [&] {
            list.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
            // Gives the walk a known starting point, so the expected order can begin with row 1.
            list.findChild<QWidget*>(QStringLiteral("Edit1"))->setFocus();
            // Each of the four rows gives start, end and delete button, and OK comes last: 4 * 3 +
            // 1 = 13 stops.
            EXPECT_EQ(tabWalk(&list), (QStringList{"Edit1", "Edit2", "Button1", "Edit3", "Edit4", "Button2", "Edit5",
                                                   "Edit6", "Button3", "Edit7", "Edit8", "Button4", "BitBtn1"}));
            auto* firstDelete = list.findChild<QWidget*>(QStringLiteral("Button1"));
            EXPECT_EQ(accessibleText(firstDelete), QStringLiteral("Supprimer la plage 1"));
            // The button's name stays short while its description tells which range would be
            // deleted.
            EXPECT_EQ(accessibleText(firstDelete, QAccessible::Description),
                      QStringLiteral("Plage 1, de 9 h 30 à 10 h 00, rouge"));
            // Panel3 is the colour box of row 2, which is empty because the table holds one range.
            EXPECT_EQ(accessibleText(list.findChild<QWidget*>(QStringLiteral("Panel3")), QAccessible::Description),
                      QStringLiteral("Plage 2, vide"));
            EXPECT_EQ(accessibleText(list.findChild<QWidget*>(QStringLiteral("Edit4"))),
                      QStringLiteral("Fin de la plage 2"));
            list.accept();
        },
        [&] { ListTimeRanges(list); });
}

} // namespace
} // namespace vexlo
