// SPDX-License-Identifier: MIT

#include "platform/widgets/StandardIcon.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// A button shown with an icon, as an image at a given pixel ratio.
QImage buttonWith(const QIcon& icon, qreal ratio)
{
    QPushButton button(QStringLiteral("Fermer"));
    button.setIcon(icon);
    button.resize(button.sizeHint());
    // The image is sized in device pixels and then told its ratio, so the button paints in logical
    // coordinates: an 80 by 24 button at ratio 2 fills 160 by 48 pixels.
    QImage image(button.size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, which would spoil the comparison wherever the button
    // paints nothing.
    image.fill(Qt::transparent);
    button.render(&image);
    return image;
}

TEST(StandardIcon, DrawsAsTheStylesOwnIconAtEveryRatio)
{
    // A named style keeps the icons independent of the desktop; the application takes ownership of
    // it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_DialogOkButton, QStyle::SP_DirOpenIcon, QStyle::SP_MediaPlay}) {
        const QIcon own = QApplication::style()->standardIcon(which);
        const QIcon deferred = StandardIconWhenDrawn(which);
        EXPECT_FALSE(deferred.isNull());
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "icon " << which << " at ratio " << ratio);
            EXPECT_EQ(buttonWith(deferred, ratio), buttonWith(own, ratio));
            // The icon is also asked for a pixmap directly, a path that does not go through a
            // button's painting.
            EXPECT_EQ(deferred.pixmap(QSize(16, 16), ratio).toImage(), own.pixmap(QSize(16, 16), ratio).toImage());
        }
    }
}

} // namespace
} // namespace vexlo
