#include "app/Skin.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>

namespace vexlo {

void ApplySkin(QApplication& application)
{
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFile sheet(QStringLiteral(":/vexlo/skin.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

} // namespace vexlo
