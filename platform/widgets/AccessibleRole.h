// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>

class QWidget;

namespace vexlo {

// Gives a widget the accessible role that says what it is. Qt reports a
// plain QWidget, or a class of ours derived from one, as a "filler" to
// screen readers; a top-level window or a drawn picture should say so.
// Everything else of the widget's accessible face (its name, description,
// state, place) stays as Qt gives it. Any interface Qt made for the widget
// before is dropped, so the new role is what the next reader sees.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace vexlo
