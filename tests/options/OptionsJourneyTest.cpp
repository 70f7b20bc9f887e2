// SPDX-License-Identifier: MIT

// The options and the framing dialog as a person uses them: the real program
// in a real X server, driven with the mouse and the keyboard.

#include "support/FormGeometry.h"
#include "support/RealClock.h"

#include <QRegularExpression>

#include <cmath>

namespace vexlo {
namespace {

using namespace vexlo::testing;

const QString OptionsTitle = QStringLiteral("Vexlo Options de l'horloge");

class OptionsJourney : public RealClock {
protected:
    // Places of controls in their dialogs' client areas, as the forms place them.
    const FormGeometry OptionsForm{"options/TForm4.ui"};
    const FormGeometry FramingForm{"options/TForm6.ui"};
    const QPoint SizeBox = OptionsForm.leftThird("SpinEdit1");
    const QPoint PictureButton = OptionsForm.centre("Button1");
    const QPoint Fermer = OptionsForm.centre("BitBtn1");
    const QPoint Tester = OptionsForm.centre("Bttester");
    // The first line of the file list.
    const QPoint FirstFile = FramingForm.rect("FileListBox1").topLeft() + QPoint(40, 8);
    const QPoint FramingOk = FramingForm.centre("BitBtn1");
    const QPoint CircleSizeUp = FramingForm.upperHalf("SpinButton1");
    // The preview of an 800 x 600 picture lies at (8, 26) in its panel.
    const QPoint PreviewOrigin = FramingForm.rect("Panel1").topLeft() + QPoint(8, 26);

    void SetUp() override { ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080)); }

    // The size box's text replaced by the given digits, as typed.
    void typeSize(const QString& options, const QString& digits)
    {
        clickIn(options, SizeBox);
        key(QStringLiteral("ctrl+a"));
        type(digits);
    }

    QString openOptions()
    {
        chooseMenuItem(ClockMenu::Options);
        const QString options = waitForDialog(OptionsTitle);
        EXPECT_FALSE(options.isEmpty()) << "the options did not open";
        return options;
    }

    void waitForClockGeometry(const QRect& expected)
    {
        EXPECT_TRUE(waitUntil([&] { return geometry() == expected; }, 20000)) << "the clock is at " << geometry();
    }

    // Quits from the menu and answers the save question with "&Oui".
    void quitSaving()
    {
        chooseMenuItem(ClockMenu::Quitter);
        const QString question = waitForDialog(QStringLiteral("Confirmation"));
        ASSERT_FALSE(question.isEmpty()) << "no save question";
        xdotool({"key", "--window", question, "alt+o"});
        ASSERT_TRUE(clock.waitForFinished(20000));
        EXPECT_EQ(clock.exitCode(), 0);
    }

    QString setting(const char* key) const
    {
        const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QLatin1String(key)),
                                      QRegularExpression::MultilineOption);
        return line.match(QString::fromUtf8(readSettings()).remove(QLatin1Char('\r'))).captured(1);
    }

    // Pixels of the clock's disc close to a colour.
    int discPixelsNear(QRgb colour) const
    {
        const QRect g = windowGeometry(window);
        const int size = g.width() - 4;
        const QImage shot = grabScreen(QRect(g.topLeft(), QSize(size, size)));
        int count = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = shot.pixel(x, y);
                if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour))
                        + std::abs(qBlue(p) - qBlue(colour))
                    < 40)
                    ++count;
            }
        return count;
    }
};

TEST_F(OptionsJourney, SizeTypedOutsideTheOfferedSizesIsHeldToTheNearestOne)
{
    startClock();
    ASSERT_EQ(geometry(), QRect(1704, 864, 184, 184));

    const QString options = openOptions();
    ASSERT_FALSE(options.isEmpty());
    // Too small, the box left with Tab, then "Tester": the smallest size.
    typeSize(options, QStringLiteral("25"));
    key(QStringLiteral("Tab"));
    clickIn(options, Tester);
    waitForClockGeometry(QRect(1704, 864, 128, 128));

    // Too large, then Enter: the largest size, and the dialog closes; the
    // grown clock moves up and left just enough to stay whole on the screen.
    typeSize(options, QStringLiteral("400"));
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilClosed(options));
    waitForClockGeometry(QRect(1920 - 368, 1080 - 368, 368, 368));
}

TEST_F(OptionsJourney, ANewSizeAtTheDefaultPlaceStaysWholeIsSavedAndComesBackAtTheNextStart)
{
    startClock();
    ASSERT_EQ(geometry(), QRect(1704, 864, 184, 184));

    const QString options = openOptions();
    ASSERT_FALSE(options.isEmpty());
    typeSize(options, QStringLiteral("240"));
    // Enter confirms the size and presses "Fermer", the default button.
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilClosed(options));
    // Grown at the default place it would cross the screen's right and bottom
    // edges: it moves left and up just enough to stay whole.
    waitForClockGeometry(QRect(1920 - 248, 1080 - 248, 248, 248));

    quitSaving();
    EXPECT_EQ(setting("SIZE"), QStringLiteral("240"));

    startClock();
    EXPECT_EQ(geometry(), QRect(1920 - 244 - 32, 1080 - 244 - 32, 244, 244));
}

TEST_F(OptionsJourney, APictureChosenAndFramedBecomesTheFaceAndIsSavedWithItsCircle)
{
    // A home of its own, whose pictures folder the browser opens in.
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString pictures = home + QStringLiteral("/Pictures");
    ASSERT_TRUE(QDir().mkpath(pictures));
    extraEnvironment.insert(QStringLiteral("HOME"), home);
    extraEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    const QRgb green = qRgb(20, 200, 40);
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(green);
    const QString path = pictures + QStringLiteral("/photo.jpg");
    ASSERT_TRUE(photo.save(path, "JPG", 95));

    startClock();
    EXPECT_LT(discPixelsNear(green), 100);
    const QString options = openOptions();
    ASSERT_FALSE(options.isEmpty());
    clickIn(options, PictureButton);
    const QString framing = waitForDialog(QStringLiteral("Vexlo - Charger une image"));
    ASSERT_FALSE(framing.isEmpty()) << "the framing dialog did not open";

    clickIn(framing, FirstFile);
    ASSERT_TRUE(waitUntil([&] { return windowTitle(framing) == QStringLiteral("Quarn - ") + path; }, 20000))
        << windowTitle(framing).toStdString();
    // The circle starts at (51, 51) on the preview; drag it by (30, 10), then
    // make it one step larger.
    dragIn(framing, PreviewOrigin + QPoint(51, 51), QPoint(30, 10));
    clickIn(framing, CircleSizeUp);
    clickIn(framing, FramingOk);
    EXPECT_TRUE(waitUntilClosed(framing));
    clickIn(options, Fermer);
    EXPECT_TRUE(waitUntilClosed(options));
    EXPECT_TRUE(waitUntil([&] { return discPixelsNear(green) > 10000; }, 20000)) << discPixelsNear(green);

    quitSaving();
    EXPECT_EQ(setting("FOND"), QStringLiteral("1"));
    EXPECT_EQ(setting("BITMAP"), path);
    EXPECT_EQ(setting("RAYON"), QString::number(600 * 85 / 200 - 2));
    EXPECT_EQ(setting("POSX"), QString::number(800 * 81 / 173));
    EXPECT_EQ(setting("POSY"), QString::number(600 * 61 / 129));

    startClock();
    EXPECT_TRUE(waitUntil([&] { return discPixelsNear(green) > 10000; }, 20000)) << discPixelsNear(green);
}

} // namespace
} // namespace vexlo
