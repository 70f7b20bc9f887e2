// SPDX-License-Identifier: MIT

#include "platform/widgets/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace vexlo {

namespace {

// Where a widget keeps the role given to it.
constexpr char RoleProperty[] = "vexloAccessibleRole";

QAccessibleInterface* interfaceWithGivenRole(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    // Qt asks its installed factories in turn for each class of the object,
    // from the most derived up: ours answers for our own classes, which Qt's
    // widget factory does not know, and returns nothing for the rest.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceWithGivenRole);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(RoleProperty, static_cast<int>(role));
    // An interface made earlier (a name set while a reader listened) keeps
    // its old role in Qt's cache until it is dropped.
    if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(widget);
        existing && existing->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

} // namespace vexlo
