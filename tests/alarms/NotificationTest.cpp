// SPDX-License-Identifier: MIT

// The sound the settings choose, the notification dialog, and the alarm timer
// of the clock window wired to both.

#include "alarms/TForm5.h"
#include "app/ClockDialogs.h"
#include "app/ClockTimers.h"
#include "app/ClockWindows.h"
#include "app/TForm1.h"
#include "platform/sound/SoundDevice.h"
#include "platform/widgets/ErrorReportingApplication.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/time/Now.h"
#include "platform/widgets/SpinButton.h"
#include "AlarmTestSupport.h"
#include "RecordingSoundDevice.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// A SON value of 0 stays silent, 1 rings the bell and 2 asks for the WAV file. With 2 and an empty
// path there is nothing to play, so the bell rings once instead.
TEST(AlarmSound, SettingChoosesTheSound)
{
    struct Case {
        int son;
        QString wav;
        int beeps;
        QStringList wavs;
    };
    // Spaces and a 200-letter name check that the path reaches the device whole, neither split nor
    // shortened.
    const QString path = QStringLiteral("/son/un chemin avec des espaces/") + QString(200, 'x') + ".wav";
    for (const Case& c :
         {Case{0, "/son/reveil.wav", 0, {}}, Case{1, "/son/reveil.wav", 1, {}},
          Case{2, "/son/reveil.wav", 0, {"/son/reveil.wav"}}, Case{2, path, 0, {path}}, Case{2, "", 1, {}}}) {
        SCOPED_TRACE(c.son);
        SCOPED_TRACE(c.wav.toStdString());
        // The recording device counts a WAV as playing until finish() or fail(). With one device
        // for all the cases, the second WAV request would be dropped.
        RecordingSoundDevice device;
        PlayAlarmSound(c.son, c.wav, device);
        EXPECT_EQ(device.beeps, c.beeps);
        EXPECT_EQ(device.wavs, c.wavs);
    }
}

// PlayAlarmSound asks the device whether a WAV is playing before it starts another. The refused
// request is neither queued nor replaced by a beep.
TEST(AlarmSound, WavRequestWhilePlayingIsDroppedAndAFileThatCannotPlayRingsTheBell)
{
    RecordingSoundDevice device;
    PlayAlarmSound(2, "/son/a.wav", device);
    PlayAlarmSound(2, "/son/b.wav", device);
    EXPECT_EQ(device.wavs, QStringList{"/son/a.wav"});
    EXPECT_EQ(device.beeps, 0);

    // finish() only clears the playing flag and calls nothing back, so the beep count is still 0
    // when b.wav is accepted.
    device.finish();
    PlayAlarmSound(2, "/son/b.wav", device);
    EXPECT_EQ(device.wavs, QStringList({"/son/a.wav", "/son/b.wav"}));
    // fail() runs the callback that PlayAlarmSound handed over with b.wav. That callback rings the
    // bell, which takes the count from 0 to 1.
    device.fail();
    EXPECT_EQ(device.beeps, 1);
}

// Runs action on the notification as soon as it is the modal window, then
// closes it with OK.
class NotificationDriver {
public:
    // ShowAlarm returns only once the dialog is closed, so a test cannot act on the dialog after
    // the call. The timer set up here fires inside the dialog's own event loop instead. Create the
    // driver before calling ShowAlarm.
    explicit NotificationDriver(std::function<void(TForm5&)> action) : action_(std::move(action))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // The cast gives null when no window is modal or when the modal one is of another
            // type. The tick then does nothing and the next one, 20 ms later, looks again.
            auto* form = qobject_cast<TForm5*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible())
                return;
            // A dialog that stayed open after the click would be counted again at the next tick,
            // so a count of 1 also tells that the first OK closed it.
            ++shown;
            action_(*form);
            form->findChild<QPushButton*>("BitBtn1")->click();
        });
        poll_.start(20);
    }
    int shown = 0;

private:
    std::function<void(TForm5&)> action_;
    // Declared after action_, so it is destroyed first and no timeout can reach an action that is
    // already gone.
    QTimer poll_;
};

// Finds a child at any depth by its object name and type. If either differs, the failure names the
// control and the caller gets null.
template <typename T>
T* control(QWidget& form, const char* name)
{
    T* c = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The form is built on state and later uses sound, so both are declared before it and outlive it.
// Tests change state after the form exists and expect the next showing to follow.
class Notification : public ::testing::Test {
protected:
    ClockState state;
    RecordingSoundDevice sound;
    TForm5 form{state};

    void SetUp() override { form.setSoundDevice(sound); }

    QString snoozeText() { return control<QLineEdit>(form, "Edit1")->text(); }
    // Checks that the delay field, its label and its arrows appear and vanish together. A child of
    // a hidden window is never visible, so the answer means something only while the dialog is
    // open, inside the driver's action.
    bool repeatControlsShown()
    {
        const bool shown = control<QWidget>(form, "Edit1")->isVisible();
        EXPECT_EQ(control<QWidget>(form, "Label2")->isVisible(), shown);
        EXPECT_EQ(control<QWidget>(form, "SpinButton1")->isVisible(), shown);
        return shown;
    }
    void press(const char* arrow, int times)
    {
        // The name is compared through QByteArray because == on two char pointers compares
        // addresses. Any name other than "up" presses the down arrow.
        auto* spin = control<SpinButton>(form, "SpinButton1");
        for (int i = 0; i < times; ++i)
            (QByteArray(arrow) == "up" ? spin->upButton() : spin->downButton())->click();
    }
};

TEST_F(Notification, LayoutAndCaption)
{
    EXPECT_EQ(form.windowTitle(), QString(37, ' ') + "ALARME !");
    EXPECT_EQ(form.size(), QSize(393, 212));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    struct Place {
        const char* name;
        QRect rect;
    };
    for (const Place& p : {Place{"Panel1", {68, 12, 261, 29}}, Place{"Panel2", {8, 68, 373, 25}},
                           Place{"CheckBox1", {76, 116, 133, 17}}, Place{"Edit1", {248, 112, 53, 24}},
                           Place{"SpinButton1", {300, 112, 20, 25}}, Place{"BitBtn1", {149, 164, 87, 29}}}) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(control<QWidget>(form, p.name)->geometry(), p.rect);
    }
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), "Objet de l'alarme:");
    EXPECT_EQ(control<QLabel>(form, "Label2")->text(), "dans");
    EXPECT_EQ(control<QCheckBox>(form, "CheckBox1")->text(), "Prévenir à nouveau");
    EXPECT_EQ(control<QPushButton>(form, "BitBtn1")->text(), "OK");
}

// The expectations run in the driver's action while ShowAlarm is still waiting. The WAV request
// must therefore be made by the time the dialog is up, not after it is answered.
TEST_F(Notification, OpensWithTheAlarmAndItsSoundThenOffersTheRepeat)
{
    state.ClockSettings.SON = SoundKind::WavFile;
    state.ClockSettings.WAV = "/son/reveil.wav";
    NotificationDriver driver([&](TForm5&) {
        EXPECT_EQ(control<QLabel>(form, "Panel1")->text(), "Alarme 7 h 05 mn dans 10 minutes");
        EXPECT_EQ(control<QLabel>(form, "Panel2")->text(), "Train de 7 h 20");
        EXPECT_EQ(sound.wavs, QStringList{"/son/reveil.wav"});
        EXPECT_FALSE(control<QCheckBox>(form, "CheckBox1")->isChecked());
        EXPECT_FALSE(repeatControlsShown());
        // The opening text has one space before the 5. Once an arrow is pressed the number is
        // padded to three columns: two spaces before 6, one before 16.
        EXPECT_EQ(snoozeText(), " 5 mn");

        control<QCheckBox>(form, "CheckBox1")->click();
        EXPECT_TRUE(repeatControlsShown());
        press("up", 1);
        EXPECT_EQ(snoozeText(), "  6 mn");
        press("up", 10);
        EXPECT_EQ(snoozeText(), " 16 mn");
    });

    const SnoozeRequest answer = form.ShowAlarm("Alarme 7 h 05 mn dans 10 minutes", "Train de 7 h 20");
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(answer.repeat);
    // The delay starts at 5, and 1 then 10 presses of the up arrow make 16.
    EXPECT_EQ(answer.minutes, 16);
}

// One form is shown twice. The first showing leaves the box ticked and the delay at 0, so finding
// 5 and hidden controls in the second proves the reset.
TEST_F(Notification, RepeatDelayStopsAtItsEndsAndEveryShowingStartsAfresh)
{
    state.ClockSettings.SON = SoundKind::Bell;
    int showing = 0;
    NotificationDriver driver([&](TForm5&) {
        ++showing;
        EXPECT_EQ(sound.beeps, showing);
        EXPECT_EQ(form.SnoozeMinutes(), 5);
        EXPECT_FALSE(repeatControlsShown());
        if (showing == 1) {
            control<QCheckBox>(form, "CheckBox1")->click();
            // Seven steps down from 5 would give -2; the delay stops at 0. In the second showing,
            // 70 steps up would give 75 and stop at 60.
            press("down", 7);
            EXPECT_EQ(form.SnoozeMinutes(), 0);
            EXPECT_EQ(snoozeText(), "  0 mn");
        } else {
            control<QCheckBox>(form, "CheckBox1")->click();
            press("up", 70);
            EXPECT_EQ(form.SnoozeMinutes(), 60);
            EXPECT_EQ(snoozeText(), " 60 mn");
            // Unticking the box hides the controls again and turns the answer's repeat to false,
            // whatever delay was set before.
            control<QCheckBox>(form, "CheckBox1")->click();
            EXPECT_FALSE(repeatControlsShown());
        }
    });

    const SnoozeRequest first = form.ShowAlarm("a", "");
    EXPECT_TRUE(first.repeat);
    EXPECT_EQ(first.minutes, 0);
    const SnoozeRequest second = form.ShowAlarm("b", "");
    EXPECT_FALSE(second.repeat);
    EXPECT_EQ(driver.shown, 2);
}

// The real clock window and its dialogs, offscreen.
class AlarmTimer : public ::testing::Test {
protected:
    // Declared before the windows, which are created on its path, so the directory outlives them.
    // The clock and store references below point into windows and must follow it.
    QTemporaryDir dir;
    ClockWindows windows = CreateClockWindows(dir.path());
    TForm1& clock = *windows.form1;
    AlarmStore& store = *clock.state().Alarms;
    RecordingSoundDevice sound;

    void SetUp() override
    {
        windows.dialogs->form5().setSoundDevice(sound);
        clock.show();
    }
};

TEST_F(AlarmTimer, TickShowsTheFirstAlarmInTheTitleAndFiresDueOnesOverAMinimisedClock)
{
    // Read once, so that the stored lines and the expected title come from the same moment even if
    // the minute changes during the test.
    const QDateTime now = QDateTime::currentDateTime();
    store.add(alarmLine({now.addSecs(3 * 3600), 0, 0, "plus tard"}));
    // One minute in the past, so it is due at the first tick, though it was added after the later
    // alarm.
    store.add(alarmLine({now.addSecs(-60), 0, 2, "Dentiste"}));
    clock.findChild<QAction*>(QStringLiteral("Reduire1"))->trigger();
    ASSERT_TRUE(clock.isMinimized());
    ASSERT_FALSE(clock.timers().frameTimer()->isActive());

    // The action records these while the dialog is open; by the time the wait below ends, the
    // scheduler timer is running again.
    bool timerOffWhileShown = false;
    bool clockRestoredFirst = false;
    NotificationDriver driver([&](TForm5& form) {
        timerOffWhileShown = !clock.timers().schedulerTimer()->isActive();
        clockRestoredFirst = !clock.isMinimized() && clock.timers().frameTimer()->isActive();
        EXPECT_EQ(control<QLabel>(form, "Panel2")->text(), "Dentiste");
        EXPECT_EQ(sound.beeps, 1);
    });

    // The hour is not padded but the minute has two digits: at 14:05 the alarm three hours ahead
    // gives "Quarn 17h05".
    const QString expectedTitle = QStringLiteral("Quarn %1h%2")
                                      .arg(now.addSecs(3 * 3600).time().hour())
                                      .arg(now.addSecs(3 * 3600).time().minute(), 2, 10, QChar('0'));
    // The wait runs the event loop, so the tick, the notification and the driver's click all
    // happen inside it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clock.windowTitle() == expectedTitle; }, 10000))
        << clock.windowTitle().toStdString();
    EXPECT_EQ(ApplicationTitle(), expectedTitle);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(timerOffWhileShown);
    EXPECT_TRUE(clockRestoredFirst);
    EXPECT_TRUE(clock.timers().schedulerTimer()->isActive());
    EXPECT_EQ(clock.timers().schedulerTimer()->interval(), 2000);
    // A fired alarm is not removed: its line stays in the store, now with false as its last value.
    EXPECT_TRUE(storeLines(store).contains(alarmLine({now.addSecs(-60), 0, 2, "Dentiste", false})));
}

// Each failing tick must switch its timer back on, or there would be no next one. The same message
// coming from several ticks is presented once.
TEST_F(AlarmTimer, FailingTickIsReportedOnceAndTheTimerGoesOn)
{
    QStringList errors;
    ErrorReportingApplication::setErrorPresenter([&](const QString& text) { errors << text; });
    int reads = 0;
    bool broken = true;
    {
        // The time fails only for the alarm tick, which runs with its timer off.
        Now::Override failing([&] {
            if (!broken || clock.timers().schedulerTimer()->isActive())
                return QDateTime::currentDateTime();
            ++reads;
            throw std::runtime_error("horloge en panne");
        });
        // The time is refused only while the scheduler timer is off, so three refusals mean that
        // it restarted after the earlier ones. With a 2000 ms interval that takes about 6 seconds
        // of the 15 allowed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reads >= 3; }, 15000)) << "the alarm timer stopped";
        EXPECT_EQ(errors, QStringList{"horloge en panne"});
        EXPECT_TRUE(clock.timers().schedulerTimer()->isActive());
        broken = false;
        // Once the time can be read again, a tick completes and sets the title, which has no hour
        // because the store holds no alarm.
        EXPECT_TRUE(QTest::qWaitFor([&] { return clock.windowTitle() == "Quarn"; }, 10000));
    }
    // The presenter refers to the local errors list, so it must be removed before the test
    // returns. The checks above are EXPECTs, which do not leave the test early and skip this line.
    ErrorReportingApplication::setErrorPresenter({});
}

} // namespace
} // namespace vexlo
