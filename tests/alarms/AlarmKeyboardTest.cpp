// SPDX-License-Identifier: MIT

// The alarm editor and list as a keyboard-only user and a screen reader meet
// them: Tab order, focus at each opening, the arrow keys on the time fields and
// the colour squares, and the accessible names and row words.

#include "alarms/AlarmRowWords.h"
#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "platform/time/Now.h"
#include "platform/widgets/ShapeWidget.h"
#include "platform/widgets/SpinButton.h"
#include "state/AlarmStore.h"
#include "state/ClockState.h"
#include "state/Talarm.h"
#include "support/Keyboard.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace vexlo {
namespace {

using testing::accessibleText;
using testing::tabWalk;

// Fixes the date and adds 30 seconds, so that no opening falls on a whole minute. The editor then
// proposes the minute after the one given: opened with at(10, 0), it shows 10 h 01.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2024, 3, 15), QTime(hour, minute, 30));
}

// One state and one form per test. A test may open the same form several times, so whatever an
// opening fails to reset shows up in the next one. The form is declared after the state and is
// therefore destroyed first.
class AlarmEditorKeys : public ::testing::Test {
protected:
    ClockState state;
    std::unique_ptr<TForm2> form;

    void SetUp() override
    {
        // Set before the form is built from the state, because the names and words checked below
        // are French.
        state.Locale = QLocale(QLocale::French, QLocale::France);
        form = std::make_unique<TForm2>(state);
    }

    // Opens the editor at the moment, runs whileOpen once it is active and
    // closes it with Escape.
    void open(const QDateTime& moment, const std::function<void()>& whileOpen)
    {
        // Stays in force until open() returns, so the editor sees this moment during the whole
        // opening.
        Now::Override now(moment);
        // Queued before Execute(), which holds the caller until the form closes; the lambda runs
        // from the event loop inside it. Capturing by reference works because open() does not
        // return before then. A fatal assertion in whileOpen leaves only whileOpen, so reject()
        // still ends the opening.
        QTimer::singleShot(0, form.get(), [&] {
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
            whileOpen();
            form->reject();
        });
        form->Execute();
    }

    // Finds a control by type and object name together, so one that exists under another type
    // counts as missing too. A miss is reported with its name but does not stop the test, and the
    // caller gets null.
    template <typename T>
    T* child(const QString& name) const
    {
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // The squares count from 1 and the colour codes from 0: shape(8) is the square for code 7.
    ShapeWidget* shape(int n) const { return child<ShapeWidget>(QStringLiteral("Shape%1").arg(n)); }
    QString text(const char* edit) const { return child<QLineEdit>(QLatin1String(edit))->text(); }
};

// SpinH and SpinButton3 are left out of the order because the hour and the warning take their keys
// on Edit1 and Edit3. The minutes have no field of their own, so SpinMN is a stop itself. BitBtn5
// (Annuler) comes before BitBtn4 (OK).
TEST_F(AlarmEditorKeys, TabVisitsEveryControlInReadingOrderFromTheHourAtEachOpening)
{
    const QStringList readingOrder{"Edit1",  "SpinMN", "Edit3",  "Shape1", "Shape2", "Shape3",  "Shape4",
                                   "Shape5", "Shape6", "Shape7", "Shape8", "Edit2",  "BitBtn5", "BitBtn4"};
    open(at(10, 0), [&] {
        EXPECT_EQ(tabWalk(form.get()), readingOrder);
        child<QLineEdit>("Edit2")->setFocus();
    });
    // Focus left on the description does not carry over to the next opening.
    open(at(10, 0), [&] { EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("Edit1")); });
}

// One starting moment, a number of equal steps and the texts expected afterwards. The texts are
// compared with their padding: a one-digit hour or warning has a leading space, and minutes after
// the hour have two digits.
struct StepCase {
    const char* name;
    QDateTime opened;
    const char* field; // the control that takes the keys
    const char* spin;  // the arrows that do the same
    int steps;         // positive: up, negative: down
    const char* shownTime;
    const char* shownWarning;
};

TEST_F(AlarmEditorKeys, UpAndDownOnTheFieldsStepAsTheirArrowsDo)
{
    // The steps start from the proposed minute, not from the opening. Opened at 10:58 the editor
    // proposes 10 h 59, and one minute up gives 11 h 00; opened at 23:59 it proposes midnight, and
    // one minute down gives 23 h 59. The hour wraps round at both ends, while the warning stops:
    // 62 steps up end at 60.
    const StepCase cases[] = {
        {"hour up", at(10, 0), "Edit1", "SpinH", 1, "11 h 01", " 0 mn"},
        {"hour up past 23", at(23, 30), "Edit1", "SpinH", 1, " 0 h 31", " 0 mn"},
        {"hour down past 0", at(0, 0), "Edit1", "SpinH", -1, "23 h 01", " 0 mn"},
        {"minute up carries", at(10, 58), "SpinMN", "SpinMN", 1, "11 h 00", " 0 mn"},
        {"minute down carries", at(10, 59), "SpinMN", "SpinMN", -1, "10 h 59", " 0 mn"},
        {"minute down past midnight", at(23, 59), "SpinMN", "SpinMN", -1, "23 h 59", " 0 mn"},
        {"warning up", at(10, 0), "Edit3", "SpinButton3", 3, "10 h 01", " 3 mn"},
        {"warning stops at 60", at(10, 0), "Edit3", "SpinButton3", 62, "10 h 01", "60 mn"},
        {"warning stops at 0", at(10, 0), "Edit3", "SpinButton3", -2, "10 h 01", " 0 mn"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both runs use the same form, so the second also needs the opening to start afresh. After
        // the key run of "warning up" has left 3 mn, the arrow run must begin at 0 again to end at
        // 3 mn and not at 6.
        for (const bool byKeys : {true, false}) {
            SCOPED_TRACE(byKeys ? "keys" : "arrows");
            open(c.opened, [&] {
                QWidget* field = child<QWidget>(QLatin1String(c.field));
                SpinButton* spin = child<SpinButton>(QLatin1String(c.spin));
                if (byKeys)
                    field->setFocus(Qt::TabFocusReason);
                for (int i = 0; i < std::abs(c.steps); ++i) {
                    if (byKeys)
                        QTest::keyClick(field, c.steps > 0 ? Qt::Key_Up : Qt::Key_Down);
                    else
                        QTest::mouseClick(c.steps > 0 ? spin->upButton() : spin->downButton(), Qt::LeftButton);
                }
                // Both texts are checked in each case, so a step on the warning that also moved
                // the time, or the reverse, fails here.
                EXPECT_EQ(text("Edit1"), QLatin1String(c.shownTime));
                EXPECT_EQ(text("Edit3"), QLatin1String(c.shownWarning));
                if (byKeys) {
                    EXPECT_EQ(QApplication::focusWidget(), field) << "the field lost the focus";
                }
            });
        }
    }
}

// Being read-only must not take the fields out of the Tab order, since the arrow keys work on
// them. A digit on the time and a Backspace on the warning must both leave the proposed values as
// they were.
TEST_F(AlarmEditorKeys, TimeFieldsTakeFocusButNoTyping)
{
    open(at(10, 0), [&] {
        QLineEdit* time = child<QLineEdit>("Edit1");
        EXPECT_TRUE(time->isReadOnly());
        QTest::keyClicks(time, QStringLiteral("7"));
        QTest::keyClick(child<QLineEdit>("Edit3"), Qt::Key_Backspace);
        EXPECT_EQ(text("Edit1"), QStringLiteral("10 h 01"));
        EXPECT_EQ(text("Edit3"), QStringLiteral(" 0 mn"));
    });
}

TEST_F(AlarmEditorKeys, ArrowsMoveAlongTheSquaresAndSpaceOrEnterChoosesOne)
{
    open(at(10, 0), [&] {
        shape(1)->setFocus();
        QTest::keyClick(shape(1), Qt::Key_Left);
        EXPECT_EQ(QApplication::focusWidget(), shape(1)) << "the first square has nothing on its left";
        // Seven presses lead from square 1 to square 8. Each goes to the widget that has the focus
        // at that moment, so the loop advances only if the previous press moved it.
        for (int n = 1; n < 8; ++n)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), shape(8));
        QTest::keyClick(shape(8), Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), shape(8));
        // Focus and choice are separate: after crossing all the squares the alarm still has code
        // 0, that of the first square.
        EXPECT_EQ(state.EditAlarm->ColourCode, 0) << "moving chose a colour";

        // Choosing shows in three places at once: the code in the alarm being edited, the thicker
        // outline that passes from the old square to the new one, and the colour in the time box's
        // style sheet.
        QTest::keyClick(shape(8), Qt::Key_Space);
        EXPECT_EQ(state.EditAlarm->ColourCode, 7);
        EXPECT_EQ(shape(8)->penWidth(), 3);
        EXPECT_EQ(shape(1)->penWidth(), 1);
        EXPECT_TRUE(child<QLineEdit>("Edit1")->styleSheet().contains(QStringLiteral("#0000ff")));

        // Return on a square chooses it, here code 6 for Shape7. In the description, as the next
        // test shows, it accepts the form instead.
        QTest::keyClick(shape(8), Qt::Key_Left);
        QTest::keyClick(shape(7), Qt::Key_Return);
        EXPECT_EQ(state.EditAlarm->ColourCode, 6);
    });
}

// Does not go through open(), which would reject the form and store nothing. The keys go to
// whatever has the focus, so the test also depends on the opening focus and the Tab order checked
// above.
TEST_F(AlarmEditorKeys, AKeyboardAlarmIsStoredAsAMouseOneWouldBe)
{
    Now::Override now(at(10, 0));
    QTimer::singleShot(0, form.get(), [&] {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // the hour, 11 h 01
        // From Edit1 the first two tabs reach SpinMN and Edit3, the third Shape1 and the tenth
        // Shape8. A control added to the Tab order before the blue square changes this count.
        for (int tab = 0; tab < 10; ++tab)                        // to the blue square
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dentiste"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    form->Execute();
    // The line reads as 1 for an alarm still to come, 20240315 for the date, 1101 for the time, 7
    // for blue and 00 for no warning, followed by the description.
    EXPECT_EQ(state.Alarms->line(0), QStringLiteral("1202403151101700Dentiste"));
}

TEST_F(AlarmEditorKeys, TheFocusedControlShowsAFrame)
{
    open(at(10, 0), [&] {
        // The ring round the time box and round the minute arrows, seen just
        // outside each; a square's dotted ring inside it.
        const auto besides = [&](QWidget* w) {
            // Grabs the form and not the widget, because this ring lies outside the widget's own
            // rectangle. The pixel taken is just left of it, at half its height.
            const QImage shot = form->grab().toImage();
            return shot.pixel(w->x() - 1, w->y() + w->height() / 2);
        };
        QWidget* time = child<QWidget>(QStringLiteral("Edit1"));
        QWidget* minutes = child<QWidget>(QStringLiteral("SpinMN"));
        time->setFocus();
        // The pixel is taken with the focus on the control and again after the focus has moved on.
        // Comparing the two proves that a ring comes and goes without tying the test to its
        // colour.
        const QRgb timeFocused = besides(time);
        minutes->setFocus();
        const QRgb minutesFocused = besides(minutes);
        EXPECT_NE(besides(time), timeFocused) << "no frame round the focused time box";
        child<QWidget>(QStringLiteral("Edit2"))->setFocus();
        EXPECT_NE(besides(minutes), minutesFocused) << "no frame round the focused minute arrows";

        ShapeWidget* blue = shape(8);
        const QImage plain = blue->grab().toImage();
        blue->setFocus();
        EXPECT_NE(blue->grab().toImage(), plain) << "no ring on the focused square";
    });
}

TEST_F(AlarmEditorKeys, EveryControlHasAFrenchName)
{
    const std::pair<const char*, const char*> names[] = {
        {"Edit1", "Heure de l'alarme"},
        {"SpinMN", "Minutes"},
        {"Edit3", "Avertir avant"},
        {"Edit2", "Description"},
        {"Shape1", "Couleur blanche"},
        {"Shape2", "Couleur fuchsia"},
        {"Shape3", "Couleur rouge"},
        {"Shape4", "Couleur argent"},
        {"Shape5", "Couleur jaune"},
        {"Shape6", "Couleur verte"},
        {"Shape7", "Couleur cyan"},
        {"Shape8", "Couleur bleue"},
        {"BitBtn4", "OK"},
        {"BitBtn5", "Annuler"},
    };
    for (const auto& [object, name] : names)
        EXPECT_EQ(accessibleText(child<QWidget>(QLatin1String(object))), QString::fromUtf8(name)) << object;

    // The two arrows of a spin button carry names of their own, apart from the name of the whole.
    // On SpinButton3 up means earlier: it adds a minute to the warning, which brings the
    // notification forward.
    const std::tuple<const char*, const char*, const char*> arrows[] = {
        {"SpinH", "Heure suivante", "Heure précédente"},
        {"SpinMN", "Minute suivante", "Minute précédente"},
        {"SpinButton3", "Avertir une minute plus tôt", "Avertir une minute plus tard"},
    };
    for (const auto& [spin, up, down] : arrows) {
        EXPECT_EQ(accessibleText(child<SpinButton>(QLatin1String(spin))->upButton()), QString::fromUtf8(up));
        EXPECT_EQ(accessibleText(child<SpinButton>(QLatin1String(spin))->downButton()), QString::fromUtf8(down));
    }
    // The visible labels keep their texts.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("Heure"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Avertir"));
}

TEST(AlarmRowWords, ReadsALineAsWords)
{
    const QLocale french(QLocale::French, QLocale::France);
    // The first row splits into 0 (already rung), 20240315, 1001, colour 7, warning 10 and the
    // text. The others cover the singular "1 minute", a warning of 00, and a description that is
    // empty or only a space, which is left out with its comma. A line that cannot be read as an
    // alarm comes back unchanged.
    const std::pair<const char*, const char*> rows[] = {
        {"0202403151001710Dentiste", "Vendredi 15 mars 10 h 01, bleu, avertir 10 minutes avant, Dentiste, sonnée"},
        {"1202403150930205Dentiste", "Vendredi 15 mars 9 h 30, rouge, avertir 5 minutes avant, Dentiste, à venir"},
        {"1202501010000001", "Mercredi 1 janvier 0 h 00, blanc, avertir 1 minute avant, à venir"},
        {"1202412312359400 ", "Mardi 31 décembre 23 h 59, jaune, sans avertissement, à venir"},
        {"not an alarm", "not an alarm"},
    };
    for (const auto& [line, words] : rows)
        EXPECT_EQ(AlarmRowWords(QString::fromUtf8(line), french), QString::fromUtf8(words)) << line;
}

TEST(AlarmListKeys, RowsReadAsWordsAndTheDeleteButtonSaysWhatItDoes)
{
    ClockState state;
    state.Locale = QLocale(QLocale::French, QLocale::France);
    TForm3 list(state);
    // Added after the list was built, so the row can only appear if the list's model follows the
    // store.
    state.Alarms->add(QStringLiteral("0202403151001710Dentiste"));
    auto* view = list.findChild<QListView*>(QStringLiteral("ListBox1"));
    ASSERT_NE(view, nullptr);
    const QModelIndex row = view->model()->index(0, 0);
    EXPECT_EQ(row.data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Vendredi 15 mars 10 h 01, bleu, avertir 10 minutes avant, Dentiste, sonnée"));
    // The display role keeps the stored line; only the accessible role holds the words.
    EXPECT_EQ(row.data(Qt::DisplayRole).toString(), QStringLiteral("0202403151001710Dentiste"));

    QAccessibleInterface* listFace = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(listFace, nullptr);
    ASSERT_GE(listFace->childCount(), 1);
    QStringList spoken;
    // Goes through what the accessibility interface itself offers, as a screen reader would, since
    // a correct role in the model does not prove that it gets there. All children are collected,
    // so the test does not depend on the row's position among them.
    for (int i = 0; i < listFace->childCount(); ++i)
        spoken << listFace->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(
        spoken.contains(QStringLiteral("Vendredi 15 mars 10 h 01, bleu, avertir 10 minutes avant, Dentiste, sonnée")))
        << spoken.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(accessibleText(list.findChild<QPushButton*>(QStringLiteral("Button1"))),
              QStringLiteral("Supprimer la ligne sélectionnée"));
}

} // namespace
} // namespace vexlo
