// SPDX-License-Identifier: MIT

#include "platform/picture/JpegDecoder.h"

#include "platform/files/RegularFile.h"

#include <QImageReader>
#include <QSysInfo>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

namespace vexlo {

namespace {

// QImage::Format_RGB32 holds 0xffRRGGBB in native byte order.
constexpr J_COLOR_SPACE NativeRgb32 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct Decoding;

// base must stay the first member: libjpeg hands the callbacks a pointer to it, which they cast
// back to the whole struct to reach owner.
struct ErrorManager {
    jpeg_error_mgr base;
    Decoding* owner;
};

// Laid out like ErrorManager, for the same cast in onProgress.
struct ProgressMonitor {
    jpeg_progress_mgr base;
    Decoding* owner;
};

// Everything that setjmp must not see change lives outside decode's frame.
struct Decoding {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    ProgressMonitor progress{};
    // Set by decode and jumped to from the callbacks, so it is usable only while decode is
    // running.
    std::jmp_buf jump;
    std::FILE* file = nullptr;
    JpegLimits limits{};
    // Starts as Rejected, so a failure that sets nothing, such as a jump from onError, is reported
    // as refused content.
    JpegOutcome outcome = JpegOutcome::Rejected;
    QSize originalSize;
    QImage image;
    // Used when the rows are not the held picture's own: shrunk or converted.
    std::optional<PictureShrinker> shrinker;
    std::vector<QRgb> row;

    ~Decoding()
    {
        if (file)
            std::fclose(file);
    }
};

// libjpeg requires that error_exit never return; the jump lands in decode's setjmp branch, which
// cleans up.
[[noreturn]] void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->owner->jump, 1);
}

void onMessage(j_common_ptr) {}

void onProgress(j_common_ptr info)
{
    Decoding* d = reinterpret_cast<ProgressMonitor*>(info->progress)->owner;
    if (d->info.input_scan_number > d->limits.maxScans) {
        // Set before the jump, because the branch it lands in leaves outcome alone.
        d->outcome = JpegOutcome::TooManyScans;
        std::longjmp(d->jump, 1);
    }
}

bool inks(J_COLOR_SPACE space)
{
    return space == JCS_CMYK || space == JCS_YCCK;
}

// The size libjpeg decodes at a scale of 1/denominator.
QSize scaledSize(const jpeg_decompress_struct& info, unsigned denominator)
{
    // Rounds up as libjpeg does: a width of 1001 at 1/8 gives (1001 + 7) / 8 = 126.
    return {static_cast<int>((info.image_width + denominator - 1) / denominator),
            static_cast<int>((info.image_height + denominator - 1) / denominator)};
}

qint64 bytesOf(QSize size)
{
    // Widening the first factor makes the whole product 64-bit: 40000 x 40000 pixels take 6.4
    // billion bytes, more than an int holds.
    return qint64(size.width()) * size.height() * 4;
}

int longerSide(QSize size)
{
    return std::max(size.width(), size.height());
}

// The smallest scale that still gives the held size, then smaller ones
// while the decoding does not fit; false when none fits.
bool chooseScale(Decoding& d)
{
    // For 5000 x 3000 and a maxSide of 1024 the held side is 1024. Scales 1/2 (2500) and 1/4
    // (1250) still cover it, 1/8 (625) does not, so 1/4 is chosen if its 1250 x 750 x 4 = 3750000
    // bytes fit, and 1/8 is taken otherwise.
    const int heldLonger = longerSide(HeldPictureSize(scaledSize(d.info, 1), d.limits.maxSide));
    unsigned chosen = 1;
    for (const unsigned denominator : {2u, 4u, 8u}) {
        const bool coversHeld = longerSide(scaledSize(d.info, denominator)) >= heldLonger;
        if (!coversHeld && bytesOf(scaledSize(d.info, chosen)) <= d.limits.maxImageBytes)
            break;
        chosen = denominator;
    }
    d.info.scale_num = 1;
    d.info.scale_denom = chosen;
    return bytesOf(scaledSize(d.info, chosen)) <= d.limits.maxImageBytes;
}

// CMYK bytes to RGB in place, each pixel keeping its four bytes. Adobe's
// applications store each ink inverted (255 is none).
void inksToRgb(QRgb* pixels, int count, bool inverted)
{
    auto* bytes = reinterpret_cast<const uchar*>(pixels);
    for (int x = 0; x < count; ++x, bytes += 4) {
        // All four inks are read before the pixel is written, since both share the same bytes.
        int c = bytes[0], m = bytes[1], y = bytes[2], k = bytes[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Here 255 means no ink, so each channel is the light its ink lets through, dimmed by
        // black: c = 200 with k = 128 gives a red of 100.
        pixels[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

bool decode(Decoding& d)
{
    // The error handler and the jump target must be in place before jpeg_create_decompress, which
    // can itself fail.
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = onError;
    d.errors.base.output_message = onMessage;
    d.errors.owner = &d;
    d.progress.base.progress_monitor = onProgress;
    d.progress.owner = &d;
    // Reached a second time, with 1, after a longjmp from a callback. Destroying info is valid
    // even if its creation failed, because it started zeroed.
    if (setjmp(d.jump)) {
        jpeg_destroy_decompress(&d.info);
        d.image = QImage();
        return false;
    }
    jpeg_create_decompress(&d.info);
    // Set only after creation, which clears the fields of info other than err and client_data.
    d.info.progress = &d.progress.base;
    // libjpeg's own buffers (a progressive picture keeps all its coefficients) stay bounded too.
    d.info.mem->max_memory_to_use = static_cast<long>(std::min<qint64>(2 * d.limits.maxImageBytes, LONG_MAX));
    jpeg_stdio_src(&d.info, d.file);
    jpeg_read_header(&d.info, TRUE);
    // Kept before any limit is applied, so a picture refused later still reports its size.
    d.originalSize = {static_cast<int>(d.info.image_width), static_cast<int>(d.info.image_height)};
    const bool cmyk = inks(d.info.jpeg_color_space);
    // libjpeg turns YCCK into CMYK but neither into RGB, so inked pictures come out as CMYK and
    // inksToRgb finishes the work.
    d.info.out_color_space = cmyk ? JCS_CMYK : NativeRgb32;
    // Scale and colour space must be settled before jpeg_start_decompress, which derives
    // output_width and output_height from them.
    if (!chooseScale(d)) {
        d.outcome = JpegOutcome::TooLarge;
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_start_decompress(&d.info);
    const QSize decoded(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height));
    const QSize held = HeldPictureSize(decoded, d.limits.maxSide);
    if (held != decoded) {
        d.shrinker.emplace(decoded, held);
        if (!d.shrinker->valid()) {
            jpeg_destroy_decompress(&d.info);
            return false;
        }
    } else {
        d.image = QImage(held, QImage::Format_RGB32);
        if (d.image.isNull()) {
            jpeg_destroy_decompress(&d.info);
            return false;
        }
    }
    // row stays empty when libjpeg can write straight into the picture's own lines; the loop below
    // tells the cases apart by that.
    if (d.shrinker || cmyk)
        d.row.resize(size_t(decoded.width()));
    const bool inverted = d.info.saw_Adobe_marker;
    // jpeg_read_scanlines advances output_scanline, which is what ends this loop.
    while (d.info.output_scanline < d.info.output_height) {
        const int y = static_cast<int>(d.info.output_scanline);
        auto* target = d.row.empty() ? reinterpret_cast<QRgb*>(d.image.scanLine(y)) : d.row.data();
        JSAMPROW samples = reinterpret_cast<JSAMPROW>(target);
        jpeg_read_scanlines(&d.info, &samples, 1);
        if (cmyk)
            inksToRgb(target, decoded.width(), inverted);
        if (d.shrinker)
            d.shrinker->addRow(target);
        else if (target != reinterpret_cast<QRgb*>(d.image.scanLine(y)))
            std::copy_n(target, decoded.width(), reinterpret_cast<QRgb*>(d.image.scanLine(y)));
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    if (d.shrinker)
        d.image = d.shrinker->take();
    // Set only once jpeg_finish_decompress has passed, as an error there still jumps back and
    // drops the picture.
    d.outcome = JpegOutcome::Decoded;
    return true;
}

} // namespace

JpegLimits DefaultJpegLimits()
{
    // Qt reads an allocation limit of 0 as no limit at all.
    const int megabytes = QImageReader::allocationLimit();
    // The quarter leaves room for decode to double this value without overflowing.
    const qint64 bytes = megabytes > 0 ? qint64(megabytes) * 1024 * 1024 : std::numeric_limits<qint64>::max() / 4;
    return {bytes, 256};
}

JpegDecoding DecodeJpegFile(const QString& path, const JpegLimits& limits)
{
    RegularFile regular(path);
    if (regular.status() != RegularFile::Status::Open)
        return {{}, JpegOutcome::Unreadable, {}};
    Decoding d;
    d.limits = limits;
    // From here the descriptor is this function's to close, until fdopen succeeds and Decoding's
    // destructor closes the stream instead.
    const int fd = regular.release();
    d.file = ::fdopen(fd, "rb");
    if (!d.file) {
        ::close(fd);
        return {{}, JpegOutcome::Unreadable, {}};
    }
    if (!decode(d))
        return {{}, d.outcome, d.originalSize};
    return {std::move(d.image), JpegOutcome::Decoded, d.originalSize};
}

} // namespace vexlo
