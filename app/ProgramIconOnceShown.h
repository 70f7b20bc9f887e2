// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace vexlo {

// Gives the program's windows their icon just after the first of them is on
// the screen, rather than before the clock's first frame: finding the icon in
// the desktop's theme, then drawing it at each size a task bar reads, takes
// longer than building the clock. No task bar shows an icon before the
// window it belongs to, and each takes a new one when a window is given it.
// A window that stays covered is given it all the same once the longest wait
// has passed.
class ProgramIconOnceShown : public QObject {
public:
    ProgramIconOnceShown(std::function<QIcon()> icon, std::chrono::milliseconds longest, QObject* parent = nullptr);

    // Whether the windows have been given the icon.
    bool given() const { return given_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void give();

    const std::function<QIcon()> icon_;
    QTimer longest_;
    bool given_ = false;
};

} // namespace vexlo
