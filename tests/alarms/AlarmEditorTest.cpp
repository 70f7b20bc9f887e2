// SPDX-License-Identifier: MIT

// The alarm editor driven through its own widgets, at moments set with Now.

#include "alarms/AlarmEditing.h"
#include "alarms/TForm2.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/time/Now.h"
#include "platform/widgets/ShapeWidget.h"
#include "platform/widgets/SpinButton.h"
#include "state/TextLength.h"
#include "state/AlarmStore.h"
#include "state/ClockState.h"
#include "state/Talarm.h"
#include "support/QtPrinters.h"
#include "StoreLines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace vexlo {
namespace {

// Runs the alarm editor at a set moment and checks what it shows, what it stores and what it
// leaves in EditAlarm. An editing test hands open a callback that works the widgets and must end
// by closing the editor; the stored lines are checked once open has returned. Form and state last
// for a whole test, so loops that store an alarm in each round first remove the one before. The
// title test needs no form and calls AlarmEditorTitle directly.
QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

class AlarmEditor : public ::testing::Test {
protected:
    // Declared before the form that is built on it: members are destroyed in reverse order, so the
    // form goes first.
    ClockState state;
    std::unique_ptr<TForm2> form;

    void SetUp() override
    {
        // The expected titles are French, so the locale is set here and not left to the machine,
        // and set before the form is built.
        state.Locale = QLocale(QLocale::French, QLocale::France);
        form = std::make_unique<TForm2>(state);
    }

    // Opens the editor at the moment and acts on it while it is shown; the
    // actions are expected to close it.
    void open(const QDateTime& moment, const std::function<void()>& whileOpen)
    {
        // Lives until open returns, so the proposal, the steps and the closing of the editor all
        // fall under the same moment.
        Now::Override now(moment);
        // Queued before Execute, which returns only when the form has closed; the callback then
        // runs from the event loop. With the form as context, the call is dropped if the form is
        // destroyed first.
        QTimer::singleShot(0, form.get(), [&] {
            EXPECT_TRUE(form->isVisible());
            whileOpen();
            // A form left open would keep Execute from returning and hang the run, so it is
            // reported and rejected.
            if (form->isVisible()) {
                ADD_FAILURE() << "the editor was left open";
                form->reject();
            }
        });
        form->Execute();
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* widget = form->findChild<T*>(QLatin1String(name));
        // An ASSERT cannot stand in a function that returns a value, so a wrong name is reported
        // here and null is still returned.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* edit) const { return child<QLineEdit>(edit)->text(); }
    void press(const char* spin, bool up, int times = 1) const
    {
        SpinButton* s = child<SpinButton>(spin);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(up ? s->upButton() : s->downButton(), Qt::LeftButton);
    }
    void pressShape(int n, Qt::MouseButton button = Qt::LeftButton) const
    {
        // Sends the press without a release, as a shape takes its colour on the press alone. The
        // text behind qPrintable lives to the end of the full expression, which covers the lookup.
        QTest::mousePress(child<ShapeWidget>(qPrintable(QStringLiteral("Shape%1").arg(n))), button);
    }
    void clickOk() const { QTest::mouseClick(child<QPushButton>("BitBtn4"), Qt::LeftButton); }
    void clickAnnuler() const { QTest::mouseClick(child<QPushButton>("BitBtn5"), Qt::LeftButton); }
    QStringList lines() const { return testing::storeLines(*state.Alarms); }
    std::vector<int> outlines() const
    {
        // Index n - 1 holds the width of shape n and so matches the colour code; the chosen shape
        // has 3, the others 1.
        std::vector<int> widths;
        for (int n = 1; n <= 8; ++n)
            widths.push_back(child<ShapeWidget>(qPrintable(QStringLiteral("Shape%1").arg(n)))->penWidth());
        return widths;
    }
    // Background of Edit1 as drawn, read beside its text, and its text colour.
    QRgb timeBackground() const
    {
        QLineEdit* edit = child<QLineEdit>("Edit1");
        return edit->grab().toImage().pixel(edit->width() - 3, 3);
    }
    QRgb timeTextColour() const { return child<QLineEdit>("Edit1")->palette().color(QPalette::Text).rgb(); }
};

TEST_F(AlarmEditor, ProposesTheNextMinuteAndOkStoresItsLine)
{
    open(at(2024, 3, 15, 10, 0, 30), [&] {
        EXPECT_EQ(child<QLabel>("Panel1")->text(), QStringLiteral("Vendredi 15 Mars 2024"));
        EXPECT_EQ(text("Edit1"), QStringLiteral("10 h 01"));
        EXPECT_EQ(text("Edit3"), QStringLiteral(" 0 mn"));
        EXPECT_EQ(text("Edit2"), QString());
        EXPECT_EQ(outlines(), (std::vector<int>{3, 1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(timeBackground(), qRgb(255, 255, 255));
        EXPECT_EQ(timeTextColour(), qRgb(0, 0, 0));
        clickOk();
    });
    // Active, 2024 03 15, 10 01, colour 0, warning 00, then an empty description. The 30 seconds
    // of the opening leave no trace.
    EXPECT_EQ(lines(), QStringList{"1202403151001000"});
    EXPECT_TRUE(state.EditAlarm->Active);
    EXPECT_EQ(state.EditAlarm->Description, QString());
}

TEST_F(AlarmEditor, OpenedInTheLastMinuteOfTheYearProposesMidnightUnderTheTitleOfTheDay)
{
    open(at(2024, 12, 31, 23, 59, 10), [&] {
        EXPECT_EQ(child<QLabel>("Panel1")->text(), QStringLiteral("Mardi 31 Décembre 2024"));
        EXPECT_EQ(text("Edit1"), QStringLiteral("0 h 00"));
        clickOk();
    });
    // The title kept the day of opening, but the line carries the proposal's own date, one minute
    // later and in the next year.
    EXPECT_EQ(lines(), QStringList{"1202501010000000"});
}

// The store keeps four digits of year: the minute after the last one of
// 9999 cannot be held, and OK says so instead of dropping the alarm.
TEST_F(AlarmEditor, AnAlarmPastTheLastYearTheStoreHoldsIsRefusedWithAMessage)
{
    QStringList messages;
    MessageBoxHooksScope boxes{MessageBoxHooks{[&](const QString& text) { messages << text; }, {}}};
    // An alarm already in the store shows at the end that a refusal neither adds a line nor
    // disturbs the others.
    state.Alarms->add(QStringLiteral("1202403150930205Dentiste"));
    open(at(9999, 12, 31, 23, 59, 10), [&] {
        EXPECT_EQ(text("Edit1"), QStringLiteral("0 h 00"));
        QTest::keyClicks(child<QLineEdit>("Edit2"), QStringLiteral("Nouvel an"));
        clickOk();
        EXPECT_EQ(messages,
                  QStringList{QStringLiteral("Alarme impossible à enregistrer : sa date dépasse le 31 décembre 9999")});
        EXPECT_TRUE(form->isVisible()) << "the editor stays open on a refused alarm";
        // The steps stay within that date: any time of it is refused alike.
        press("SpinMN", false);
        // The step down from 0 h 00 wraps within 1 January 10000 and does not go back to 31
        // December 9999, so the second OK is refused as well.
        EXPECT_EQ(text("Edit1"), QStringLiteral("23 h 59"));
        clickOk();
        EXPECT_EQ(messages.size(), 2);
        clickAnnuler();
    });
    EXPECT_EQ(lines(), QStringList{"1202403150930205Dentiste"});
}

struct SpinCase {
    const char* name;
    // The presses start from the minute after this one, which is what the editor proposes.
    QDateTime opened;
    std::vector<std::pair<const char*, int>> presses; // spin, +1 up / -1 down
    QString shown;
    QString line;
};

TEST_F(AlarmEditor, SpinButtonsMoveHourAndMinuteWithinTheDate)
{
    // Opened at 23:58:40, the editor proposes 23:59 and a step up gives 0:00, still on the 15th.
    // Opened at 23:59:40, it proposes 0:00 on the 16th, and a step down gives 23:59 of the 16th,
    // not of the 15th.
    const SpinCase cases[] = {
        {"proposed without a space, stepped with one",
         at(2024, 3, 15, 9, 5),
         {{"SpinMN", +1}},
         QStringLiteral(" 9 h 07"),
         QStringLiteral("1202403150907000")},
        {"minute carry at 23:59 stays on the date",
         at(2024, 3, 15, 23, 58, 40),
         {{"SpinMN", +1}},
         QStringLiteral(" 0 h 00"),
         QStringLiteral("1202403150000000")},
        {"minute borrow at 0:00 stays on the date",
         at(2024, 3, 15, 23, 59, 40),
         {{"SpinMN", -1}},
         QStringLiteral("23 h 59"),
         QStringLiteral("1202403162359000")},
        {"minute carry into the next hour",
         at(2024, 3, 15, 10, 58),
         {{"SpinMN", +1}},
         QStringLiteral("11 h 00"),
         QStringLiteral("1202403151100000")},
        {"hour wraps up",
         at(2024, 3, 15, 23, 10),
         {{"SpinH", +1}},
         QStringLiteral(" 0 h 11"),
         QStringLiteral("1202403150011000")},
        {"hour wraps down",
         at(2024, 3, 15, 0, 10),
         {{"SpinH", -1}},
         QStringLiteral("23 h 11"),
         QStringLiteral("1202403152311000")},
        {"earlier than the opening",
         at(2024, 3, 15, 10, 0),
         {{"SpinH", -1}, {"SpinH", -1}, {"SpinMN", -1}},
         QStringLiteral(" 8 h 00"),
         QStringLiteral("1202403150800000")},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the line of the round before, so that exactly one is expected below. In the
        // first round the store is empty, so remove must accept an index that has no line.
        state.Alarms->remove(0);
        open(c.opened, [&] {
            for (const auto& [spin, direction] : c.presses)
                press(spin, direction > 0);
            EXPECT_EQ(text("Edit1"), c.shown);
            clickOk();
        });
        EXPECT_EQ(lines(), QStringList{c.line});
    }
}

TEST_F(AlarmEditor, WarningStopsAtSixtyAndAtZero)
{
    open(at(2024, 3, 15, 10, 0), [&] {
        press("SpinButton3", true, 5);
        EXPECT_EQ(text("Edit3"), QStringLiteral(" 5 mn"));
        press("SpinButton3", true, 5);
        EXPECT_EQ(text("Edit3"), QStringLiteral("10 mn"));
        // 10 + 55 would be 65; the last five clicks must change nothing.
        press("SpinButton3", true, 55);
        EXPECT_EQ(text("Edit3"), QStringLiteral("60 mn"));
        // One click more than the 60 needed, to show that the count does not go below zero.
        press("SpinButton3", false, 61);
        EXPECT_EQ(text("Edit3"), QStringLiteral(" 0 mn"));
        press("SpinButton3", true, 10);
        clickOk();
    });
    // Ten minutes before a minute ahead: the alarm is already due.
    EXPECT_EQ(lines(), QStringList{"1202403151001010"});
    // 10:01 less 10 minutes borrows an hour: 1 - 10 + 60 = 51, so 9:51, before the opening at
    // 10:00.
    EXPECT_EQ(state.EditAlarm->TriggerMoment(), at(2024, 3, 15, 9, 51));
}

TEST_F(AlarmEditor, HeldArrowRepeatsItsStep)
{
    open(at(2024, 3, 15, 10, 0), [&] {
        QToolButton* up = child<SpinButton>("SpinButton3")->upButton();
        QTest::mousePress(up, Qt::LeftButton);
        // Waits for the count to be reached, not for a fixed time, so a slow machine only takes
        // longer. On a timeout the macro returns from the callback, and open then reports the
        // editor as left open.
        QTRY_VERIFY_WITH_TIMEOUT(state.EditAlarm->WarningMinutes >= 3, 10000);
        QTest::mouseRelease(up, Qt::LeftButton);
        // How many repeats have come depends on timing, so the text is compared with the field and
        // not with a fixed number.
        EXPECT_EQ(text("Edit3"), WarningText(state.EditAlarm->WarningMinutes));
        form->reject();
    });
}

struct ColourCase {
    // Counted from 1, as in the widget names; the colour code is one less.
    int shape;
    Qt::MouseButton button;
    QRgb background, text;
};

TEST_F(AlarmEditor, ColourShapeColoursTheTimeAndSetsTheCode)
{
    // The mouse buttons vary because left, right and middle presses must all choose a colour.
    const ColourCase cases[] = {
        {8, Qt::LeftButton, qRgb(0, 0, 255), qRgb(255, 255, 255)},
        {5, Qt::LeftButton, qRgb(255, 255, 0), qRgb(0, 0, 0)},
        {4, Qt::RightButton, qRgb(192, 192, 192), qRgb(255, 255, 255)},
        {2, Qt::MiddleButton, qRgb(255, 0, 255), qRgb(0, 0, 0)},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.shape);
        state.Alarms->remove(0);
        open(at(2024, 3, 15, 10, 0), [&] {
            pressShape(c.shape, c.button);
            EXPECT_EQ(timeBackground(), c.background);
            EXPECT_EQ(timeTextColour(), c.text);
            std::vector<int> expected(8, 1);
            // Shape 8 is code 7: only index 7 has the wide outline, and every other shape must
            // have lost it.
            expected[static_cast<std::size_t>(c.shape - 1)] = 3;
            EXPECT_EQ(outlines(), expected);
            EXPECT_EQ(state.EditAlarm->ColourCode, c.shape - 1);
            clickOk();
        });
        // Column 13 is the colour digit, after the active flag and twelve digits of date and time.
        EXPECT_EQ(state.Alarms->line(0).mid(13, 1), QString::number(c.shape - 1));
    }
    // Each opening starts from white again.
    open(at(2024, 3, 15, 10, 0), [&] {
        // The last round chose code 1, so white here cannot be left over from it.
        EXPECT_EQ(outlines(), (std::vector<int>{3, 1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(timeBackground(), qRgb(255, 255, 255));
        EXPECT_EQ(state.EditAlarm->ColourCode, 0);
        form->reject();
    });
}

TEST_F(AlarmEditor, DescriptionIsCutToItsFirstFiftyCharacters)
{
    const QString seventy = QStringLiteral("Rendez-vous chez le dentiste avec les enfants puis courses au marche !");
    ASSERT_EQ(seventy.size(), 70);
    // Each repeat is 3 UTF-16 units but 2 characters, so 35 repeats make 105 units and 70
    // characters. A cut at 50 units would keep too little; 50 characters take 75 units.
    const QString emoji = QString::fromUtf8("é😀").repeated(35);
    ASSERT_EQ(CharacterCount(emoji), 70);
    for (const QString& description : {seventy, emoji}) {
        state.Alarms->remove(0);
        open(at(2024, 3, 15, 10, 0), [&] {
            // Typed key by key, or as an input method delivers accents and emoji.
            if (description == seventy)
                QTest::keyClicks(child<QLineEdit>("Edit2"), description);
            else
                child<QLineEdit>("Edit2")->insert(description);
            // The field still shows the whole text; the cut appears only in what is stored.
            EXPECT_EQ(text("Edit2"), description);
            // Return in the description stores the alarm as OK does.
            QTest::keyClick(child<QLineEdit>("Edit2"), Qt::Key_Return);
        });
        ASSERT_EQ(state.Alarms->count(), 1);
        EXPECT_EQ(state.Alarms->line(0), QStringLiteral("1202403151001000") + LeftCharacters(description, 50));
        EXPECT_EQ(CharacterCount(state.EditAlarm->Description), 50);
    }
}

TEST_F(AlarmEditor, EachWayOfCancellingStoresNothing)
{
    state.Alarms->add(QStringLiteral("1202403150930205Dentiste"));
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Annuler", [&] { clickAnnuler(); }},
        {"Escape", [&] { QTest::keyClick(child<QLineEdit>("Edit2"), Qt::Key_Escape); }},
        {"close box", [&] { form->close(); }},
    };
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        // Description, hour and colour are all changed first, so that a cancel which kept any of
        // them would show below.
        open(at(2024, 3, 15, 10, 0), [&] {
            QTest::keyClicks(child<QLineEdit>("Edit2"), QStringLiteral("Annulee"));
            press("SpinH", true);
            pressShape(8);
            cancel();
        });
        EXPECT_EQ(lines(), QStringList{"1202403150930205Dentiste"});
        // The fields are back to what Reset gives: sixteen zeros, then the single space of the
        // description.
        EXPECT_EQ(state.EditAlarm->ToLine(), QStringLiteral("0000000000000000 "));
    }
}

TEST(AlarmEditorTitle, NamesDayAndMonthWithCapitals)
{
    const QLocale french(QLocale::French, QLocale::France);
    // Days below ten keep two digits, and accented letters inside a month name stay as they are.
    const std::pair<QDateTime, QString> cases[] = {
        {at(2024, 3, 15, 10, 0), QStringLiteral("Vendredi 15 Mars 2024")},
        {at(2024, 8, 1, 0, 0), QStringLiteral("Jeudi 01 Août 2024")},
        {at(2025, 2, 9, 23, 59), QStringLiteral("Dimanche 09 Février 2025")},
    };
    for (const auto& [moment, title] : cases) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(AlarmEditorTitle(moment, french), title);
    }
    // Only the letters a to z are raised.
    EXPECT_EQ(AlarmEditorTitle(at(2024, 3, 15, 10, 0), QLocale(QLocale::Russian, QLocale::Russia)),
              QStringLiteral("пятница 15 марта 2024"));
}

} // namespace
} // namespace vexlo
