// SPDX-License-Identifier: MIT

#include "app/ClockPlacement.h"
#include "app/ClockTimers.h"
#include "app/ClockDialogs.h"
#include "app/ClockWindows.h"
#include "options/ApplyOptions.h"
#include "options/TForm4.h"
#include "platform/paint/Canvas.h"
#include "platform/paint/DiscRegions.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/PaintBox.h"
#include "support/ClockFixture.h"
#include "support/SettingsFolder.h"

#include <QAction>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vexlo {
namespace {

// Checks what the options do to a running clock, from the plain functions that read a size and
// place the window up to the real windows driven by clicks and keys. A fixture test calls start(),
// then useOptions(), whose steps run from a timer while the menu action that opened the dialog has
// not yet returned. Results are read from the ClockState the windows hold, and from the window's
// geometry and mask. Where the look of the face matters, a second state is built by hand, painted,
// and its bitmap compared.
TEST(ClockSizeFromText, TakesTheWholeNumberWithinTheOfferedSizesAndTheSmallestOtherwise)
{
    struct Case {
        const char* text;
        int size;
    };
    // A number outside the range goes to the nearer end, 400 to 360 and 100 to 120, while text
    // that is no whole number gives 120. The last value does not fit a 32-bit int, so it counts as
    // unreadable and gives 120, not 360.
    for (const Case c : {Case{"240", 240}, Case{" 180 ", 180}, Case{"+200", 200}, Case{"400", 360}, Case{"100", 120},
                         Case{"-250", 120}, Case{"", 120}, Case{"2a0", 120}, Case{"99999999999", 120}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClockSizeFromText(QString::fromLatin1(c.text)), c.size);
    }
}

// What counts is whether the window was whole before the change. From x 1704, 1704 + 184 = 1888
// lies inside 1920, so at side 368 it moves left to 1552. At x 1736 the right edge is exactly
// 1920, which still counts as whole. At x 1827 with side 188 it reaches 2015, so it was parked and
// is not moved.
TEST(PlaceAfterSizeChange, AClockWholeOnTheAreaStaysWholeAndOneParkedPartlyOffStaysPut)
{
    const QRect fullHd(0, 0, 1920, 1080);
    struct Case {
        QRect before;
        int side;
        QPoint expected;
    } cases[] = {
        {{300, 200, 184, 184}, 248, {300, 200}},                // room enough: the corner stays
        {{1704, 864, 184, 184}, 188, {1704, 864}},              // the default place, a little larger
        {{1704, 864, 184, 184}, 368, {1920 - 368, 1080 - 368}}, // grown past both edges: up and left
        {{1736, 100, 184, 184}, 188, {1920 - 188, 100}},        // touching the right edge, 4 pixels larger
        {{1827, 914, 188, 188}, 188, {1827, 914}},              // parked partly off, same size
        {{1827, 914, 184, 184}, 248, {1827, 914}},              // parked partly off, larger
        {{-60, 500, 184, 184}, 128, {-60, 500}},                // parked off the left edge, smaller
        {{900, -40, 184, 184}, 368, {900, -40}},                // parked above the top edge, larger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.x() << "," << c.before.y() << " side " << c.side);
        EXPECT_EQ(PlaceAfterSizeChange(c.before, c.side, fullHd), c.expected);
    }
}

// The real windows over a settings folder of their own, with the options
// opened from the clock's menu.
class ApplyOptions : public testing::SettingsFolder {
protected:
    ClockWindows windows;
    // Held by pointer because the hooks are set in SetUp(); they stay in place until the fixture
    // goes.
    std::unique_ptr<MessageBoxHooksScope> boxes;
    // Filled by the message hook, so an empty list means no message was raised.
    QStringList messages;

    void SetUp() override
    {
        boxes = std::make_unique<MessageBoxHooksScope>(
            MessageBoxHooks{[this](const QString& text) { messages << text; }, {}});
    }

    // With no settings given no file is written, and the clock starts on its defaults. Otherwise
    // the file must be there before the windows are created, as they read it then.
    void start(const QByteArray& settings = {})
    {
        if (!settings.isEmpty())
            write(settings);
        windows = CreateClockWindows(dir.path());
        windows.form1->show();
    }

    // These three look through windows at each call, so they follow a restart but may be used only
    // between start() and the clearing of windows.
    TForm1& clock() const { return *windows.form1; }
    TForm4& options() const { return windows.dialogs->form4(); }
    ClockState& state() const { return windows.form1->state(); }

    // Finds a control by its object name and type. A missing one is reported with EXPECT, as
    // ASSERT cannot be used in a method that returns a value.
    template <class W = QWidget>
    W* control(const char* name) const
    {
        W* w = options().findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void click(const char* name) const
    {
        QWidget* w = control(name);
        // Near the left edge, because a radio button answers only over its mark and label, and the
        // middle of a wide one may lie past its text.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
    }

    // Chooses "Options" and, while the dialog is open, does what is asked,
    // then closes it with "Fermer".
    void useOptions(const std::function<void()>& whileOpen)
    {
        // Shows that the steps really ran; without it a dialog that never opened would skip every
        // check inside them.
        bool ran = false;
        // Queued before the dialog opens, because trigger() returns only when the dialog has
        // closed. The dialog's own event loop runs the steps, so the locals captured by reference
        // are still alive.
        QTimer::singleShot(0, &options(), [&] {
            EXPECT_TRUE(options().isVisible());
            // Both clock timers must stand still while the dialog is open and run again once it
            // has closed.
            EXPECT_FALSE(clock().timers().frameTimer()->isActive());
            EXPECT_FALSE(clock().timers().schedulerTimer()->isActive());
            whileOpen();
            ran = true;
            click("BitBtn1");
        });
        clock().findChild<QAction*>(QStringLiteral("Options1"))->trigger();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(options().isVisible());
        EXPECT_TRUE(clock().timers().frameTimer()->isActive());
        EXPECT_TRUE(clock().timers().schedulerTimer()->isActive());
    }

    void typeSize(const QString& text) const
    {
        auto* box = control<QWidget>("SpinEdit1");
        // Called by name, as the box is held as a plain QWidget. Without the selection the typed
        // digits would join the old number instead of replacing it.
        QMetaObject::invokeMethod(box, "selectAll");
        QTest::keyClicks(box, text);
    }

    // The window is 8 pixels larger than the dial each way, so size 240 gives a window of 248,
    // while mask, paint box and bitmaps measure 240. The dial's measures are compared with freshly
    // computed ones, which shows up any left over from the former size.
    void expectClockOfSize(int size, QPoint topLeft) const
    {
        EXPECT_EQ(clock().geometry(), QRect(topLeft, QSize(size + 8, size + 8)));
        EXPECT_EQ(clock().mask(), EllipseRegion(0, 0, size, size));
        EXPECT_EQ(clock().PaintBox1()->geometry(), QRect(0, 0, size, size));
        EXPECT_EQ(state().ClockSettings.SIZE, size);
        EXPECT_EQ(state().FaceBitmap.size(), QSize(size, size));
        EXPECT_EQ(state().FrameBitmap.size(), QSize(size, size));
        EXPECT_EQ(state().DialGeometry.CentreX, ComputeDialGeometry(size).CentreX);
        EXPECT_EQ(state().DialGeometry.DialRadius, ComputeDialGeometry(size).DialRadius);
    }
};

TEST_F(ApplyOptions, ANewSizeKeepsTheClocksTopLeftCornerWhereverItWasDragged)
{
    start();
    clock().move(300, 200);
    // "Tester" is not pressed here, so it is the closing of the dialog that applies the size.
    useOptions([&] { typeSize(QStringLiteral("240")); });
    expectClockOfSize(240, {300, 200});

    // "Tester" applies while the dialog stays open; the smaller clock shrinks
    // towards its top-left corner.
    useOptions([&] {
        typeSize(QStringLiteral("130"));
        click("Bttester");
        // Checked before the dialog closes; afterwards the close itself could have applied the
        // size.
        expectClockOfSize(130, {300, 200});
        EXPECT_TRUE(options().isVisible());
    });
    expectClockOfSize(130, {300, 200});
    EXPECT_GT(state().SettingsChangeCount, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ApplyOptions, AStoredSizeOutsideTheOfferedOnesShowsAndAppliesClamped)
{
    struct Case {
        const char* stored;
        int shown;
    };
    for (const Case c : {Case{"400", 360}, Case{"100", 120}}) {
        SCOPED_TRACE(c.stored);
        start("[QUARN]\nSIZE=" + QByteArray(c.stored) + "\n");
        const QPoint topLeft = clock().pos();
        QString shown;
        // The text is copied out while the dialog is open and nothing is changed, so the close
        // alone turns a stored 400 into 360.
        useOptions([&] { shown = options().choice().sizeText; });
        EXPECT_EQ(shown, QString::number(c.shown));
        expectClockOfSize(c.shown, topLeft);
        // Drops this clock before the next case starts its own.
        windows = {};
    }
}

TEST_F(ApplyOptions, TheGradientFaceForgetsThePictureAndThePictureFaceTakesBackThePictureHeld)
{
    start("[QUARN]\nDATE=0\n");
    // Puts a picture straight into the state, with the path it is held under, so no file needs to
    // exist.
    state().PictureBitmap = testing::stripedPicture();
    state().ClockSettings.BITMAP = QStringLiteral("/pictures/stripes.bmp");
    state().PictureBitmapPath = state().ClockSettings.BITMAP;

    useOptions([&] { click("RadioGroup1Item0"); });
    // Only the name in the settings is cleared. The picture and PictureBitmapPath stay, and the
    // next step takes the name back from there.
    EXPECT_TRUE(state().ClockSettings.BITMAP.isEmpty());
    EXPECT_TRUE(state().FacePaletteAttached);
    EXPECT_EQ(state().ClockSettings.FOND, FaceKind::Gradient);

    // Without the picture button the face shows the picture still held, and
    // the settings name it again, so saving keeps the face the user sees.
    useOptions([&] { click("RadioGroup1Item1"); });
    EXPECT_EQ(state().ClockSettings.FOND, FaceKind::Picture);
    EXPECT_FALSE(state().FacePaletteAttached);
    EXPECT_EQ(state().ClockSettings.BITMAP, QStringLiteral("/pictures/stripes.bmp"));
    // A fresh clock given the same locale, date setting and picture, so the two faces can differ
    // only through the options' own work.
    ClockState expected = testing::makeClock(180);
    expected.Locale = state().Locale;
    expected.ClockSettings.DATE = 0;
    expected.PictureBitmap = state().PictureBitmap;
    expected.ClockSettings.BITMAP = state().ClockSettings.BITMAP;
    PrepareFaceBitmaps(expected, true, false, QDate::currentDate());
    EXPECT_EQ(state().FaceBitmap, expected.FaceBitmap);
}

TEST_F(ApplyOptions, APictureKeptFromStartUpIsNamedAgainAfterAGradientInterlude)
{
    const QString picture = dir.filePath(QStringLiteral("face.bmp"));
    // Here the picture comes from a real file, which must exist before the start that loads it.
    ASSERT_TRUE(testing::stripedPicture(40, 30).save(picture, "BMP"));
    start("[QUARN]\nFOND=1\nBITMAP=" + picture.toUtf8() + "\n");
    // Without the path held from the start there would be nothing to take back, and the last check
    // would fail for another reason.
    ASSERT_EQ(state().PictureBitmapPath, picture);

    // Two separate openings, so the held path has to outlast a closed dialog.
    useOptions([&] { click("RadioGroup1Item0"); });
    useOptions([&] { click("RadioGroup1Item1"); });
    EXPECT_EQ(state().ClockSettings.BITMAP, picture);
}

TEST_F(ApplyOptions, TheDateAndTheColoursReachTheFaceAndTheSoundIsTakenOverAtTheClose)
{
    start("[QUARN]\nSON=2\nWAV=/sounds/gong.wav\n");
    // Answers blue at once, so clicking the colour panel opens no colour dialog.
    options().setColourChooser([](const QColor&) { return QColor(0, 0, 255); });
    useOptions([&] {
        click("RadioGroup3Item2");
        click("Panel03");
        click("RadioGroup2Item0");
        click("Bttester");
        // "Tester" has applied the date but not the sound: SON is still the stored one although
        // another is already chosen.
        EXPECT_EQ(state().ClockSettings.SON, SoundKind::WavFile);
        EXPECT_EQ(state().ClockSettings.DATE, 2);
    });
    EXPECT_EQ(state().ClockSettings.SON, SoundKind::None);
    // Choosing no sound also drops the stored sound file's name.
    EXPECT_TRUE(state().ClockSettings.WAV.isEmpty());
    EXPECT_EQ(state().ClockSettings.COULEUR[3], rgbColour(0, 0, 255));

    ClockState expected = testing::makeClock(180);
    expected.Locale = state().Locale;
    expected.ClockSettings = state().ClockSettings;
    // The palette must be rebuilt from the copied colours before painting, or the expected face
    // would use the one makeClock() left.
    BuildClockPalette(expected.ClockSettings.COULEUR, expected.ClockPalette);
    PrepareFaceBitmaps(expected, false, false, QDate::currentDate());
    EXPECT_EQ(state().FaceBitmap, expected.FaceBitmap);
}

} // namespace
} // namespace vexlo
