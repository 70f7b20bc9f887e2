// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Canvas.h"
#include "render/ClockPalette.h"
#include "render/ClockStartup.h"
#include "render/DialGeometry.h"
#include "render/FacePainter.h"
#include "support/QtPrinters.h"
#include "state/ClockState.h"

#include <QDate>
#include <QImage>

namespace vexlo::testing {

// A clock as start-up leaves it, without a settings file or a window: default
// settings at the given diameter, French day names, a gradient face.
inline ClockState makeClock(int size = 180, const QDate& today = QDate(2026, 12, 12))
{
    ClockState state;
    state.Locale = QLocale(QLocale::French, QLocale::France);
    ClockStartup startup;
    startup.settings.SIZE = size;
    startup.today = today;
    PrepareClock(state, startup);
    return state;
}

// A picture whose every row and column has a colour of its own.
inline QImage stripedPicture(int width = 300, int height = 300)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + 3 * y) % 256));
    return picture;
}

// Switches a clock to a picture face showing the striped picture.
inline void usePictureFace(ClockState& state, const QDate& today = QDate(2026, 12, 12))
{
    state.PictureBitmap = stripedPicture();
    state.ClockSettings.BITMAP = QStringLiteral("/pictures/stripes.bmp");
    state.ClockSettings.FOND = FaceKind::Picture;
    PrepareFaceBitmaps(state, true, false, today);
}

// The colour a canvas resolves a colour value to, as a pixel reads back.
inline Colour drawn(Colour colour)
{
    return qrgbToColour(ResolveColour(colour));
}

inline Colour pixelAt(const QImage& image, int x, int y)
{
    return qrgbToColour(image.pixel(x, y));
}

inline Colour paletteColour(const ClockState& state, int index)
{
    const PaletteEntry& e = state.ClockPalette[static_cast<std::size_t>(index)];
    return rgbColour(e.red, e.green, e.blue);
}

// Number of pixels of a colour within a rectangle of the image.
inline int countColour(const QImage& image, Colour colour, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pixelAt(image, x, y) == colour)
                ++count;
    return count;
}

} // namespace vexlo::testing
