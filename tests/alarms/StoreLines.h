// SPDX-License-Identifier: MIT

#pragma once

#include "state/AlarmStore.h"

#include <QStringList>

namespace vexlo::testing {

// Every line of the store, in its order.
inline QStringList storeLines(const AlarmStore& store)
{
    QStringList lines;
    for (int i = 0; i < store.count(); ++i)
        lines << store.line(i);
    return lines;
}

} // namespace vexlo::testing
