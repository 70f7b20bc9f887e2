// SPDX-License-Identifier: MIT

#include "options/TForm4.h"

#include "options/BrowsingFolder.h"
#include "options/OptionsKeyboard.h"
#include "options/SoundFileDialog.h"
#include "platform/paint/Canvas.h"
#include "platform/widgets/ItemChoice.h"
#include "platform/widgets/ShapeWidget.h"
#include "platform/widgets/StandardIcon.h"
#include "platform/sound/SystemSound.h"
#include "state/ClockState.h"
#include "state/SettingsChanges.h"
#include "ui_TForm4.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QStyle>

namespace vexlo {

namespace {

// The swatches are Panel01 to Panel14, and the same numbers index COULEUR, so its entry 0 belongs
// to no swatch.
constexpr int SwatchCount = 14;
constexpr int SizeBoxDigits = 3;

// Qt answers a cancelled colour dialog with an invalid colour, which becomes an empty optional
// here.
std::optional<QColor> systemColourChooser(const QColor& preset, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(preset, parent);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

QString systemSoundFileChooser(const QString& startFolder, QWidget* parent)
{
    // The dialog is owned here and destroyed on return, although it also has a Qt parent. Its
    // destructor takes it off the parent's list, so it is not deleted twice.
    const std::unique_ptr<QFileDialog> dialog = MakeSoundFileDialog(startFolder, parent);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

QString homeFolder()
{
    return QDir::homePath();
}

} // namespace

// The order of the steps matters: the form must exist before its widgets are used, the groups and
// the size editor must be set before connectControls uses them, and FormCreate comes last because
// it ends by zeroing the change count.
TForm4::TForm4(ClockState& state, QWidget* parent)
    : ActivatingDialog(parent),
      ui(std::make_unique<Ui::TForm4>()),
      state_(state),
      chooseColour_([this](const QColor& preset) { return systemColourChooser(preset, this); }),
      chooseSoundFile_([this](const QString& folder) { return systemSoundFileChooser(folder, this); }),
      sound_(&SystemSound())
{
    ui->setupUi(this);
    setFixedSize(size());
    radioGroup1_ = MakeItemChoice(ui->RadioGroup1);
    radioGroup2_ = MakeItemChoice(ui->RadioGroup2);
    radioGroup3_ = MakeItemChoice(ui->RadioGroup3);
    // The spin box keeps its text in an inner line editor, which is fetched for its length limit
    // and for its own change signal.
    sizeText_ = ui->SpinEdit1->findChild<QLineEdit*>();
    sizeText_->setMaxLength(SizeBoxDigits);
    // The starting text is remembered before any signal is connected, so that sizeTextEdited has
    // something to compare the first edit with.
    shownSizeText_ = sizeText_->text();
    ui->Button1->setIcon(StandardIconWhenDrawn(QStyle::SP_DirOpenIcon));
    ui->Button3->setIcon(StandardIconWhenDrawn(QStyle::SP_DirOpenIcon));
    ui->Button2->setIcon(StandardIconWhenDrawn(QStyle::SP_MediaPlay));
    ui->Bttester->setIcon(StandardIconWhenDrawn(QStyle::SP_BrowserReload));
    ui->BitBtn1->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogOkButton));
    connectControls();
    PrepareOptionsForKeyboard(this);
    FormCreate();
}

TForm4::~TForm4() = default;

QSlider* TForm4::trckbr1() const
{
    return ui->trckbr1;
}

// The number is padded to two digits to match the object names: 3 gives "Panel03" and 14 gives
// "Panel14".
ShapeWidget* TForm4::swatch(int number) const
{
    return findChild<ShapeWidget*>(QStringLiteral("Panel%1").arg(number, 2, 10, QLatin1Char('0')));
}

void TForm4::connectControls()
{
    for (int n = 1; n <= SwatchCount; ++n) {
        ShapeWidget* panel = swatch(n);
        connect(panel, &ShapeWidget::mouseDown, this, [this, panel](Qt::MouseButton button, QPoint) {
            if (button == Qt::LeftButton)
                Couleurclick(panel);
        });
    }
    connect(ui->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    // A change of choice toggles two buttons, the one left and the one picked. The checked test
    // lets just the second through, here and in the two groups below.
    connect(radioGroup1_, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        if (checked)
            RadioGroup1Click(item);
    });
    connect(radioGroup2_, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        if (checked)
            RadioGroup2Click(item);
    });
    connect(radioGroup3_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup3Click();
    });
    connect(ui->Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    // Every change of the text counts: the spin box tells of its own changes
    // and of whole numbers typed, its editor of half-typed ones too.
    connect(ui->SpinEdit1, &QSpinBox::textChanged, this, &TForm4::sizeTextEdited);
    connect(sizeText_, &QLineEdit::textChanged, this, &TForm4::sizeTextEdited);
    connect(ui->trckbr1, &QSlider::valueChanged, this, &TForm4::trckbr1Change);
    connect(ui->Bttester, &QPushButton::clicked, this, &TForm4::BttesterClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm4::FormCreate()
{
    const ClockSettingsRecord& settings = state_.ClockSettings;
    selectFaceKind(settings.FOND);
    SelectItem(radioGroup2_, static_cast<int>(settings.SON));
    SelectItem(radioGroup3_, settings.DATE);
    showChosenSoundFile();
    // Selecting items above can run the click handlers, which count changes. Zeroing the count
    // last keeps the initial filling from passing for the user's edits.
    state_.SettingsChangeCount = 0;
}

void TForm4::FormActivate()
{
    // Each swatch holds its own copy of its colour, so all are filled again from the settings when
    // the dialog opens.
    for (int n = 1; n <= SwatchCount; ++n)
        swatch(n)->setBrushColour(state_.ClockSettings.COULEUR[static_cast<std::size_t>(n)]);
    selectFaceKind(state_.ClockSettings.FOND);
    showChosenSoundFile();
}

void TForm4::showChosenSoundFile()
{
    // The choice itself reads only "Fichier .Wav": its hint names the file
    // an alarm will play.
    const QString name = QFileInfo(state_.ClockSettings.WAV).fileName();
    ui->RadioGroup2Item2->setToolTip(name);
    ui->RadioGroup2Item2->setAccessibleDescription(name);
}

void TForm4::selectFaceKind(FaceKind kind)
{
    // The toggle signals arrive while SelectItem is still running, so the flag has to be up before
    // the call and down right after it. RadioGroup1Click reads it to leave such changes uncounted.
    selectingFaceKind_ = true;
    SelectItem(radioGroup1_, static_cast<int>(kind));
    selectingFaceKind_ = false;
}

// A value that changes the text comes back through sizeTextEdited and is counted like a typed one.
void TForm4::setSizeBox(int size)
{
    ui->SpinEdit1->setValue(size);
}

SoundKind TForm4::soundChoice() const
{
    return static_cast<SoundKind>(SelectedItem(radioGroup2_));
}

OptionsChoice TForm4::choice() const
{
    // The casts rely on the item numbers of the groups being equal to the enum values. The size
    // goes out as text, without any prefix or suffix of the spin box, and is not checked here.
    return {static_cast<FaceKind>(SelectedItem(radioGroup1_)), SelectedItem(radioGroup3_), ui->SpinEdit1->cleanText()};
}

void TForm4::Couleurclick(ShapeWidget* panel)
{
    // Counted before the chooser opens, so a cancelled choice counts as well.
    CountSettingsChange(state_);
    const Colour preset = panel->brushColour();
    const std::optional<QColor> answer = chooseColour_(QColor::fromRgb(ResolveColour(preset)));
    // A cancelled chooser keeps the colour as it was, system colour codes included.
    const Colour chosen = answer ? qrgbToColour(answer->rgb()) : preset;
    panel->setBrushColour(chosen);
    // The last two characters of the object name are the index: "Panel07" gives 7. A swatch
    // renamed in the form would write to another entry.
    const int number = panel->objectName().right(2).toInt();
    state_.ClockSettings.COULEUR[static_cast<std::size_t>(number)] = chosen;
}

void TForm4::Button1Click()
{
    // The picture kind shows as selected while the framing dialog is open. It falls back to the
    // gradient when that dialog is cancelled or no framer has been set. selectFaceKind counts
    // nothing, hence the explicit count at the end.
    selectFaceKind(FaceKind::Picture);
    const bool framed = framePicture_ && framePicture_();
    if (!framed)
        selectFaceKind(FaceKind::Gradient);
    CountSettingsChange(state_);
}

void TForm4::RadioGroup1Click(int)
{
    // Counted so that switching the face kind alone is offered for saving.
    if (!selectingFaceKind_)
        CountSettingsChange(state_);
}

void TForm4::RadioGroup2Click(int item)
{
    const auto kind = static_cast<SoundKind>(item);
    // Neither silence nor the bell needs a file, so the path is forgotten. Picking the WAV item
    // keeps whatever path is there.
    if (kind == SoundKind::None || kind == SoundKind::Bell)
        state_.ClockSettings.WAV.clear();
    showChosenSoundFile();
    CountSettingsChange(state_);
}

void TForm4::Button2Click()
{
    TestAlarmSound(soundChoice(), state_.ClockSettings.WAV, *sound_);
}

void TForm4::Button3Click()
{
    ClockSettingsRecord& settings = state_.ClockSettings;
    // The old path is copied before it is cleared, because the chooser still needs it to find its
    // starting folder.
    const QString previous = settings.WAV;
    settings.WAV.clear();
    const QString chosen = chooseSoundFile_(
        BrowsingFolder(previous, QStandardPaths::writableLocation(QStandardPaths::MusicLocation), homeFolder()));
    if (!chosen.isEmpty()) {
        // The item is selected before the path is stored, and the handler this may run leaves the
        // path alone for WavFile.
        SelectItem(radioGroup2_, static_cast<int>(SoundKind::WavFile));
        settings.WAV = chosen;
    }
    // A cancelled chooser leaves the path empty, so the choice falls back to the bell and the
    // earlier file is not restored.
    if (settings.WAV.isEmpty())
        SelectItem(radioGroup2_, static_cast<int>(SoundKind::Bell));
    showChosenSoundFile();
    CountSettingsChange(state_);
}

void TForm4::RadioGroup3Click()
{
    CountSettingsChange(state_);
}

void TForm4::sizeTextEdited()
{
    // One step of the box can be signalled by both the spin box and its editor. The first signal
    // stores the new text, and the second finds it unchanged and stops here, so the edit is
    // counted once.
    if (sizeText_->text() == shownSizeText_)
        return;
    shownSizeText_ = sizeText_->text();
    SpinEdit1Change();
}

void TForm4::SpinEdit1Change()
{
    CountSettingsChange(state_);
}

void TForm4::trckbr1Change(int position)
{
    // Stored before the signal goes out, so a receiver that reads the state sees the new opacity.
    // Moving the slider does not add to the change count.
    state_.ChosenOpacity = position;
    emit opacityChanged(position);
}

void TForm4::BttesterClick()
{
    // The box shows the size tried even when the click left it the focus.
    ui->SpinEdit1->interpretText();
    // Emitted after the typed text has been interpreted, so a receiver calling choice() gets the
    // completed size.
    emit applyRequested();
}

} // namespace vexlo
