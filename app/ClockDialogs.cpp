// SPDX-License-Identifier: MIT

#include "app/ClockDialogs.h"

#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "alarms/TForm5.h"
#include "app/DialogWindows.h"
#include "app/FreedMemory.h"
#include "app/StartupFonts.h"
#include "app/TForm1.h"
#include "options/TForm4.h"
#include "options/TForm6.h"
#include "platform/widgets/DeferredPolish.h"
#include "ranges/TForm7.h"
#include "ranges/TForm8.h"

namespace vexlo {

ClockDialogs::ClockDialogs(TForm1& clock, DialogWindows& placement) : clock_(clock), placement_(placement) {}

ClockDialogs::~ClockDialogs() = default;

template <class Form>
Form& ClockDialogs::made(std::unique_ptr<Form>& form, bool placesItself)
{
    // Its texts are measured as it is made, and again as it shows, with
    // every font.
    BringBackAllFonts();
    if (!form) {
        form = std::make_unique<Form>(clock_.state());
        placement_.keep(*form, placesItself ? DialogPlacement::OwnPlace : DialogPlacement::Centred);
        DeferPolishUntilShown(*form);
        // What the dialog needed while open is given back once it closed and
        // its command ran.
        QObject::connect(form.get(), &QDialog::finished, form.get(), [] { GiveBackFreedMemorySoon(); });
    }
    return *form;
}

TForm2& ClockDialogs::form2()
{
    return made(form2_, false);
}

TForm3& ClockDialogs::form3()
{
    return made(form3_, false);
}

TForm4& ClockDialogs::form4()
{
    if (form4_)
        return made(form4_, false);
    // Made at start-up, the options dialog would have begun the count of
    // changes there; made now, it must not forget the changes since.
    ClockState& state = clock_.state();
    const auto changesSoFar = state.SettingsChangeCount;
    TForm4& options = made(form4_, false);
    state.SettingsChangeCount = changesSoFar;
    options.setPictureFramer([this] { return form6().exec() == QDialog::Accepted; });
    TForm1* clock = &clock_;
    QObject::connect(&options, &TForm4::applyRequested, clock,
                     [clock, &options] { clock->ApplyOptions(options.choice()); });
    QObject::connect(&options, &TForm4::opacityChanged, clock, [clock](int alpha) { clock->ShowAtOpacity(alpha); });
    return options;
}

TForm5& ClockDialogs::form5()
{
    // The notification puts itself in the middle of the screen each time.
    return made(form5_, true);
}

TForm6& ClockDialogs::form6()
{
    return made(form6_, false);
}

TForm7& ClockDialogs::form7()
{
    return made(form7_, true);
}

TForm8& ClockDialogs::form8()
{
    return made(form8_, true);
}

} // namespace vexlo
