// SPDX-License-Identifier: MIT

#include "platform/picture/RleBitmap.h"

#include "platform/files/LittleEndian.h"

#include <QtEndian>

#include <cstring>

namespace vexlo {

namespace {

// Rewrites a run-length coded BMP, held in memory, as a plain 8-bit one that an ordinary BMP
// reader can take. readHeader decides for both public functions whether a file qualifies.
// ExpandRleBitmap then checks sizes and offsets, copies the headers and palette, patches the
// fields that change, and lets decodeRuns fill in the zeroed rows.
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40; // the smallest header that can name a compression
constexpr quint32 Rle8 = 1;
constexpr quint32 Rle4 = 2;

// Offsets in the file of the fields used here.
constexpr int PixelsOffsetAt = 10;
constexpr int HeaderSizeAt = 14;
constexpr int WidthAt = 18;
constexpr int HeightAt = 22;
constexpr int BitCountAt = 28;
constexpr int CompressionAt = 30;
constexpr int ImageSizeAt = 34;
constexpr int ColoursUsedAt = 46;

void put32(QByteArray& b, int at, quint32 value)
{
    qToLittleEndian(value, b.data() + at);
}

struct RleHeader {
    quint32 headerSize = 0;
    qint32 width = 0;
    qint32 height = 0;
    quint16 bits = 0;
};

bool readHeader(const QByteArray& head, RleHeader& h)
{
    // The length is tested before any field is read, so the offsets read below lie inside head.
    if (head.size() < FileHeaderSize + InfoHeaderSize || !head.startsWith("BM"))
        return false;
    h.headerSize = u32(head, HeaderSizeAt);
    // Width and height are stored signed; the casts let a negative one fail the tests below.
    h.width = static_cast<qint32>(u32(head, WidthAt));
    h.height = static_cast<qint32>(u32(head, HeightAt));
    h.bits = u16(head, BitCountAt);
    const quint32 compression = u32(head, CompressionAt);
    // Runs are stored bottom-up only; a top-down height is left to Qt.
    return h.headerSize >= InfoHeaderSize && h.width > 0 && h.height > 0
           && ((compression == Rle8 && h.bits == 8) || (compression == Rle4 && h.bits == 4));
}

// Decodes the runs into rows of one byte a pixel, bottom row first, each row
// stride bytes long; the rows start zeroed.
void decodeRuns(const uchar* in, const uchar* end, bool four, int width, int height, int stride, uchar* rows)
{
    int x = 0;
    int y = 0;
    // A pixel outside the picture is dropped but still advances x, so an overlong run does not
    // spill into the next row.
    const auto put = [&](uchar index) {
        if (x < width && y < height)
            rows[qsizetype(y) * stride + x] = index;
        ++x;
    };
    while (y < height && end - in >= 2) {
        const int count = in[0];
        const uchar value = in[1];
        in += 2;
        if (count > 0) {
            // A 4-bit run alternates two colours, high half first: count 5 with value 0x12 gives
            // 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? uchar(i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // jump right and up
            if (end - in < 2)
                break;
            x += in[0];
            y += in[1];
            in += 2;
        } else { // value pixels stored one by one, padded to a whole word
            // Five 4-bit pixels take (5 + 1) / 2 = 3 bytes, and one byte of padding follows.
            const int bytes = four ? (value + 1) / 2 : value;
            // Data cut short ends the decoding, and the pixels not reached keep entry 0.
            if (end - in < bytes)
                break;
            for (int i = 0; i < value; ++i)
                put(four ? uchar(i % 2 ? in[i / 2] & 0x0F : in[i / 2] >> 4) : in[i]);
            in += bytes + (bytes % 2);
        }
    }
}

} // namespace

bool IsRleBitmap(const QByteArray& head)
{
    RleHeader h;
    return readHeader(head, h);
}

QByteArray ExpandRleBitmap(const QByteArray& file, qint64 maxBytes)
{
    RleHeader h;
    if (!readHeader(file, h))
        return {};
    // BMP rows are padded to a multiple of four bytes: a width of 5 takes 8.
    const int stride = (h.width + 3) & ~3;
    const qint64 pixelBytes = qint64(stride) * h.height;
    if (stride <= 0 || pixelBytes > maxBytes)
        return {};
    const qint64 paletteAt = FileHeaderSize + qint64(h.headerSize);
    const quint32 coloursUsed = u32(file, ColoursUsedAt);
    // A count of 0 stands for the full palette, 256 or 16 entries by depth; a count beyond that is
    // cut to the same number.
    const qint64 colours = coloursUsed == 0 || coloursUsed > (1u << h.bits) ? (1 << h.bits) : coloursUsed;
    const qint64 pixelsAt = u32(file, PixelsOffsetAt);
    // The palette must be complete and the pixels must start after it, within the file; the memcpy
    // and the decodeRuns range below rely on this.
    if (paletteAt + colours * 4 > file.size() || pixelsAt > file.size() || pixelsAt < paletteAt + colours * 4)
        return {};

    QByteArray out;
    // The new pixels follow the palette directly, so any gap the file had there is dropped.
    const qint64 newPixelsAt = paletteAt + colours * 4;
    out.resize(newPixelsAt + pixelBytes);
    std::memcpy(out.data(), file.constData(), size_t(newPixelsAt)); // headers and palette
    std::memset(out.data() + newPixelsAt, 0, size_t(pixelBytes));
    put32(out, 2, quint32(out.size()));
    put32(out, PixelsOffsetAt, quint32(newPixelsAt));
    // Both depths become one byte a pixel, the form decodeRuns writes.
    qToLittleEndian<quint16>(8, out.data() + BitCountAt);
    put32(out, CompressionAt, 0);
    put32(out, ImageSizeAt, quint32(pixelBytes));
    // Written out even if the file said 0: at 8 bits that would now mean 256 entries, while a
    // 4-bit file has at most 16.
    put32(out, ColoursUsedAt, quint32(colours));

    const auto* in = reinterpret_cast<const uchar*>(file.constData());
    decodeRuns(in + pixelsAt, in + file.size(), h.bits == 4, h.width, h.height, stride,
               reinterpret_cast<uchar*>(out.data() + newPixelsAt));
    return out;
}

} // namespace vexlo
