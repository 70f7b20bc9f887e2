// SPDX-License-Identifier: MIT

#include "options/TForm6.h"

#include "options/BrowsingFolder.h"
#include "options/FramingPreview.h"
#include "platform/picture/PictureLoader.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/RowHeight.h"
#include "platform/widgets/StandardIcon.h"
#include "state/ClockState.h"
#include "ui_TForm6.h"

#include <QDir>
#include <QPainter>
#include <QStandardPaths>
#include <QStyle>

namespace vexlo {

namespace {
const QString PictureMask = QStringLiteral("*.BMP;*.JPG;*.JPEG");
// Rows that fill the lists' designed heights exactly.
constexpr int FolderRowHeight = 16;
constexpr int FileRowHeight = 14;
} // namespace

// The signals are connected before FormCreate runs, so the starting drive and folder already pass
// through the same connections as the user's later choices.
TForm6::TForm6(ClockState& state, QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm6>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());
    ui->BitBtn1->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogOkButton));
    ui->BitBtn2->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogCancelButton));
    for (QWidget* list : {static_cast<QWidget*>(ui->DirectoryListBox1), static_cast<QWidget*>(ui->FileListBox1)}) {
        QPalette face = list->palette();
        // The lists take the button colour as their background. The palette is a copy, so it has
        // to be set back on the list to take effect.
        face.setColor(QPalette::Base, face.color(QPalette::Button));
        list->setPalette(face);
    }
    SetRowHeight(ui->DirectoryListBox1, FolderRowHeight);
    SetRowHeight(ui->FileListBox1, FileRowHeight);
    ui->FileListBox1->setMask(PictureMask);

    // Choices flow one way: the drive sets the folder list, the folder sets the file list, and a
    // picked file is loaded by FileListBox1Click.
    connect(ui->DriveComboBox1, &DriveComboBox::driveChanged, ui->DirectoryListBox1, &DirectoryListBox::setDrive);
    connect(ui->DirectoryListBox1, &DirectoryListBox::directoryChanged, ui->FileListBox1, &FileListBox::setDirectory);
    connect(ui->FileListBox1, &FileListBox::picked, this, &TForm6::FileListBox1Click);
    PaintBox* box = ui->PaintBox1;
    // Without a picture to show the preview draws nothing, and the panel
    // must show through rather than whatever the box held before.
    box->setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(box, &PaintBox::paint, this, &TForm6::PaintBox1Paint);
    // The button is dropped, so a press with any mouse button starts a drag.
    connect(box, &PaintBox::mouseDown, this, [this](Qt::MouseButton, int x, int y) { PaintBox1MouseDown(x, y); });
    connect(box, &PaintBox::mouseMove, this, &TForm6::PaintBox1MouseMove);
    connect(box, &PaintBox::mouseUp, this, &TForm6::PaintBox1MouseUp);
    connect(ui->SpinButton1, &SpinButton::downClick, this, &TForm6::SpinButton1DownClick);
    connect(ui->SpinButton1, &SpinButton::upClick, this, &TForm6::SpinButton1UpClick);
    ui->SpinButton1->stepWithKeysOf(ui->Edit1);
    ui->SpinButton1->setArrowNames(QStringLiteral("Agrandir le cercle"), QStringLiteral("Réduire le cercle"));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TForm6::~TForm6() = default;

void TForm6::FormCreate()
{
    // A width of 0 means that no preview is laid out, which keeps CircleInPicture from producing a
    // circle until a picture has been loaded.
    framing_.PreviewWidth = 0;
    const QString start =
        BrowsingFolder(state_.ClockSettings.BITMAP, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                       QDir::homePath());
    ui->DriveComboBox1->setDrive(start);
    // The drive is handed over explicitly, without relying on a change signal. The folder is set
    // after it, so that the starting folder has the last word over the drive.
    ui->DirectoryListBox1->setDrive(ui->DriveComboBox1->drive());
    ui->DirectoryListBox1->setDirectory(start);
    ui->FileListBox1->setFocus();
}

void TForm6::FileListBox1Click()
{
    ClockSettingsRecord& settings = state_.ClockSettings;
    const auto report = [this](const QString& text) { ShowMessage(text, this); };
    const bool loaded = LoadPictureReportingFailures(ui->FileListBox1->fileName(), state_.PictureBitmap,
                                                     settings.BITMAP, report, &pictureSize_);
    // The path is recorded beside the image only on success, so the two describe the same picture.
    // After a failure it is empty.
    state_.PictureBitmapPath = loaded ? settings.BITMAP : QString();
    if (loaded) {
        setWindowTitle(QStringLiteral("Quarn - ") + settings.BITMAP);
        LayoutPreview();
    } else {
        // The settings must not go on naming a picture that did not load. The repaint then clears
        // the old preview, since the layout is not run again.
        settings.BITMAP.clear();
        ui->PaintBox1->update();
    }
}

void TForm6::LayoutPreview()
{
    // The namespace is spelled out because the method of the same name hides the free function.
    vexlo::LayoutPreview(framing_, pictureSize(), ui->Panel1->size());
    // The box takes exactly the size of the preview, so mouse positions in it are already preview
    // coordinates and its width and height serve as the limits for clamping.
    ui->PaintBox1->setGeometry(framing_.PreviewLeft, framing_.PreviewTop, framing_.PreviewWidth,
                               framing_.PreviewHeight);
    ui->Edit1->setText(CirclePercentText(framing_.CirclePercent));
    PaintPreview();
}

void TForm6::ClampCircle()
{
    vexlo::ClampCircle(framing_, ui->PaintBox1->width(), ui->PaintBox1->height());
}

void TForm6::PaintPreview()
{
    // update() merely schedules a repaint, so the circle is stored at once and the settings are
    // right even before the box is drawn.
    storeCircle();
    ui->PaintBox1->update();
}

void TForm6::PaintBox1Paint(QPainter& painter)
{
    const QImage preview = PaintFramingPreview(framing_, state_.PictureBitmap);
    // With nothing drawn the panel shows through, and the stored circle is left alone.
    if (preview.isNull())
        return;
    painter.drawImage(0, 0, preview);
    storeCircle();
}

QSize TForm6::pictureSize() const
{
    // The picture may be held smaller than its file; the framing is measured
    // in the file's pixels. No picture held, nothing to frame.
    return state_.PictureBitmap.isNull() ? QSize() : pictureSize_;
}

void TForm6::storeCircle()
{
    const std::optional<PictureCircle> circle = CircleInPicture(framing_, pictureSize());
    // Without a preview the settings keep the circle they had.
    if (!circle)
        return;
    // These three values are in pixels of the picture file, not of the preview.
    state_.ClockSettings.RAYON = circle->RAYON;
    state_.ClockSettings.POSX = circle->POSX;
    state_.ClockSettings.POSY = circle->POSY;
}

void TForm6::PaintBox1MouseDown(int x, int y)
{
    PressCircle(framing_, x, y);
}

void TForm6::PaintBox1MouseMove(int x, int y)
{
    // The clamping is part of the drag, so just the storing and repainting remain. Moves without a
    // press answer false and cost no repaint.
    if (DragCircle(framing_, x, y, ui->PaintBox1->width(), ui->PaintBox1->height()))
        PaintPreview();
}

void TForm6::PaintBox1MouseUp()
{
    ReleaseCircle(framing_);
    // The keyboard goes back to the file list, so the arrow keys browse pictures again after a
    // drag.
    ui->FileListBox1->setFocus();
}

void TForm6::SpinButton1DownClick()
{
    ShrinkCircle(framing_);
    circleResized();
}

void TForm6::SpinButton1UpClick()
{
    GrowCircle(framing_);
    circleResized();
}

void TForm6::circleResized()
{
    ui->Edit1->setText(CirclePercentText(framing_.CirclePercent));
    // The circle must be clamped after resizing and before it is stored. In a preview of 300 ×
    // 225, growing from 80 % to 85 % takes the radius from 90 to 95, so a centre at 90 has to move
    // to 95.
    ClampCircle();
    PaintPreview();
    // Back to the file list after a click on the arrows, but a user stepping
    // the size from the keyboard keeps the focus on it.
    if (!ui->Edit1->hasFocus())
        ui->FileListBox1->setFocus();
}

} // namespace vexlo
