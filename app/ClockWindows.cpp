// SPDX-License-Identifier: MIT

#include "app/ClockWindows.h"

#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "alarms/TForm5.h"
#include "app/ClockMenu.h"
#include "app/DialogWindows.h"
#include "app/ScreenChanges.h"
#include "app/TForm1.h"
#include "options/TForm4.h"
#include "options/TForm6.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/widgets/DeferredPolish.h"
#include "ranges/TForm7.h"
#include "ranges/TForm8.h"

namespace vexlo {

ClockWindows::ClockWindows() = default;
ClockWindows::~ClockWindows()
{
    // Dialogs first: they hold the clock window's state by reference.
    form8.reset();
    form7.reset();
    form6.reset();
    form5.reset();
    form4.reset();
    form3.reset();
    form2.reset();
    form1.reset();
}
ClockWindows::ClockWindows(ClockWindows&&) noexcept = default;
ClockWindows& ClockWindows::operator=(ClockWindows&&) noexcept = default;

ClockWindows CreateClockWindows(const QString& programDirectory)
{
    ClockWindows w;
    w.form1 = std::make_unique<TForm1>(programDirectory);
    ClockState& state = w.form1->state();
    w.form2 = std::make_unique<TForm2>(state);
    w.form3 = std::make_unique<TForm3>(state);
    w.form4 = std::make_unique<TForm4>(state);
    w.form5 = std::make_unique<TForm5>(state);
    w.form6 = std::make_unique<TForm6>(state);
    w.form7 = std::make_unique<TForm7>(state);
    w.form8 = std::make_unique<TForm8>(state);

    TForm1* clock = w.form1.get();
    // Owned by the clock window.
    new ClockMenu(*clock, {w.form2.get(), w.form3.get(), w.form4.get(), w.form5.get(), w.form6.get(), w.form7.get(),
                           w.form8.get()});
    clock->setAlarmNotification(w.form5.get());
    TForm6* framing = w.form6.get();
    TForm4* options = w.form4.get();
    options->setPictureFramer([framing] { return framing->exec() == QDialog::Accepted; });
    QObject::connect(options, &TForm4::applyRequested, clock,
                     [clock, options] { clock->ApplyOptions(options->choice()); });
    QObject::connect(w.form4.get(), &TForm4::opacityChanged, clock,
                     [clock](int alpha) { clock->ShowAtOpacity(alpha); });

    // Owned by the clock window, which outlives every dialog's use of them.
    auto* dialogWindows = new DialogWindows(*clock, clock);
    // The notification and the range dialogs put themselves where they open.
    for (QWidget* dialog : std::initializer_list<QWidget*>{w.form2.get(), w.form3.get(), w.form4.get(), w.form5.get(),
                                                           w.form6.get(), w.form7.get(), w.form8.get()}) {
        const bool placesItself = dialog == w.form5.get() || dialog == w.form7.get() || dialog == w.form8.get();
        dialogWindows->keep(*dialog, placesItself ? DialogPlacement::OwnPlace : DialogPlacement::Centred);
        DeferPolishUntilShown(*dialog);
    }
    new ScreenChanges([clock] { clock->KeepOnScreen(); }, clock);
    if (RunsOnX11())
        RefuseCompositorShadow(clock->winId());
    new CompositorWatch([clock](WindowShaping shaping) { clock->SetShaping(shaping); }, clock);
    return w;
}

} // namespace vexlo
