// SPDX-License-Identifier: MIT

// The clock's window carries the program's own icon and its window class, as
// task bars and window switchers read them, under a window manager.

#include "support/RealClock.h"
#include "support/WindowManager.h"

#include <QSvgRenderer>
#include <QPainter>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace vexlo {
namespace {

using namespace vexlo::testing;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// A property of the window as its bytes, empty when it has none.
QByteArray property(const QString& window, const char* name)
{
    const ToolsDisplay display;
    xcb_connection_t* connection = display.get();
    if (!connection)
        return {};
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.toUInt()),
                                                atom(connection, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
                               nullptr);
    if (!reply)
        return {};
    const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return bytes;
}

// The pictures of _NET_WM_ICON by size: each a width, a height and as many
// 32-bit ARGB pixels, unpremultiplied, in the server's byte order (ours).
std::map<int, QImage> iconPictures(const QByteArray& bytes)
{
    std::map<int, QImage> pictures;
    const auto* words = reinterpret_cast<const std::uint32_t*>(bytes.constData());
    const std::size_t count = static_cast<std::size_t>(bytes.size()) / 4;
    for (std::size_t at = 0; at + 2 <= count;) {
        const int width = static_cast<int>(words[at]), height = static_cast<int>(words[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + std::size_t(width) * std::size_t(height) > count)
            break;
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, words[at + std::size_t(y) * std::size_t(width) + std::size_t(x)]);
        pictures[width] = picture;
        at += std::size_t(width) * std::size_t(height);
    }
    return pictures;
}

// The program's SVG as a renderer draws it at that size.
QImage renderedIcon(int side)
{
    QSvgRenderer renderer(QStringLiteral(VEXLO_ICON_PATH));
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

// The largest difference of one channel, alpha included, between the two.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Colours count only where they show.
            if (qAlpha(p) > 16 || qAlpha(q) > 16)
                largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            largest = std::max(largest, std::abs(qAlpha(p) - qAlpha(q)));
        }
    return largest;
}

class WindowIconJourney : public RealClock {
protected:
    WindowManager openbox;
};

TEST_F(WindowIconJourney, TheClockWindowCarriesTheProgramsIconAndClass)
{
    ASSERT_TRUE(openbox.start()) << "openbox did not start";
    startClock();
    ASSERT_FALSE(HasFatalFailure());

    // ICCCM: instance and class, each ended by a zero byte; the menu entry's
    // StartupWMClass names the class.
    EXPECT_EQ(property(window, "WM_CLASS"), QByteArray("vexlo\0vexlo\0", 12));

    std::map<int, QImage> pictures;
    ASSERT_TRUE(waitUntil([&] {
        pictures = iconPictures(property(window, "_NET_WM_ICON"));
        return !pictures.empty();
    })) << "the window has no icon";
    for (const auto& [side, picture] : pictures) {
        SCOPED_TRACE(side);
        ASSERT_EQ(picture.height(), side);
        // Drawn from the program's SVG, give or take the rounding of a
        // renderer's edges.
        const int difference = largestDifference(picture, renderedIcon(side));
        EXPECT_LE(difference, 8);
        std::printf("%d-pixel icon: channels at most %d from the SVG rendered\n", side, difference);
    }
}

} // namespace
} // namespace vexlo
