// SPDX-License-Identifier: MIT

#include "app/ClockDialogs.h"
#include "app/ClockMenu.h"
#include "app/ClockTimers.h"
#include "state/ClockSettings.h"
#include "app/TForm1.h"
#include "app/TickDelay.h"
#include "app/DialogWindows.h"
#include "options/TForm4.h"
#include "platform/widgets/ErrorReportingApplication.h"
#include "platform/paint/Canvas.h"
#include "platform/paint/DiscRegions.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/time/Now.h"
#include "platform/widgets/PaintBox.h"
#include "render/FrameComposer.h"
#include "support/ClockFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <cstdio>

#include <unistd.h>

namespace vexlo {
namespace {

using vexlo::testing::pixelAt;

// Drives the clock window, its menu and its dialogs in one process with synthetic events and
// checks what they show, ask and save. The fixture gives a test its own temporary settings folder
// and turns message boxes into entries in errors and questions, so nothing waits for a user. A
// settings file or a set time has to be in place before open() builds form, dialogs and menu and
// shows the clock. From there tick() fires the frame timer by hand, and expectedFrame() composes a
// reference to compare with FrameBitmap and shown(). The ClockWindows tests at the end do without
// the fixture and use CreateClockWindows().
class MainWindow : public ::testing::Test {
protected:
    // Declared before the windows, so the folder is still there when they are destroyed.
    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<ClockDialogs> dialogs;
    ClockMenu* clockMenu = nullptr;
    // Texts from both the message box hook and the application's error presenter, in order of
    // arrival; an empty list therefore means that neither route reported anything.
    QStringList errors;
    int questions = 0;
    // The reply given to the next question. It is read when the question comes, so a test can
    // change it between two closes.
    bool answerYes = false;
    std::unique_ptr<MessageBoxHooksScope> boxes;

    // Both routes for errors are redirected before a window exists, so a complaint raised while
    // the form reads its settings is caught as well.
    void SetUp() override
    {
        boxes = std::make_unique<MessageBoxHooksScope>(MessageBoxHooks{[this](const QString& text) { errors << text; },
                                                                       [this](const QString&, const QString&) {
                                                                           ++questions;
                                                                           return answerYes;
                                                                       }});
        ErrorReportingApplication::setErrorPresenter([this](const QString& text) { errors << text; });
    }
    // The dialogs hold references to the form and to the placement object that the form owns, so
    // they go first. The presenter is cleared because its lambda captures this fixture, which is
    // about to be destroyed.
    void TearDown() override
    {
        dialogs.reset();
        form.reset();
        ErrorReportingApplication::setErrorPresenter({});
    }

    // Takes raw bytes, so a path that is not valid UTF-8 reaches the file unchanged. Opening with
    // WriteOnly empties an earlier file, so a second call in the same test replaces the first
    // content. Call it before open().
    void writeSettings(const QByteArray& content)
    {
        QFile f(dir.filePath(QStringLiteral("VEXLO.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The order matters: the dialogs need the form and its placement object, and the menu needs
    // both form and dialogs. A second call in one test needs dialogs and form reset beforehand,
    // because the assignment here would destroy the old form while the old dialogs still refer to
    // it.
    void open()
    {
        form = std::make_unique<TForm1>(dir.path());
        // Owned by the clock window.
        auto* placement = new DialogWindows(*form, form.get());
        dialogs = std::make_unique<ClockDialogs>(*form, *placement);
        clockMenu = new ClockMenu(*form, *dialogs);
        form->show();
    }

    // The frame of a moment composed from scratch on a clock of default settings.
    QImage expectedFrame(const QDateTime& at) const
    {
        // The size is fixed at 180, so the result matches only a form whose settings file leaves
        // SIZE alone. The locale is taken from the form, which therefore has to exist already.
        ClockState expected = vexlo::testing::makeClock(180, at.date());
        expected.Locale = form->state().Locale;
        PrepareFaceBitmaps(expected, false, false, at.date());
        ComposeFrame(expected, at);
        return expected.FrameBitmap;
    }

    // QImage's == also compares the pixel format, so the grab is converted to one fixed format
    // before it is held against a composed frame.
    QImage shown() const { return form->PaintBox1()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Runs the frame timer's tick now, whatever its time to go.
    void tick() const { ASSERT_TRUE(QMetaObject::invokeMethod(form->timers().frameTimer(), "timeout")); }

    // The frame timer, started at the given moment, fires in the first 20 ms
    // of the next second.
    static void expectNextTickJustAfterTheSecond(const QDateTime& at, const QTimer* timer)
    {
        // The check uses the interval and not the remaining time, because the overridden clock
        // stands still while real time passes. Started at 10:10:30.250, an interval of 754 gives
        // 10:10:31.004, which is accepted; 749 would still fall in second 30 and 770 would land on
        // .020, and both fail.
        ASSERT_TRUE(timer->isActive());
        const QDateTime next = at.addMSecs(timer->interval());
        EXPECT_EQ(next.toSecsSinceEpoch(), at.toSecsSinceEpoch() + 1) << timer->interval();
        EXPECT_LT(next.time().msec(), 20) << timer->interval();
    }

    // Positions are relative to the clock face, and the global position is worked out at the
    // moment of sending. After a move has shifted the window, the same local point therefore
    // stands for a different place on the screen.
    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        QWidget* box = form->PaintBox1();
        // In Qt the held buttons describe the state after the event, so a release reports none
        // while a press or a move reports the button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    }
};

TEST_F(MainWindow, StartsRoundNearTheLowerRightCornerWithBothTimers)
{
    open();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form->size(), QSize(184, 184));
    // The window is 4 pixels larger than the 180-pixel face and stays 32 pixels from the right and
    // bottom edges: on a 1920x1080 screen its corner is at (1704, 864).
    EXPECT_EQ(form->pos(), QPoint(screen.width() - 184 - 32, screen.height() - 184 - 32));
    EXPECT_EQ(form->mask(), EllipseRegion(0, 0, 180, 180));
    EXPECT_EQ(form->PaintBox1()->geometry(), QRect(0, 0, 180, 180));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->windowTitle(), ApplicationTitle());
    EXPECT_TRUE(form->timers().frameTimer()->isActive());
    // A start right on a second waits a whole second plus the allowed lateness, which makes this
    // the longest wait.
    EXPECT_LE(form->timers().frameTimer()->interval(), 1000 + TickLatenessMs);
    EXPECT_TRUE(form->timers().schedulerTimer()->isActive());
    EXPECT_EQ(form->timers().schedulerTimer()->interval(), 2000);
    EXPECT_EQ(form->state().SettingsChangeCount, 0);
    EXPECT_EQ(form->state().FaceBitmap.size(), QSize(180, 180));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindow, SizeComesFromTheSettingsFile)
{
    writeSettings("[QUARN]\nSIZE=240\nBITMAP=/no/such/picture.jpg\n");
    open();
    EXPECT_EQ(form->size(), QSize(244, 244));
    EXPECT_EQ(form->mask(), EllipseRegion(0, 0, 240, 240));
    EXPECT_EQ(form->mask().boundingRect(), QRect(0, 0, 240, 240));
    // The picture cannot be found: the user is told and the gradient face is used.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Impossible de trouver le fichier /no/such/picture.jpg")});
    // The path is dropped from the settings in memory only;
    // StoredPicturePathsSurviveASaveWhetherOrNotThePictureCouldBeShown checks that the file keeps
    // such a path.
    EXPECT_TRUE(form->state().ClockSettings.BITMAP.isEmpty());
    EXPECT_EQ(form->state().PictureBitmap.size(), QSize(8, 8));
}

TEST_F(MainWindow, PopupMenuHoldsTheCommandsInOrder)
{
    open();
    QStringList captions;
    for (QAction* action : clockMenu->menu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{"Alarme", "Liste alarmes", "-", "Plage horaire", "Liste plages", "-", "Options",
                                     "-", QStringLiteral("Réduire"), "Quitter"}));
    const QPoint at(90, 90);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form->PaintBox1()->mapToGlobal(at));
    QApplication::sendEvent(form->PaintBox1(), &event);
    // sendEvent() has already returned here, so the menu must open without running an event loop
    // of its own; otherwise this line would not be reached until the menu closed.
    EXPECT_TRUE(clockMenu->menu()->isVisible());
    clockMenu->menu()->close();
}

TEST_F(MainWindow, ShiftF10AndTheMenuKeyOpenTheMenuAtTheClockWithNothingHighlighted)
{
    open();
    form->activateWindow();
    // The keys below are meant for the focused clock, so the test goes no further until the window
    // system has made the window active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form.get()) << "the clock did not take the focus";
    QMenu* menu = clockMenu->menu();
    QSignalSpy alarme(menu->actions().first(), &QAction::triggered);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F10, Qt::ShiftModifier},
                                                              {Qt::Key_Menu, Qt::NoModifier}};
    // The second pass also checks that the first left nothing behind: the menu has to open again
    // with no action highlighted, although "Alarme" was chosen a moment earlier.
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key);
        QTest::keyClick(form.get(), key, modifiers);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->activeAction(), nullptr);
        EXPECT_TRUE(menu->geometry().contains(form->mapToGlobal(form->PaintBox1()->geometry().center())));
        QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_EQ(menu->activeAction(), menu->actions().first());
        // "Alarme" opens its dialog, closed here as soon as it shows.
        QString opened;
        // Has to be queued before Return is pressed. The dialog opens during that key click and
        // the timer fires while it is up; opened is read straight afterwards, and stays empty if
        // no modal dialog appeared.
        QTimer::singleShot(0, menu, [&opened] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                opened = dialog->windowTitle();
                dialog->close();
            }
        });
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(opened, QStringLiteral("Vexlo Alarme"));
    }
    // One trigger for each of the two ways of opening the menu.
    EXPECT_EQ(alarme.count(), 2);
    // F10 alone is no menu key.
    QTest::keyClick(form.get(), Qt::Key_F10);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(MainWindow, ScreenReadersHearTheProgramsNameAndTheTimeShownEachMinute)
{
    QDateTime now(QDate(2024, 3, 15), QTime(10, 10, 59));
    // The lambda reads the variable by reference, so assigning to now moves the clock for the next
    // tick. The variable is declared first and thus outlives the override.
    Now::Override clock([&] { return now; });
    open();
    tick();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Vexlo"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("10 h 10"));
    now = QDateTime(QDate(2024, 3, 15), QTime(10, 11, 0));
    tick();
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("10 h 11"));
    // The hour is written without a leading zero and the minute with one. This step also takes the
    // time backwards, so the text has to follow any change of minute, not just a later one.
    now = QDateTime(QDate(2024, 3, 15), QTime(9, 5, 0));
    tick();
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("9 h 05"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->PaintBox1())->text(QAccessible::Name),
              QStringLiteral("Horloge"));
    // A window holding a picture of the time, not two fillers.
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->PaintBox1())->role(), QAccessible::Graphic);
}

TEST_F(MainWindow, LeftDragMovesTheClockWithTheFrameTimerStopped)
{
    open();
    const QPoint start = form->pos();
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, {50, 50});
    EXPECT_TRUE(form->dragging());
    EXPECT_FALSE(form->timers().frameTimer()->isActive());
    // Only the drawing pauses during a drag; the scheduler goes on.
    EXPECT_TRUE(form->timers().schedulerTimer()->isActive());
    mouse(QEvent::MouseMove, Qt::LeftButton, {60, 45});
    EXPECT_EQ(form->pos(), start + QPoint(10, -5));
    // The position is relative to the window that has already moved by (10, -5). Measured from the
    // grab point (50, 50), (53, 50) adds (3, 0), which makes (13, -5) from the start.
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {53, 50});
    EXPECT_EQ(form->pos(), start + QPoint(13, -5));
    EXPECT_FALSE(form->dragging());
    EXPECT_TRUE(form->timers().frameTimer()->isActive());
}

TEST_F(MainWindow, OtherButtonsNeitherDragNorStopTheClock)
{
    open();
    const QPoint start = form->pos();
    mouse(QEvent::MouseButtonPress, Qt::RightButton, {50, 50});
    mouse(QEvent::MouseMove, Qt::RightButton, {70, 70});
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, {70, 70});
    EXPECT_FALSE(form->dragging());
    EXPECT_TRUE(form->timers().frameTimer()->isActive());
    EXPECT_EQ(form->pos(), start);
}

TEST_F(MainWindow, PointerOverTheClockMakesItNearlyTransparent)
{
    open();
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(form->PaintBox1(), &enter);
    // The opacity under the pointer is the slider's minimum, 50 of 255, or about 0.196. The
    // tolerance of 0.01 is about two and a half of those 255 steps and absorbs rounding.
    EXPECT_NEAR(form->windowOpacity(), 50 / 255.0, 0.01);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->PaintBox1(), &leave);
    // Leaving brings back the slider's value and not a fixed one: 255 here gives 1.0, and 100
    // below gives about 0.39.
    EXPECT_NEAR(form->windowOpacity(), 1.0, 0.01);
    dialogs->form4().trckbr1()->setValue(100);
    QApplication::sendEvent(form->PaintBox1(), &enter);
    QApplication::sendEvent(form->PaintBox1(), &leave);
    EXPECT_NEAR(form->windowOpacity(), 100 / 255.0, 0.01);
    // Neither the pointer nor the slider counts as a changed setting, so closing now would not ask
    // to save.
    EXPECT_EQ(form->state().SettingsChangeCount, 0);
}

TEST_F(MainWindow, OpacitySliderRunsFrom50To255)
{
    open();
    QSlider* slider = dialogs->form4().trckbr1();
    EXPECT_EQ(slider->minimum(), 50);
    EXPECT_EQ(slider->maximum(), 255);
    EXPECT_EQ(slider->value(), 255);
    EXPECT_EQ(slider->pageStep(), 20);
}

TEST_F(MainWindow, FirstFrameIsComposedBeforeTheWindowIsShown)
{
    const QDateTime start(QDate(2026, 12, 12), QTime(10, 10, 30, 250));
    const Now::Override now(start);
    // Made without open(), so that the form can be examined before it is shown and without any
    // dialogs or menu.
    form = std::make_unique<TForm1>(dir.path());
    ASSERT_FALSE(form->isVisible());
    EXPECT_EQ(form->state().FrameBitmap, expectedFrame(start));
    expectNextTickJustAfterTheSecond(start, form->timers().frameTimer());
    form->show();
    // The clock is held at one moment, so showing the window must give the very frame that was
    // composed before.
    EXPECT_EQ(shown(), expectedFrame(start));
}

TEST_F(MainWindow, EachTickShowsTheCurrentSecondAndWaitsForTheNextOneThroughClockJumps)
{
    QDateTime clock(QDate(2026, 12, 12), QTime(10, 10, 30, 250));
    const Now::Override now([&clock] { return clock; });
    open();
    const QDateTime steps[] = {
        QDateTime(QDate(2026, 12, 12), QTime(10, 10, 31, 4)),
        QDateTime(QDate(2026, 12, 12), QTime(10, 10, 31, 999)), // woken a hair early
        QDateTime(QDate(2026, 12, 12), QTime(10, 10, 32, 3)),
        QDateTime(QDate(2026, 12, 12), QTime(14, 0, 5, 600)),   // clock set forward, or sleep
        QDateTime(QDate(2026, 12, 11), QTime(23, 59, 59, 990)), // set back, across midnight
        QDateTime(QDate(2026, 12, 12), QTime(0, 0, 0, 4)),
        QDateTime(QDate(2026, 12, 12), QTime(0, 0, 1, 4)),
    };
    for (const QDateTime& at : steps) {
        SCOPED_TRACE(at.toString(Qt::ISODateWithMs).toStdString());
        clock = at;
        tick();
        EXPECT_EQ(form->state().FrameBitmap, expectedFrame(at));
        expectNextTickJustAfterTheSecond(at, form->timers().frameTimer());
        // Lets the pending repaint happen before the window is grabbed. Should the frame timer
        // fire meanwhile, the clock still stands at the same moment and the picture is the same.
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), expectedFrame(at));
    }
}

TEST_F(MainWindow, RestartsOfTheFrameTimerKeepItOnTheSecond)
{
    QDateTime clock(QDate(2026, 12, 12), QTime(10, 10, 30, 250));
    const Now::Override now([&clock] { return clock; });
    open();
    struct Restart {
        const char* what;
        std::function<void()> run;
        // True where the restart must also compose a frame for the current moment; for the others
        // just the wait until the next tick is checked.
        bool showsTheTimeAtOnce = false;
    } restarts[] = {
        {"repaint of the window",
         [&] {
             QPaintEvent paint(form->rect());
             QApplication::sendEvent(form.get(), &paint);
         }},
        {"end of a drag",
         [&] {
             mouse(QEvent::MouseButtonPress, Qt::LeftButton, {50, 50});
             mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {50, 50});
         }},
        {"restore",
         [&] {
             // Minimising stops the frame timer, so finding it active after showNormal() proves
             // that the restore started it. The restore may arrive later as an event, hence the
             // wait of up to 5 seconds.
             form->findChild<QAction*>(QStringLiteral("Reduire1"))->trigger();
             form->showNormal();
             QTRY_VERIFY_WITH_TIMEOUT(form->timers().frameTimer()->isActive(), 5000);
         },
         true},
    };
    int msec = 100;
    int minute = 10;
    for (const Restart& r : restarts) {
        SCOPED_TRACE(r.what);
        // The restarts happen at .311, .522 and .733 of a second, so a wait kept from the one
        // before would be noticed: some 690 ms suits .311, but from .522 it would end about 212 ms
        // past the second. Two more entries would push msec to 1155, which is no valid QTime;
        // choose a smaller step if the list grows that far.
        clock = QDateTime(QDate(2026, 12, 12), QTime(10, ++minute, 31, msec += 211));
        r.run();
        expectNextTickJustAfterTheSecond(clock, form->timers().frameTimer());
        if (r.showsTheTimeAtOnce) {
            EXPECT_EQ(form->state().FrameBitmap, expectedFrame(clock));
        }
    }
}

TEST_F(MainWindow, FaceChangedShowsTheNewFaceAtOnce)
{
    const QDateTime at(QDate(2026, 12, 12), QTime(16, 20, 40, 500));
    const Now::Override now(at);
    open();
    // With the timer stopped no tick can bring the new face, so FaceChanged() has to compose and
    // show it by itself.
    form->timers().frameTimer()->stop(); // as while the options dialog is open
    ClockState& state = form->state();
    state.ClockSettings.COULEUR[4] = 0x2080F0;
    state.ClockSettings.DATE = 2;
    PrepareFaceBitmaps(state, false, true, at.date());
    form->FaceChanged();
    QCoreApplication::processEvents();

    ClockState expected = vexlo::testing::makeClock(180, at.date());
    expected.Locale = state.Locale;
    expected.ClockSettings.COULEUR[4] = 0x2080F0;
    expected.ClockSettings.DATE = 2;
    // Takes the same flags as the call on the form's state above; the two have to stay alike for
    // the frames to be comparable.
    PrepareFaceBitmaps(expected, false, true, at.date());
    ComposeFrame(expected, at);
    EXPECT_EQ(state.FrameBitmap, expected.FrameBitmap);
    EXPECT_EQ(shown(), expected.FrameBitmap);
}

TEST_F(MainWindow, ANewDesktopSchemeRepaintsTheFaceInItsColours)
{
    const QDateTime at(QDate(2026, 12, 12), QTime(16, 20, 40, 500));
    const Now::Override now(at);
    writeSettings("[QUARN]\nCOULEUR08=-16777201\n"); // the band in the desktop's button colour
    open();
    const QPalette before = QApplication::palette();
    QPalette scheme = before;
    scheme.setColor(QPalette::Active, QPalette::Button, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(scheme);

    // The reference has to be composed while the new palette is in force, because its entry 8
    // refers to a desktop colour that is looked up and not to a fixed one.
    ClockState expected = vexlo::testing::makeClock(180, at.date());
    expected.Locale = form->state().Locale;
    // The same value as in the settings file: -16777201 is -16777216 + 15, which as 32 bits reads
    // 0xFF00000F.
    expected.ClockSettings.COULEUR[8] = static_cast<Colour>(0xFF00000Fu);
    PrepareFaceBitmaps(expected, false, false, at.date());
    ComposeFrame(expected, at);
    // Kept before the old palette returns, since that change makes the form draw its face again.
    // The palette belongs to the whole process and must be restored for the tests that follow.
    const QImage shownFrame = form->state().FrameBitmap;
    QApplication::setPalette(before);
    // Red sits in the lowest byte, so the colour 12 34 56 reads 0x563412. Checking the reference
    // first makes sure that the comparison of whole frames does not pass with two frames that both
    // missed the scheme.
    EXPECT_EQ(pixelAt(expected.FrameBitmap, 94, 14), 0x563412);
    EXPECT_EQ(pixelAt(shownFrame, 94, 14), 0x563412);
    EXPECT_EQ(shownFrame, expected.FrameBitmap);
}

TEST_F(MainWindow, QuittingWithoutChangesWritesNothing)
{
    open();
    // What decides is SettingsChangeCount and not a comparison of values, so this change is
    // dropped without a question.
    form->state().ClockSettings.SIZE = 300; // changed in memory only, not counted
    EXPECT_TRUE(form->close());
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("VEXLO.INI"))));
    EXPECT_FALSE(form->timers().frameTimer()->isActive());
    EXPECT_FALSE(form->timers().schedulerTimer()->isActive());
}

TEST_F(MainWindow, QuittingAfterChangesAsksAndSavesOnYes)
{
    open();
    // Two counted changes still lead to a single question.
    form->state().SettingsChangeCount = 2;
    form->state().ClockSettings.DATE = 3;
    answerYes = true;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(LoadClockSettings(dir.filePath(QStringLiteral("VEXLO.INI"))).DATE, 3);
}

TEST_F(MainWindow, FailedSaveShowsTheErrorAndKeepsTheClockRunning)
{
    // A folder with the settings file's name makes the save fail. It must be there before open(),
    // and the single error expected below shows that starting with it in place reports nothing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("VEXLO.INI")));
    open();
    form->state().SettingsChangeCount = 1;
    answerYes = true;
    // A failed save refuses the close, so the changes are not lost: window and timers carry on,
    // and the count stays up, which is why the later close asks a second time.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    // A folder is not a settings file the save may replace.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Le fichier de paramètres ")
                                          + dir.filePath(QStringLiteral("VEXLO.INI"))));
    EXPECT_TRUE(form->timers().frameTimer()->isActive());
    EXPECT_TRUE(form->timers().schedulerTimer()->isActive());
    // A later close asks again.
    answerYes = false;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(questions, 2);
}

// Pictures the settings name, as start-up finds them: one named in an older
// system's code page that is there, one on a drive not plugged in, one whose
// content is refused. Each keeps its place in the file through a save.
TEST_F(MainWindow, StoredPicturePathsSurviveASaveWhetherOrNotThePictureCouldBeShown)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("made.bmp")), "BMP"));
    // The file is renamed through its bytes because a lone E9 is not valid UTF-8, so a QString
    // name may not be able to express it. A \x escape takes in all hex digits that follow; here
    // the dot ends it, and in "cl\xE9USB" the U does.
    ASSERT_EQ(::rename(folder + "/made.bmp", folder + "/caf\xE9.bmp"), 0);
    QFile refused(dir.filePath(QStringLiteral("refused.bmp")));
    ASSERT_TRUE(refused.open(QIODevice::WriteOnly));
    // Begins with the BMP signature but holds no picture, so the file is found and then fails on
    // reading, which gives a different message from a missing one.
    refused.write("BM not a picture");
    refused.close();

    struct Case {
        QByteArray path;
        bool shown;
        // The start of the expected error, or null when none may appear.
        const char* message;
    };
    const Case cases[] = {
        {folder + "/caf\xE9.bmp", true, nullptr},
        {folder + "/cl\xE9USB/absente.bmp", false, "Impossible de trouver le fichier "},
        {folder + "/refused.bmp", false, "Erreur lecture fichier "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The comment line, the CRLF endings and the raw path bytes must all come back as they
        // were: the check below compares this whole block, so a save may only add text after it.
        const QByteArray before = "; mine\r\n[QUARN]\r\nFOND=1\r\nBITMAP=" + c.path + "\r\n";
        writeSettings(before);
        errors.clear();
        open();
        EXPECT_EQ(!form->state().PictureBitmapPath.isEmpty(), c.shown);
        if (c.message) {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.front().startsWith(QString::fromUtf8(c.message))) << errors.front().toStdString();
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
            // The test picture is plain green, so a green pixel on the face shows that it was
            // loaded and drawn.
            EXPECT_EQ(form->state().FaceBitmap.pixel(90, 70), qRgb(0, 255, 0));
        }
        // Raised by hand, because without a counted change the close would write nothing and the
        // file would trivially stay the same.
        form->state().SettingsChangeCount = 1;
        answerYes = true;
        EXPECT_TRUE(form->close());
        // The next pass calls open() again, so the windows are taken down here, dialogs before the
        // form they refer to.
        dialogs.reset();
        form.reset();
        QFile saved(dir.filePath(QStringLiteral("VEXLO.INI")));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray after = saved.readAll();
        EXPECT_TRUE(after.startsWith(before)) << after.toStdString();
    }
    ::unlink(folder + "/caf\xE9.bmp");
}

// The session ends: the question only where the session lets the program
// ask, and only once.
TEST_F(MainWindow, TheSessionsEndAsksToSaveCountedChangesWhenItMay)
{
    open();
    form->CommitSettings(true);
    EXPECT_EQ(questions, 0);

    form->state().SettingsChangeCount = 2;
    form->state().ClockSettings.DATE = 3;
    // The argument says whether a question is allowed. With false the changes are neither asked
    // about nor saved, and they stay counted, so the call with true further down still finds them.
    form->CommitSettings(false);
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("VEXLO.INI"))));

    answerYes = true;
    form->CommitSettings(true);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(LoadClockSettings(dir.filePath(QStringLiteral("VEXLO.INI"))).DATE, 3);
    // Closing afterwards has nothing left to ask.
    EXPECT_TRUE(form->close());
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindow, MinimisingStopsTheFrameAndRestoringStartsIt)
{
    open();
    form->findChild<QAction*>(QStringLiteral("Reduire1"))->trigger();
    EXPECT_FALSE(form->timers().frameTimer()->isActive());
    EXPECT_TRUE(form->timers().schedulerTimer()->isActive());
    form->showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(form->timers().frameTimer()->isActive(), 5000);
}

} // namespace
} // namespace vexlo

#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "alarms/TForm5.h"
#include "app/ClockWindows.h"
#include "options/TForm6.h"
#include "ranges/TForm7.h"
#include "ranges/TForm8.h"

namespace vexlo {
namespace {

// The dialogs among the program's top-level windows.
QSet<QDialog*> madeDialogs()
{
    // topLevelWidgets() lists hidden windows too, so a dialog counts as soon as it is constructed.
    // A set makes the comparison independent of the order.
    QSet<QDialog*> made;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window))
            made << dialog;
    return made;
}

TEST(ClockWindows, EachDialogIsMadeWhenFirstAskedForAndKeptAfter)
{
    // Other code in this process may have left dialogs behind, so the test compares against this
    // starting set instead of expecting none.
    const QSet<QDialog*> before = madeDialogs();
    QTemporaryDir dir;
    const ClockWindows w = CreateClockWindows(dir.path());
    EXPECT_EQ(madeDialogs(), before);
    ClockDialogs& d = *w.dialogs;
    // Wrapped in functions so that building the list makes no dialog; each is first asked for
    // inside the loop.
    const std::function<QDialog*()> asks[] = {
        [&d] { return &d.form2(); }, [&d] { return &d.form3(); }, [&d] { return &d.form4(); },
        [&d] { return &d.form5(); }, [&d] { return &d.form6(); }, [&d] { return &d.form7(); },
        [&d] { return &d.form8(); },
    };
    QSet<QDialog*> made = before;
    for (const auto& ask : asks) {
        QDialog* first = ask();
        made << first;
        EXPECT_EQ(ask(), first);
        // Comparing the whole set shows that asking for one dialog created exactly that one: it
        // would fail if, say, form2() also made another, or if the second ask made a new one.
        EXPECT_EQ(madeDialogs(), made);
    }
}

TEST(ClockWindows, EightWindowsWithTheirCaptionsShareOneState)
{
    QTemporaryDir dir;
    const ClockWindows w = CreateClockWindows(dir.path());
    ClockDialogs& d = *w.dialogs;
    // Asking for all seven dialogs creates them; with the clock window that makes the eight of the
    // test's name.
    const QList<QWidget*> dialogs = {&d.form2(), &d.form3(), &d.form4(), &d.form5(),
                                     &d.form6(), &d.form7(), &d.form8()};
    QStringList captions;
    for (QWidget* dialog : dialogs) {
        captions << dialog->windowTitle();
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_EQ(captions, (QStringList{"Vexlo Alarme", "Vexlo", "Vexlo Options de l'horloge",
                                     QString(37, QLatin1Char(' ')) + "ALARME !", "Vexlo - Charger une image",
                                     "Vexlo Plage horaire", "Vexlo Liste des plages horaires"}));
    EXPECT_EQ(d.form2().size(), QSize(361, 269));
    EXPECT_EQ(d.form4().size(), QSize(439, 335));
    EXPECT_EQ(w.form1->state().SettingsChangeCount, 0);

    // The options dialog's slider is the one the clock reads.
    d.form4().trckbr1()->setValue(120);
    // A leave event alone is enough to make the clock read the slider: 120 of 255 is about 0.47.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.form1->PaintBox1(), &leave);
    EXPECT_NEAR(w.form1->windowOpacity(), 120 / 255.0, 0.01);
}

} // namespace
} // namespace vexlo
