// SPDX-License-Identifier: MIT

#include "platform/picture/PictureShrinker.h"

#include "platform/paint/OpaqueImage.h"

#include <algorithm>

namespace vexlo {

// Shrinks pictures by averaging blocks of source pixels. HeldPictureSize picks the target size
// (4000 x 3000 at 1024 becomes 1024 x 768), and the PictureShrinker constructor maps source
// columns to target columns. addRow then adds each row into per-column sums, and flushRow writes
// their averages when a block of rows is complete. Rows must come top to bottom, all of them
// before take.
QSize HeldPictureSize(QSize picture, int maxSide)
{
    const int longer = std::max(picture.width(), picture.height());
    if (longer <= maxSide)
        return picture;
    // The floor of one keeps thin pictures alive: 5000 x 2 at 1024 would otherwise get a height of
    // 0.
    const auto scaled = [&](int side) { return std::max(1, static_cast<int>(qint64(side) * maxSide / longer)); };
    return {scaled(picture.width()), scaled(picture.height())};
}

PictureShrinker::PictureShrinker(QSize source, QSize target)
    : source_(source),
      target_(target, QImage::Format_RGB32),
      column_(static_cast<size_t>(source.width())),
      columnCount_(static_cast<size_t>(target.width()), 0),
      sums_(static_cast<size_t>(target.width()) * 3, 0)
{
    for (int x = 0; x < source.width(); ++x) {
        // Five columns shrunk to two map to 0, 0, 0, 1, 1, giving counts of 3 and 2. The target
        // must not be wider than the source, or some column would count 0 and flushRow would
        // divide by it.
        column_[size_t(x)] = static_cast<int>(qint64(x) * target.width() / source.width());
        ++columnCount_[size_t(column_[size_t(x)])];
    }
}

void PictureShrinker::addRow(const QRgb* row)
{
    if (!valid() || sourceRow_ >= source_.height())
        return;
    const int targetRow = static_cast<int>(qint64(sourceRow_) * target_.height() / source_.height());
    // A new target row means the previous block is complete and must be written before its sums
    // are reused.
    if (targetRow != targetRow_)
        flushRow();
    targetRow_ = targetRow;
    for (int x = 0; x < source_.width(); ++x) {
        quint64* sum = &sums_[size_t(column_[size_t(x)]) * 3];
        sum[0] += qRed(row[x]);
        sum[1] += qGreen(row[x]);
        sum[2] += qBlue(row[x]);
    }
    ++rowsSummed_;
    // No later row comes to trigger the flush of the last block.
    if (++sourceRow_ == source_.height())
        flushRow();
}

void PictureShrinker::flushRow()
{
    if (rowsSummed_ == 0)
        return;
    auto* out = reinterpret_cast<QRgb*>(target_.scanLine(targetRow_));
    for (int x = 0; x < target_.width(); ++x) {
        const quint64 n = quint64(columnCount_[size_t(x)]) * quint64(rowsSummed_);
        quint64* sum = &sums_[size_t(x) * 3];
        // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
        out[x] = qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
        sum[0] = sum[1] = sum[2] = 0;
    }
    rowsSummed_ = 0;
}

QImage PictureShrinker::take()
{
    return std::move(target_);
}

QImage ShrinkToHeldSize(const QImage& picture, int maxSide)
{
    const QSize held = HeldPictureSize(picture.size(), maxSide);
    if (held == picture.size())
        return picture;
    PictureShrinker shrinker(picture.size(), held);
    if (!shrinker.valid())
        return {};
    // One row at a time, so a palette picture never exists whole in 32 bits.
    for (int y = 0; y < picture.height(); ++y) {
        const QImage row = WithoutAlpha(picture.copy(0, y, picture.width(), 1)).convertToFormat(QImage::Format_RGB32);
        shrinker.addRow(reinterpret_cast<const QRgb*>(row.constScanLine(0)));
    }
    return shrinker.take();
}

} // namespace vexlo
