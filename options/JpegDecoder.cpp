/*
 * Decodes a JPEG with libjpeg straight into a 32-bit QImage, within limits on picture size and
 * scan count. DecodeJpegFile opens the path and hands the stream to a Decoding, which decode works
 * on. onError and onProgress reach that Decoding through an owner pointer and longjmp back into
 * decode, which then frees the decompressor and drops the partial image. The outcome starts as
 * Rejected and changes only for a more exact reason or success.
 */
#include "options/JpegDecoder.h"

#include "platform/RegularFile.h"

#include <QImageReader>
#include <QSysInfo>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <limits>

#include <jpeglib.h>
#include <unistd.h>

namespace vexlo {

namespace {

// QImage::Format_RGB32 holds 0xffRRGGBB in native byte order.
constexpr J_COLOR_SPACE NativeRgb32 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct Decoding;

// base stands first, so the pointer libjpeg keeps to it can be cast back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    Decoding* owner;
};

struct ProgressMonitor {
    jpeg_progress_mgr base;
    Decoding* owner;
};

// Everything that setjmp must not see change lives outside decode's frame.
struct Decoding {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    ProgressMonitor progress{};
    std::jmp_buf jump;
    std::FILE* file = nullptr;
    JpegLimits limits{};
    JpegOutcome outcome = JpegOutcome::Rejected;
    QImage image;

    ~Decoding()
    {
        if (file)
            std::fclose(file);
    }
};

[[noreturn]] void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->owner->jump, 1);
}

// Warnings are dropped unprinted and do not end the decoding.
void onMessage(j_common_ptr) {}

void onProgress(j_common_ptr info)
{
    Decoding* d = reinterpret_cast<ProgressMonitor*>(info->progress)->owner;
    // With a limit of 256, scan 257 is the first to stop the decoding.
    if (d->info.input_scan_number > d->limits.maxScans) {
        d->outcome = JpegOutcome::TooManyScans;
        std::longjmp(d->jump, 1);
    }
}

bool decode(Decoding& d)
{
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = onError;
    d.errors.base.output_message = onMessage;
    d.errors.owner = &d;
    d.progress.base.progress_monitor = onProgress;
    d.progress.owner = &d;
    if (setjmp(d.jump)) {
        jpeg_destroy_decompress(&d.info);
        d.image = QImage();
        return false;
    }
    jpeg_create_decompress(&d.info);
    // Set only now, because creating the decompressor clears the struct except for a few fields
    // such as err.
    d.info.progress = &d.progress.base;
    // libjpeg's own buffers (a progressive picture keeps all its coefficients) stay bounded too.
    d.info.mem->max_memory_to_use = static_cast<long>(std::min<qint64>(2 * d.limits.maxImageBytes, LONG_MAX));
    jpeg_stdio_src(&d.info, d.file);
    jpeg_read_header(&d.info, TRUE);
    // Must follow the header, whose reading sets a default output colour space.
    d.info.out_color_space = NativeRgb32;
    jpeg_calc_output_dimensions(&d.info);
    // 8000 by 6000 pixels need 192,000,000 bytes, which a limit of 128 MiB, 134,217,728 bytes,
    // refuses.
    if (qint64(d.info.output_width) * qint64(d.info.output_height) * 4 > d.limits.maxImageBytes) {
        d.outcome = JpegOutcome::TooLarge;
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    // A file of several scans is read to its end in here, with onProgress watching the scan
    // number.
    jpeg_start_decompress(&d.info);
    d.image = QImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height),
                     QImage::Format_RGB32);
    if (d.image.isNull()) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = d.image.scanLine(static_cast<int>(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    d.outcome = JpegOutcome::Decoded;
    return true;
}

} // namespace

JpegLimits DefaultJpegLimits()
{
    // Qt reads an allocation limit of 0 as no limit at all.
    const int megabytes = QImageReader::allocationLimit();
    // A quarter of the maximum, so that decode can double it without overflow.
    const qint64 bytes = megabytes > 0 ? qint64(megabytes) * 1024 * 1024 : std::numeric_limits<qint64>::max() / 4;
    return {bytes, 256};
}

JpegDecoding DecodeJpegFile(const QString& path, const JpegLimits& limits)
{
    RegularFile regular(path);
    if (regular.status() != RegularFile::Status::Open)
        return {{}, JpegOutcome::Unreadable};
    Decoding d;
    d.limits = limits;
    const int fd = regular.release();
    d.file = ::fdopen(fd, "rb");
    // Without a stream the descriptor is still this function's to close; with one, Decoding's
    // destructor closes both.
    if (!d.file) {
        ::close(fd);
        return {{}, JpegOutcome::Unreadable};
    }
    if (!decode(d))
        return {{}, d.outcome};
    return {std::move(d.image), JpegOutcome::Decoded};
}

} // namespace vexlo
