// SPDX-License-Identifier: MIT

#pragma once

#include <QLocale>

namespace vexlo {

// The locale the clock names days and months in: the system's, unless the
// system names no language (the C or POSIX locale of many servers, containers
// and fresh installs), whose English names would stand among the program's
// French texts; then French.
QLocale DateNamesLocale(const QLocale& system = QLocale::system());

} // namespace vexlo
