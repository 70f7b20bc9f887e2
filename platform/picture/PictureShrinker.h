// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QSize>

#include <vector>

namespace vexlo {

// The longer side a picture is held at: the face is at most 360 pixels
// across and the framing preview 173, so more would only cost memory.
constexpr int HeldPictureSide = 1024;

// The size a picture of the given size is held at: its own when its longer
// side is within maxSide, else scaled down to maxSide on that side, keeping
// its proportions (never below one pixel).
QSize HeldPictureSize(QSize picture, int maxSide = HeldPictureSide);

// Shrinks a picture fed one row at a time, top to bottom, each pixel of the
// result the average of the block of source pixels it covers. Only the
// result and one row of sums are held, never the whole source.
class PictureShrinker {
public:
    PictureShrinker(QSize source, QSize target);

    // A null result when the target could not be allocated.
    bool valid() const { return !target_.isNull(); }
    // The next source row, source.width() pixels; the alpha byte is ignored.
    void addRow(const QRgb* row);
    // The shrunk picture (RGB32) once every row was added.
    QImage take();

private:
    void flushRow();

    QSize source_;
    QImage target_;
    std::vector<int> column_;      // target column of each source column
    std::vector<int> columnCount_; // source columns in each target column
    std::vector<quint64> sums_;    // red, green, blue of each target column
    int sourceRow_ = 0;
    int targetRow_ = 0;
    int rowsSummed_ = 0;
};

// A whole picture shrunk to HeldPictureSize (and made opaque RGB32), or the
// picture as it is when it is small enough.
QImage ShrinkToHeldSize(const QImage& picture, int maxSide = HeldPictureSide);

} // namespace vexlo
