// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <functional>

class QWidget;
class QWindow;

namespace vexlo {

// Runs work once, after the window has been shown and drawn for the first
// time: what its first frame does not need no longer stands before it.
// Construct it once the window is shown.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget& window, std::function<void()> work, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runSoon();

    QWindow* window_ = nullptr;
    std::function<void()> work_;
};

} // namespace vexlo
