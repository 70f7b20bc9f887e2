// SPDX-License-Identifier: MIT

#pragma once

// Helpers for driving dialogs with the keyboard alone and reading what screen
// readers are told about their controls.

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace vexlo::testing {

// The object names of the controls Tab visits in window, from the one that
// has the focus until the focus comes back to it (at most 60 steps).
inline QStringList tabWalk(QWidget* window)
{
    QStringList names;
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != window)
        return names;
    QWidget* current = first;
    for (int step = 0; step < 60; ++step) {
        names << current->objectName();
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
        if (!current || current == first)
            break;
    }
    return names;
}

// What a screen reader hears as the name, or the description, of widget.
inline QString accessibleText(QObject* object, QAccessible::Text which = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(which) : QStringLiteral("<none>");
}

} // namespace vexlo::testing
