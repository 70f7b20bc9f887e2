// SPDX-License-Identifier: MIT

#pragma once

#include "options/PictureFraming.h"

#include <QDialog>
#include <QSize>

#include <memory>

class QPainter;

namespace Ui {
class TForm6;
}

namespace vexlo {

struct ClockState;

// The picture framing dialog: browse to a BMP or JPEG picture, see it scaled
// in the preview and mark a circle on it. Loading sets the picture path and
// the picture at once; every painting of the preview stores the circle in
// pixels of the picture.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(ClockState& state, QWidget* parent = nullptr);
    ~TForm6() override;

    const FramingState& framing() const { return framing_; }

private:
    void FormCreate();        // the program started (the dialog is made once)
    void FileListBox1Click(); // a picture file picked in the file list
    void LayoutPreview();
    void ClampCircle();
    void PaintPreview();
    void PaintBox1Paint(QPainter& painter); // the preview needs painting
    void PaintBox1MouseDown(int x, int y);  // a button pressed on the preview
    void PaintBox1MouseMove(int x, int y);  // the pointer moved over the preview (dragging the circle)
    void PaintBox1MouseUp();                // the button released over the preview
    void SpinButton1DownClick();            // "Dimension du cercle" down arrow
    void SpinButton1UpClick();              // "Dimension du cercle" up arrow
    void circleResized();
    void storeCircle();
    QSize pictureSize() const;

    std::unique_ptr<Ui::TForm6> ui;
    ClockState& state_;
    FramingState framing_;
    // The size of the last picture loaded here, as its file gives it.
    QSize pictureSize_;
};

} // namespace vexlo
