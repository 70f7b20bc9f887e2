// SPDX-License-Identifier: MIT

#include "platform/widgets/StandardIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

namespace vexlo {

namespace {

class StandardIconEngine : public QIconEngine {
public:
    explicit StandardIconEngine(QStyle::StandardPixmap which) : which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The style's icon is asked at a ratio of 1: the size given here is
    // already in the pixels the caller wants.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // Asked for in device pixels, which the style's icon counts from the
    // logical size again.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state).size().boundedTo(size);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Known not to be null without loading it, so a button sizes itself for
    // an icon while its dialog is still closed.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("vexlo.standard"); }
    QIconEngine* clone() const override { return new StandardIconEngine(which_); }

private:
    const QIcon& icon()
    {
        if (icon_.isNull())
            icon_ = QApplication::style()->standardIcon(which_);
        return icon_;
    }

    QStyle::StandardPixmap which_;
    QIcon icon_;
};

} // namespace

QIcon StandardIconWhenDrawn(QStyle::StandardPixmap which)
{
    // The icon owns its engine.
    return QIcon(new StandardIconEngine(which));
}

} // namespace vexlo
