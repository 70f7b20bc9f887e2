// SPDX-License-Identifier: MIT

#include "app/Skin.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QStyleFactory>
#include <QWidget>

static void loadSkinResources()
{
    Q_INIT_RESOURCE(vexlo);
}

namespace vexlo {

namespace {
const char* const SkinnedProperty = "vexloSkinned";
} // namespace

WindowSkin::WindowSkin(QApplication& application)
{
    loadSkinResources();
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFile file(QStringLiteral(":/vexlo/skin.qss"));
    if (file.open(QIODevice::ReadOnly))
        sheet_ = QString::fromUtf8(file.readAll());
    application.installEventFilter(this);
}

bool WindowSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && watched->isWidgetType() && !sheet_.isEmpty()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Ahead of a sheet the window may have of its own, which then refines it.
        if (widget->isWindow() && !widget->property(SkinnedProperty).toBool()) {
            widget->setProperty(SkinnedProperty, true);
            // Under sheets, a widget with a sheet of its own would take the
            // program's default font rather than the one its form gives it:
            // it keeps the one it has.
            for (QWidget* child : widget->findChildren<QWidget*>())
                if (!child->styleSheet().isEmpty() && !child->testAttribute(Qt::WA_SetFont))
                    child->setFont(child->font());
            widget->setStyleSheet(sheet_ + widget->styleSheet());
        }
    }
    return false;
}

} // namespace vexlo
