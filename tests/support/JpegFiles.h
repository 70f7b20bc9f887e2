// SPDX-License-Identifier: MIT

#pragma once

// JPEG files written row by row with libjpeg, so that a photo of many
// megapixels is made without holding it, and in the colour spaces Qt's own
// writer never produces (CMYK and YCCK, stored inverted as Adobe's
// applications store them).

#include <QRgb>
#include <QString>

#include <cstdio>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace vexlo::testing {

enum class JpegInk { Rgb, InvertedCmyk, InvertedYcck };

// The colour of each pixel of a width x height picture.
using PixelColour = std::function<QRgb(int x, int y)>;

inline bool writeJpeg(const QString& path, int width, int height, const PixelColour& colour, JpegInk ink = JpegInk::Rgb,
                      int quality = 90)
{
    std::FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    const bool rgb = ink == JpegInk::Rgb;
    info.input_components = rgb ? 3 : 4;
    info.in_color_space = rgb ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    if (ink == JpegInk::InvertedYcck)
        jpeg_set_colorspace(&info, JCS_YCCK); // writes the Adobe marker, as JCS_CMYK does
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * info.input_components);
    for (int y = 0; y < height; ++y) {
        JSAMPLE* p = row.data();
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour(x, y);
            if (rgb) {
                *p++ = static_cast<JSAMPLE>(qRed(c));
                *p++ = static_cast<JSAMPLE>(qGreen(c));
                *p++ = static_cast<JSAMPLE>(qBlue(c));
            } else {
                // No black ink; inverted, so each byte is 255 minus its ink.
                *p++ = static_cast<JSAMPLE>(qRed(c));
                *p++ = static_cast<JSAMPLE>(qGreen(c));
                *p++ = static_cast<JSAMPLE>(qBlue(c));
                *p++ = 255;
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0;
}

// What a camera sees more or less: smooth light with fine detail on it, so
// that the file is about as large as a photo of its size.
inline QRgb photoLike(int x, int y)
{
    const unsigned noise = (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u);
    const int grain = static_cast<int>((noise >> 13) & 31);
    return qRgb((x / 37 + grain) & 255, (y / 29 + grain) & 255, ((x + y) / 53 + grain) & 255);
}

} // namespace vexlo::testing
