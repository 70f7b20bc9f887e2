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
    void FormCreate();
    void FileListBox1Click();
    void LayoutPreview();
    void ClampCircle();
    void PaintPreview();
    void PaintBox1Paint(QPainter& painter);
    void PaintBox1MouseDown(int x, int y);
    void PaintBox1MouseMove(int x, int y);
    void PaintBox1MouseUp();
    void SpinButton1DownClick();
    void SpinButton1UpClick();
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
