// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <functional>

class QScreen;
class QTimer;

namespace vexlo {

// Calls back once the screens have settled after a change: a screen added or
// removed, a new primary screen, a screen resized or moved, its work area
// changed (a panel appearing, growing or going). A burst of changes, as a
// monitor unplugged gives, makes one call.
class ScreenChanges : public QObject {
public:
    explicit ScreenChanges(std::function<void()> changed, QObject* parent = nullptr);

private:
    void follow(QScreen* screen);

    std::function<void()> changed_;
    QTimer* settle_;
};

} // namespace vexlo
