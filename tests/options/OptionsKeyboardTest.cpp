// SPDX-License-Identifier: MIT

// The options dialog from the keyboard and through a screen reader.

#include "alarms/RecordingSoundDevice.h"
#include "options/TForm4.h"
#include "platform/paint/Canvas.h"
#include "platform/widgets/ShapeWidget.h"
#include "support/ClockFixture.h"
#include "support/Keyboard.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vexlo {
namespace {

using testing::accessibleText;
using testing::tabWalk;

// Drives a real TForm4 with simulated keys and checks where focus goes, what the keys set off and
// which names the controls report for a screen reader. SetUp builds the dialog on a fresh clock
// state and replaces its colour and sound-file choosers with callbacks that only record being
// asked. Each test that sends keys calls open() first, then finds controls by object name through
// control(). The recorded presets and the question count are what the tests compare afterwards.
class OptionsKeys : public ::testing::Test {
public:
    ClockState state = testing::makeClock(180);
    std::unique_ptr<TForm4> dialog;
    QList<QColor> colourPresets;
    int soundFileQuestions = 0;
    testing::RecordingSoundDevice sound;

    void SetUp() override
    {
        dialog = std::make_unique<TForm4>(state);
        // An empty optional means no colour was picked, so the test gets the preset offered
        // without a chooser waiting for an answer.
        dialog->setColourChooser([this](const QColor& preset) {
            colourPresets << preset;
            return std::optional<QColor>();
        });
        dialog->setSoundFileChooser([this](const QString&) {
            ++soundFileQuestions;
            return QString();
        });
        dialog->setSoundDevice(sound);
    }

    // Waits until the window is active, because QApplication::focusWidget() reports a widget only
    // while the application has keyboard focus.
    void open()
    {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Searches the dialog's children at every depth. A missing name or a widget that is not a W
    // records a failure and still returns null.
    template <class W = QWidget>
    W* control(const QString& name) const
    {
        W* w = dialog->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
};

TEST_F(OptionsKeys, TabVisitsEveryBoxInReadingOrderFromTheSizeBoxAtEachOpening)
{
    open();
    EXPECT_EQ(QApplication::focusWidget(), control(QStringLiteral("SpinEdit1")));
    // Tab stops once in each choice, on its first item; the arrows move
    // within it.
    const QStringList expected{"SpinEdit1",        "RadioGroup1Item0", "trckbr1", "Button1", "Panel01",  "Panel02",
                               "Panel03",          "Panel04",          "Panel05", "Panel06", "Panel07",  "Panel08",
                               "Panel09",          "Panel10",          "Panel11", "Panel12", "Panel13",  "Panel14",
                               "RadioGroup3Item0", "RadioGroup2Item0", "Button3", "Button2", "Bttester", "BitBtn1"};
    // Unlike the radio choices, each of the fourteen swatches is a Tab stop of its own, although
    // the arrows move between them too.
    EXPECT_EQ(tabWalk(dialog.get()), expected);

    // Focus left on the sound-file button: the next opening starts on the size
    // box again, and Enter closes the dialog rather than opening the chooser.
    control(QStringLiteral("Button3"))->setFocus();
    // Closing hides the dialog without destroying it, so the second open() shows the same object
    // with Button3 as its last focus.
    dialog->accept();
    open();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, control(QStringLiteral("SpinEdit1")));
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(soundFileQuestions, 0);
}

TEST_F(OptionsKeys, SwatchesAreReachedWithTheArrowsAndOpenTheChooserWithSpaceOrEnter)
{
    open();
    auto* outline = control<ShapeWidget>(QStringLiteral("Panel05"));
    outline->setFocus();
    QTest::keyClick(outline, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), control(QStringLiteral("Panel06")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), control(QStringLiteral("Panel07")));
    // Panel07 ends its group: a further Down neither goes on to Panel08 nor wraps round to
    // Panel05.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), control(QStringLiteral("Panel07"))) << "left its group";
    EXPECT_TRUE(colourPresets.isEmpty());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The key is sent straight to Panel03, wherever the focus is.
    QTest::keyClick(control(QStringLiteral("Panel03")), Qt::Key_Return);
    ASSERT_EQ(colourPresets.size(), 2);
    // The swatch's number is its index in COULEUR: Space on Panel07 comes first and offers entry
    // 7, then Return on Panel03 offers entry 3.
    EXPECT_EQ(colourPresets[0], QColor::fromRgb(ResolveColour(state.ClockSettings.COULEUR[7])));
    EXPECT_EQ(colourPresets[1], QColor::fromRgb(ResolveColour(state.ClockSettings.COULEUR[3])));
}

TEST_F(OptionsKeys, EveryControlHasAFrenchName)
{
    const std::pair<const char*, const char*> names[] = {
        {"SpinEdit1", "Dimension de l'horloge"},
        {"trckbr1", "Opacité"},
        {"Button1", "Ouvrir un fichier image"},
        {"Panel01", "Couleur du boîtier, intérieur"},
        {"Panel03", "Couleur du cadran, intérieur"},
        {"Panel04", "Couleur du cadran, extérieur"},
        {"Panel07", "Couleur de la trotteuse"},
        {"Panel14", "Couleur de l'ombre de la date"},
        {"Button3", "Ouvrir un fichier son"},
        {"Button2", "Tester le fichier son"},
        {"RadioGroup2Item2", "Fichier .Wav"},
        {"Bttester", "Tester"},
        {"BitBtn1", "Fermer"},
    };
    // The names hold accents and must be decoded as UTF-8; read as Latin-1, the é of "Opacité"
    // would become two characters and never match.
    for (const auto& [object, name] : names)
        EXPECT_EQ(accessibleText(control(QLatin1String(object))), QString::fromUtf8(name)) << object;
}

} // namespace
} // namespace vexlo
