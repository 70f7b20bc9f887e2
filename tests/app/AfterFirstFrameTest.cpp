// SPDX-License-Identifier: MIT

#include "app/AfterFirstFrame.h"
#include "support/Polling.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Runs the event loop until the condition holds.
bool EventsUntil(const std::function<bool()>& condition)
{
    return testing::waitUntil(
        [&] {
            // Events are handled before each check, so even a condition that is already true is
            // judged only after a round of the loop.
            QCoreApplication::processEvents();
            return condition();
        },
        10000, 10);
}

// Notes whether it has painted when the work runs.
class PaintedWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::black);
    }
};

TEST(AfterFirstFrame, TheWorkRunsOnceAfterTheFirstPaintWhetherTheWindowWasExposedBeforeOrAfter)
{
    // Both orders are tried because a window exposed beforehand may send no further expose event
    // to wait for.
    for (const bool exposedFirst : {false, true}) {
        SCOPED_TRACE(exposedFirst ? "made once the window was exposed" : "made before the window was exposed");
        PaintedWindow window;
        window.resize(60, 60);
        window.show();
        if (exposedFirst) {
            // Exposure alone is not enough here: the window may be exposed before its first paint
            // event is handled. windowHandle() is valid because show() has created the native
            // window.
            ASSERT_TRUE(EventsUntil([&] { return window.windowHandle()->isExposed() && window.paints > 0; }));
        }
        int runs = 0;
        // No paint count can be -1, so the value tells work that never ran from work that ran
        // before any paint, which would leave 0.
        int paintsSeen = -1;
        const AfterFirstFrame after(window, [&] {
            ++runs;
            paintsSeen = window.paints;
        });
        // No events have been handled since the object was made, so a count of 1 here would mean
        // that its constructor called the work directly.
        EXPECT_EQ(runs, 0) << "ran before the event loop";
        ASSERT_TRUE(EventsUntil([&] { return runs > 0; }));
        EXPECT_GT(paintsSeen, 0) << "ran before the window was drawn";

        // Shown again, the window is exposed again; the work is done.
        window.hide();
        window.show();
        ASSERT_TRUE(EventsUntil([&] { return window.windowHandle()->isExposed(); }));
        // One more round lets a second run queued by the new exposure happen before the count is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 1);
    }
}

} // namespace
} // namespace vexlo
