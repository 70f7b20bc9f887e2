// SPDX-License-Identifier: MIT

#include "app/ClockWindows.h"

#include "app/ClockDialogs.h"
#include "app/ClockMenu.h"
#include "app/DialogWindows.h"
#include "app/ScreenChanges.h"
#include "app/TForm1.h"
#include "platform/desktop/WindowSystem.h"

namespace vexlo {

ClockWindows::ClockWindows() = default;
ClockWindows::~ClockWindows()
{
    // Dialogs first: they hold the clock window's state by reference.
    dialogs.reset();
    form1.reset();
}
ClockWindows::ClockWindows(ClockWindows&&) noexcept = default;
ClockWindows& ClockWindows::operator=(ClockWindows&&) noexcept = default;

ClockWindows CreateClockWindows(const QString& programDirectory)
{
    ClockWindows w;
    w.form1 = std::make_unique<TForm1>(programDirectory);
    TForm1* clock = w.form1.get();
    // Owned by the clock window, which outlives every dialog's use of them.
    auto* dialogWindows = new DialogWindows(*clock, clock);
    w.dialogs = std::make_unique<ClockDialogs>(*clock, *dialogWindows);
    ClockDialogs* dialogs = w.dialogs.get();
    // Owned by the clock window.
    new ClockMenu(*clock, *dialogs);
    clock->setAlarmNotification([dialogs] { return &dialogs->form5(); });
    new ScreenChanges([clock] { clock->KeepOnScreen(); }, clock);
    if (RunsOnX11())
        RefuseCompositorShadow(clock->winId());
    new CompositorWatch([clock](WindowShaping shaping) { clock->SetShaping(shaping); }, clock);
    return w;
}

} // namespace vexlo
