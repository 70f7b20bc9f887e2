// SPDX-License-Identifier: MIT

#include "app/ScreenChanges.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace vexlo {

ScreenChanges::ScreenChanges(std::function<void()> changed, QObject* parent)
    : QObject(parent),
      changed_(std::move(changed)),
      settle_(new QTimer(this))
{
    settle_->setSingleShot(true);
    // Each change starts the wait again: changes at 0, 100 and 200 ms make one call at about 450
    // ms.
    settle_->setInterval(250);
    connect(settle_, &QTimer::timeout, this, [this] { changed_(); });
    auto* application = qGuiApp;
    // A new screen must be followed too, or its later resizes would go unnoticed. Qt drops the
    // connections of a destroyed screen by itself.
    connect(application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        follow(screen);
        settle_->start();
    });
    connect(application, &QGuiApplication::screenRemoved, settle_, qOverload<>(&QTimer::start));
    connect(application, &QGuiApplication::primaryScreenChanged, settle_, qOverload<>(&QTimer::start));
    // Screens present from the start send no screenAdded, so they are followed here.
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
}

void ScreenChanges::follow(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, settle_, qOverload<>(&QTimer::start));
    connect(screen, &QScreen::availableGeometryChanged, settle_, qOverload<>(&QTimer::start));
}

} // namespace vexlo
