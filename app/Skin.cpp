// SPDX-License-Identifier: MIT

#include "app/Skin.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>

static void loadSkinResources()
{
    Q_INIT_RESOURCE(vexlo);
}

namespace vexlo {

void ApplySkin(QApplication& application)
{
    loadSkinResources();
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFile sheet(QStringLiteral(":/vexlo/skin.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

} // namespace vexlo
