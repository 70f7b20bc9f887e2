// SPDX-License-Identifier: MIT

#include "alarms/RecordingSoundDevice.h"
#include "options/SoundFileDialog.h"
#include "options/TForm4.h"
#include "platform/files/PathBytes.h"
#include "platform/widgets/ShapeWidget.h"
#include "support/ClockFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlo {
namespace {

// The options dialog over a clock of its own, with every chooser and the
// sound replaced by stand-ins that answer as told and remember the calls.
class OptionsDialog : public ::testing::Test {
public:
    // The dialog writes its changes straight into this state, which is where the tests read them
    // back. It is declared above dialog so that it outlives it.
    ClockState state = testing::makeClock(180);
    std::unique_ptr<TForm4> dialog;

    // No value stands for a cancelled chooser.
    std::optional<QColor> colourAnswer;
    // The colours the dialog proposed to the chooser, one entry for each time it was opened.
    QList<QColor> colourPresets;
    // An empty answer stands for a cancelled file chooser.
    QString soundFileAnswer;
    int soundFileQuestions = 0;
    bool framingAnswer = false;
    int framings = 0;
    testing::RecordingSoundDevice sound;

    void create()
    {
        dialog = std::make_unique<TForm4>(state);
        dialog->setColourChooser([this](const QColor& preset) {
            colourPresets << preset;
            return colourAnswer;
        });
        dialog->setSoundFileChooser([this](const QString&) {
            ++soundFileQuestions;
            return soundFileAnswer;
        });
        dialog->setPictureFramer([this] {
            ++framings;
            return framingAnswer;
        });
        dialog->setSoundDevice(sound);
        dialog->show();
    }

    // Finds a control by object name and type; a name that is missing or belongs to another class
    // is reported as a failure with that name.
    template <class W = QWidget>
    W* control(const QString& name) const
    {
        W* w = dialog->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    void click(const QString& name) const
    {
        QWidget* w = control(name);
        // Radio buttons answer on their indicator, swatches anywhere.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
    }

    bool checked(const QString& radio) const { return control<QRadioButton>(radio)->isChecked(); }
    QSpinBox* sizeBox() const { return control<QSpinBox>(QStringLiteral("SpinEdit1")); }
};

// The count goes up by the event, not by the difference in settings: a cancelled colour or framing
// still counts one. The open-sound button counts one for itself and one more when the selected
// sound changes. Choosing a file while the beep is selected gives 2, cancelling then gives 1, and
// cancelling while a WAV file is selected gives 2, since the choice falls back to the beep.
TEST_F(OptionsDialog, CountsExactlyTheChangesThatShouldBeOfferedForSaving)
{
    struct Case {
        const char* action;
        std::function<void(OptionsDialog&)> prepare;
        std::function<void(OptionsDialog&)> act;
        int counted;
    };
    const auto none = [](OptionsDialog&) {};
    const Case cases[] = {
        {"first opening at SIZE 180 moves the box from 160", none, [](OptionsDialog& t) { t.dialog->setSizeBox(180); },
         1},
        {"opening with the size the box already shows", none, [](OptionsDialog& t) { t.dialog->setSizeBox(160); }, 0},
        {"typing 240 over the size", none,
         [](OptionsDialog& t) {
             // Selecting the text makes the first digit replace it. The box then goes through 2,
             // 24 and 240, and each of these changes is counted.
             t.sizeBox()->selectAll();
             QTest::keyClicks(t.sizeBox(), QStringLiteral("240"));
         },
         3},
        {"the size box's up arrow", none, [](OptionsDialog& t) { QTest::keyClick(t.sizeBox(), Qt::Key_Up); }, 1},
        {"a swatch with a colour chosen", [](OptionsDialog& t) { t.colourAnswer = QColor(1, 2, 3); },
         [](OptionsDialog& t) { t.click(QStringLiteral("Panel03")); }, 1},
        {"a swatch with the chooser cancelled", none, [](OptionsDialog& t) { t.click(QStringLiteral("Panel08")); }, 1},
        {"the picture button, framed with OK", [](OptionsDialog& t) { t.framingAnswer = true; },
         [](OptionsDialog& t) { t.click(QStringLiteral("Button1")); }, 1},
        {"the picture button, framing cancelled", none, [](OptionsDialog& t) { t.click(QStringLiteral("Button1")); },
         1},
        {"a new sound choice", none, [](OptionsDialog& t) { t.click(QStringLiteral("RadioGroup2Item0")); }, 1},
        {"the sound choice already selected", none,
         [](OptionsDialog& t) { t.click(QStringLiteral("RadioGroup2Item1")); }, 0},
        {"the open-sound button with a file chosen",
         [](OptionsDialog& t) { t.soundFileAnswer = QStringLiteral("/sounds/gong.wav"); },
         [](OptionsDialog& t) { t.click(QStringLiteral("Button3")); }, 2},
        {"the open-sound button cancelled while the beep is chosen", none,
         [](OptionsDialog& t) { t.click(QStringLiteral("Button3")); }, 1},
        {"the open-sound button cancelled while a WAV file is chosen",
         [](OptionsDialog& t) {
             // Set in prepare, which runs before create, so that the dialog opens with the WAV
             // choice already selected.
             t.state.ClockSettings.SON = SoundKind::WavFile;
             t.state.ClockSettings.WAV = QStringLiteral("/sounds/gong.wav");
         },
         [](OptionsDialog& t) { t.click(QStringLiteral("Button3")); }, 2},
        {"a new date position", none, [](OptionsDialog& t) { t.click(QStringLiteral("RadioGroup3Item3")); }, 1},
        {"the date position already selected", none,
         [](OptionsDialog& t) { t.click(QStringLiteral("RadioGroup3Item1")); }, 0},
        {"a new face kind chosen directly", none, [](OptionsDialog& t) { t.click(QStringLiteral("RadioGroup1Item1")); },
         1},
        {"the face kind already selected", none, [](OptionsDialog& t) { t.click(QStringLiteral("RadioGroup1Item0")); },
         0},
        {"the opacity slider", none,
         [](OptionsDialog& t) { t.control<QSlider>(QStringLiteral("trckbr1"))->setValue(120); }, 0},
        {"the test-sound button", none, [](OptionsDialog& t) { t.click(QStringLiteral("Button2")); }, 0},
        {"Tester", none, [](OptionsDialog& t) { t.click(QStringLiteral("Bttester")); }, 0},
        {"Fermer", none, [](OptionsDialog& t) { t.click(QStringLiteral("BitBtn1")); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case starts from a fresh clock and answers that mean cancel, so that nothing chosen
        // in one row reaches the next.
        state = testing::makeClock(180);
        colourAnswer.reset();
        soundFileAnswer.clear();
        framingAnswer = false;
        c.prepare(*this);
        create();
        // Building and showing the dialog must leave the count at zero, or the figures in the
        // table would include the opening.
        ASSERT_EQ(state.SettingsChangeCount, 0);
        c.act(*this);
        EXPECT_EQ(state.SettingsChangeCount, c.counted);
        // The dialog goes before the next turn replaces the state it works on.
        dialog.reset();
    }
}

// The radio items are numbered from 0 in the order of the stored values: Picture is item 1, no
// sound is item 0, and DATE 2 is item 2. The count starts at 5 here to show that creation resets
// it.
TEST_F(OptionsDialog, CreationShowsTheStoredChoicesAndForgetsTheWavFileWhenNoSoundIsChosen)
{
    state.ClockSettings.FOND = FaceKind::Picture;
    state.ClockSettings.SON = SoundKind::None;
    state.ClockSettings.DATE = 2;
    state.ClockSettings.WAV = QStringLiteral("/sounds/gong.wav");
    state.SettingsChangeCount = 5;
    create();
    EXPECT_TRUE(checked(QStringLiteral("RadioGroup1Item1")));
    EXPECT_TRUE(checked(QStringLiteral("RadioGroup2Item0")));
    EXPECT_TRUE(checked(QStringLiteral("RadioGroup3Item2")));
    // The box opens at 160 although the clock's size is 180: creation does not read the size, and
    // setSizeBox has to bring it in.
    EXPECT_EQ(sizeBox()->value(), 160);
    EXPECT_EQ(dialog->trckbr1()->value(), 255);
    EXPECT_TRUE(state.ClockSettings.WAV.isEmpty());
    EXPECT_EQ(state.SettingsChangeCount, 0);
}

TEST_F(OptionsDialog, EachShowingPaintsTheSwatchesAndTheFaceKindFromTheSettingsAndLeavesTheRest)
{
    create();
    // A click on a face kind changes the dialog's selection but not FOND, so the next showing
    // returns to item 0. The date choice clicked just after it is not repainted and stays.
    click(QStringLiteral("RadioGroup1Item1"));
    click(QStringLiteral("RadioGroup3Item0"));
    dialog->hide();
    // Changed while the dialog is hidden, so Panel07 can have the new colour only if showing reads
    // the settings again.
    state.ClockSettings.COULEUR[7] = rgbColour(10, 20, 30);
    dialog->show();
    EXPECT_TRUE(checked(QStringLiteral("RadioGroup1Item0")));
    EXPECT_TRUE(checked(QStringLiteral("RadioGroup3Item0")));
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        // The number is padded to two digits, so 7 gives Panel07, and the same number is the index
        // into COULEUR.
        const auto* swatch = control<ShapeWidget>(QStringLiteral("Panel%1").arg(n, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(swatch->brushColour(), state.ClockSettings.COULEUR[static_cast<std::size_t>(n)]);
    }
}

TEST_F(OptionsDialog, EachSwatchStoresTheChosenColourUnderItsOwnNumber)
{
    create();
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        // The three channels differ for each swatch, for example 5, 10, 15 for Panel05, so a
        // swapped channel or a colour stored under a neighbour's number would show.
        colourAnswer = QColor(n, 2 * n, 3 * n);
        click(QStringLiteral("Panel%1").arg(n, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(state.ClockSettings.COULEUR[static_cast<std::size_t>(n)], rgbColour(n, 2 * n, 3 * n));
    }
    // The last two colours have no swatch among the fourteen and must still hold their defaults
    // after all the clicks.
    EXPECT_EQ(state.ClockSettings.COULEUR[15], DefaultColour(15));
    EXPECT_EQ(state.ClockSettings.COULEUR[16], DefaultColour(16));
}

TEST_F(OptionsDialog, CancellingTheColourChooserKeepsASystemColourAsItWas)
{
    create();
    ASSERT_EQ(state.ClockSettings.COULEUR[8], systemColourCode(0));
    click(QStringLiteral("Panel08"));
    ASSERT_EQ(colourPresets.size(), 1);
    // The chooser is offered the colour that the system code resolves to, but cancelling must not
    // write that resolved value back: the setting would stop being a system colour and become a
    // fixed one.
    EXPECT_EQ(colourPresets[0].rgb(), ResolveColour(systemColourCode(0)));
    EXPECT_EQ(state.ClockSettings.COULEUR[8], systemColourCode(0));
    EXPECT_EQ(control<ShapeWidget>(QStringLiteral("Panel08"))->brushColour(), systemColourCode(0));
}

TEST_F(OptionsDialog, ThePictureButtonChoosesThePictureFaceOnlyWhenFramingEndsWithOk)
{
    create();
    framingAnswer = true;
    click(QStringLiteral("Button1"));
    EXPECT_EQ(framings, 1);
    EXPECT_EQ(dialog->choice().faceKind, FaceKind::Picture);
    // Cancelling does more than leave things alone: the face goes back to the gradient even though
    // the picture was selected a moment before.
    framingAnswer = false;
    click(QStringLiteral("Button1"));
    EXPECT_EQ(dialog->choice().faceKind, FaceKind::Gradient);
}

TEST_F(OptionsDialog, TheSoundChoiceKeepsOrForgetsTheWavFile)
{
    QTemporaryDir dir;
    // Far longer than the 131 characters older sound services took.
    const QString folder = dir.filePath(QString(120, QLatin1Char('d')) + "/" + QString(120, QLatin1Char('e')));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString wav = folder + "/gong.WAV";
    // An empty file is enough: the device only records the path, but the file has to exist for the
    // test-sound button to pass it on.
    QFile(wav).open(QIODevice::WriteOnly);
    create();

    soundFileAnswer = wav;
    click(QStringLiteral("Button3"));
    EXPECT_TRUE(checked(QStringLiteral("RadioGroup2Item2")));
    EXPECT_EQ(state.ClockSettings.WAV, wav);
    click(QStringLiteral("Button2"));

    // Choosing no sound drops the path for good. Going back to the WAV choice below selects it
    // with no file and asks for none, so the test-sound button stays silent there.
    click(QStringLiteral("RadioGroup2Item0"));
    EXPECT_TRUE(state.ClockSettings.WAV.isEmpty());
    click(QStringLiteral("Button2"));
    click(QStringLiteral("RadioGroup2Item2"));
    click(QStringLiteral("Button2"));
    click(QStringLiteral("RadioGroup2Item1"));
    click(QStringLiteral("Button2"));

    soundFileAnswer = wav;
    click(QStringLiteral("Button3"));
    // With a file chosen again just before, the cancelled chooser has something to undo: the
    // selection returns to the beep and the path is emptied.
    soundFileAnswer.clear();
    click(QStringLiteral("Button3"));
    // One question for each click on Button3 and none for the WAV radio button, which would have
    // made it four.
    EXPECT_EQ(soundFileQuestions, 3);
    EXPECT_TRUE(checked(QStringLiteral("RadioGroup2Item1")));
    EXPECT_TRUE(state.ClockSettings.WAV.isEmpty());

    // Played once as a file, then nothing while "Aucun son" and the forgotten
    // file are chosen, then the bell.
    EXPECT_EQ(sound.wavs, QStringList{wav});
    EXPECT_EQ(sound.beeps, 1);
}

// The hint shows the file name without its folder. None of these files exists, so the hint follows
// the stored path and does not look at the disk.
TEST_F(OptionsDialog, TheWavChoiceNamesTheChosenFileInItsHint)
{
    state.ClockSettings.SON = SoundKind::WavFile;
    state.ClockSettings.WAV = QStringLiteral("/sons/réveil du matin.wav");
    create();
    // Reads the control again at each call, as the hint changes with the choice.
    const auto hint = [this] { return control(QStringLiteral("RadioGroup2Item2"))->toolTip(); };
    EXPECT_EQ(hint(), QStringLiteral("réveil du matin.wav"));

    soundFileAnswer = QStringLiteral("/ailleurs/gong.WAV");
    click(QStringLiteral("Button3"));
    EXPECT_EQ(hint(), QStringLiteral("gong.WAV"));

    click(QStringLiteral("RadioGroup2Item1"));
    EXPECT_EQ(hint(), QString()) << "the beep forgets the file";
    // The beep has just emptied the path, so a file is chosen again to give the cancelled chooser
    // something to forget.
    soundFileAnswer = QStringLiteral("/ailleurs/gong.WAV");
    click(QStringLiteral("Button3"));
    soundFileAnswer.clear();
    click(QStringLiteral("Button3"));
    EXPECT_EQ(hint(), QString()) << "a cancelled chooser forgets the file";
}

TEST(SoundFileDialog, ListsWavFilesWhateverTheLetterCaseOfTheirExtension)
{
    QTemporaryDir dir;
    // The last name contains .wav but does not end with it, so a filter that looked for the
    // extension anywhere in the name would be caught.
    for (const char* name : {"a.wav", "b.WAV", "c.Wav", "d.txt", "e.wav.bak"})
        QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    const std::unique_ptr<QFileDialog> dialog = MakeSoundFileDialog(dir.path());
    dialog->show();
    // The names are read from the file system model inside Qt's own dialog; a native dialog would
    // offer none to look into.
    const auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(dir.path());
    const QStringList expected{"a.wav", "b.WAV", "c.Wav"};
    QStringList listed;
    // The model reads the folder in the background, so its rows are gathered afresh at each try
    // until they match. They are sorted first because the order of the rows is not what is tested.
    const bool shown = QTest::qWaitFor(
        [&] {
            listed.clear();
            for (int r = 0; r < model->rowCount(folder); ++r)
                listed << model->index(r, 0, folder).data().toString();
            listed.sort();
            return listed == expected;
        },
        10000);
    EXPECT_TRUE(shown) << listed.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("WAV"));
}

TEST(SoundTest, TheWavFilePlaysOnlyWhenItExistsAndNothingElsePlaysAMissingOneIsSilent)
{
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("bell.wav"));
    QFile(present).open(QIODevice::WriteOnly);
    // A folder named in Windows-1252 ("Mélodies" with é as 0xE9) holding a
    // file, both given as the settings keep such a path: by its bytes.
    const QByteArray folderBytes = QFile::encodeName(dir.path()) + "/M\xE9lodies";
    // The byte 0xE9 followed by a plain letter is not valid UTF-8, so ordinary decoding would lose
    // it. The file is therefore made with system calls that take the bytes as they are.
    const QByteArray fileBytes = folderBytes + "/bell.wav";
    ASSERT_EQ(::mkdir(folderBytes.constData(), 0700), 0);
    const int fd = ::open(fileBytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // This text form must lead back to the same bytes, or the existing file would be taken for a
    // missing one and the fourth case would record nothing.
    const QString storedFolder = TextFromBytes(folderBytes), storedFile = TextFromBytes(fileBytes);
    struct Case {
        const char* what;
        SoundKind son;
        QString wav;
        QStringList played;
        int beeps;
    };
    // The path must name an existing file: a folder is silent just like a missing path, and no
    // beep takes the place of a file that cannot be found. The last two cases pass an existing
    // file to show that the path is ignored unless the WAV kind is chosen.
    const Case cases[] = {
        {"an existing file", SoundKind::WavFile, present, {present}, 0},
        {"a missing file", SoundKind::WavFile, dir.filePath(QStringLiteral("gone.wav")), {}, 0},
        {"a folder", SoundKind::WavFile, dir.path(), {}, 0},
        {"a file in a folder named in another code page", SoundKind::WavFile, storedFile, {storedFile}, 0},
        {"a folder named in another code page", SoundKind::WavFile, storedFolder, {}, 0},
        {"no file", SoundKind::WavFile, QString(), {}, 0},
        {"the bell", SoundKind::Bell, present, {}, 1},
        {"no sound", SoundKind::None, present, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::RecordingSoundDevice device;
        TestAlarmSound(c.son, c.wav, device);
        EXPECT_EQ(device.wavs, c.played);
        EXPECT_EQ(device.beeps, c.beeps);
    }

    // A new device, since this part depends on what it remembers: nothing has ended the first
    // playback when the second request arrives.
    testing::RecordingSoundDevice device;
    TestAlarmSound(SoundKind::WavFile, present, device);
    TestAlarmSound(SoundKind::WavFile, present, device);
    EXPECT_EQ(device.wavs.size(), 1) << "a request while the file plays is dropped";
    device.fail();
    EXPECT_EQ(device.beeps, 0) << "a file that cannot be played sounds nothing";

    // Qt would not find these to remove them with the folder.
    ::unlink(fileBytes.constData());
    ::rmdir(folderBytes.constData());
}

TEST_F(OptionsDialog, TheSliderSetsTheOpacityAndTesterAsksForTheOptionsToBeApplied)
{
    create();
    // The spies are attached after the dialog is shown, so signals sent while it was being set up
    // are not counted.
    QSignalSpy opacity(dialog.get(), &TForm4::opacityChanged);
    QSignalSpy apply(dialog.get(), &TForm4::applyRequested);
    dialog->trckbr1()->setValue(50);
    click(QStringLiteral("Bttester"));
    // Must be fatal: the next line reads the first recorded signal, which exists only if the count
    // is right.
    ASSERT_EQ(opacity.size(), 1);
    EXPECT_EQ(opacity[0][0].toInt(), 50);
    EXPECT_EQ(apply.size(), 1);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionsDialog, TheSizeBoxStepsByTenWithinTheOfferedSizesAndTakesThreeDigits)
{
    create();
    // Sizes out of range are brought to the nearest end, 400 to 360 and 100 to 120. The arrow then
    // goes from 120 to 130, one step of ten above the lower end.
    dialog->setSizeBox(400);
    EXPECT_EQ(dialog->choice().sizeText, QStringLiteral("360"));
    dialog->setSizeBox(100);
    EXPECT_EQ(sizeBox()->value(), 120);
    QTest::keyClick(sizeBox(), Qt::Key_Up);
    EXPECT_EQ(sizeBox()->value(), 130);
    sizeBox()->selectAll();
    QTest::keyClicks(sizeBox(), QStringLiteral("2500"));
    EXPECT_EQ(dialog->choice().sizeText.size(), 3);
}

TEST_F(OptionsDialog, TheSizeBoxTakesAnyDigitsAndHoldsTheTypedNumberWithinTheOfferedSizes)
{
    struct Typed {
        const char* text;
        const char* shown; // while typing: three digits at most
        int held;
    };
    // The text stays as typed until one of the ways below takes it, and only then is it held
    // within 120 to 360. So 36 becomes 120 and is not completed to 360, 9999 stops at 999 and
    // gives 360, and 12a5 loses its letter and gives 125, which need not be a multiple of ten.
    const Typed typed[] = {
        {"25", "25", 120},   {"50", "50", 120},   {"400", "400", 360},  {"9999", "999", 360},
        {"", "", 120},       {"0", "0", 120},     {"36", "36", 120},    {"240", "240", 240},
        {"120", "120", 120}, {"360", "360", 360}, {"12a5", "125", 125},
    };
    struct Way {
        const char* name;
        std::function<void(OptionsDialog&)> take;
    };
    const Way ways[] = {
        {"the box loses the focus", [](OptionsDialog& t) { t.sizeBox()->clearFocus(); }},
        {"Enter", [](OptionsDialog& t) { QTest::keyClick(t.sizeBox(), Qt::Key_Return); }},
        {"Tester", [](OptionsDialog& t) { t.click(QStringLiteral("Bttester")); }},
        {"Fermer", [](OptionsDialog& t) { t.click(QStringLiteral("BitBtn1")); }},
    };
    create();
    // Enter and Fermer close the dialog: it comes back, active, as the
    // clock's menu shows it again.
    const auto reopen = [this] {
        dialog->show();
        // A widget has the focus only while its window is the active one, so the window is
        // activated before the box is given the focus.
        QApplication::setActiveWindow(dialog.get());
        sizeBox()->setFocus();
        ASSERT_TRUE(sizeBox()->hasFocus());
    };
    for (const Way& way : ways)
        for (const Typed& c : typed) {
            SCOPED_TRACE(std::string(way.name) + ", typed \"" + c.text + "\"");
            // 180 is not among the expected results, so a row cannot pass on a size left over from
            // the row before.
            dialog->setSizeBox(180);
            reopen();
            sizeBox()->selectAll();
            // Empties the box before typing, which is the whole input in the row with no text.
            QTest::keyClick(sizeBox(), Qt::Key_Delete);
            QTest::keyClicks(sizeBox(), QString::fromLatin1(c.text));
            EXPECT_EQ(sizeBox()->text(), QString::fromLatin1(c.shown));
            way.take(*this);
            EXPECT_EQ(sizeBox()->value(), c.held);
            EXPECT_EQ(dialog->choice().sizeText, QString::number(c.held));
        }
    // The arrows still step by ten from the size held, within the sizes.
    reopen();
    sizeBox()->selectAll();
    QTest::keyClicks(sizeBox(), QStringLiteral("400"));
    // Losing the focus turns the typed 400 into 360. Down then gives 350, the first Up 360, and
    // the second Up stays at 360, the upper end.
    sizeBox()->clearFocus();
    sizeBox()->setFocus();
    QTest::keyClick(sizeBox(), Qt::Key_Down);
    EXPECT_EQ(sizeBox()->value(), 350);
    QTest::keyClick(sizeBox(), Qt::Key_Up);
    QTest::keyClick(sizeBox(), Qt::Key_Up);
    EXPECT_EQ(sizeBox()->value(), 360);
}

} // namespace
} // namespace vexlo
