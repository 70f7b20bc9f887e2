// SPDX-License-Identifier: MIT

#include "app/ClockMenu.h"

#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "app/ClockDialogs.h"
#include "app/ClockTimers.h"
#include "app/StartupFonts.h"
#include "app/TForm1.h"
#include "options/TForm4.h"
#include "ranges/RangeCommands.h"
#include "ranges/TForm7.h"
#include "ranges/TForm8.h"

#include <QAction>
#include <QMenu>

namespace vexlo {

namespace {

// The menu's items in order, by their names in the clock's form; a
// separator runs nothing.
struct MenuItem {
    const char* name;
    // Null marks a separator, which then needs no action in the form.
    void (ClockMenu::*run)();
};

} // namespace

// Both this object and the menu are children of the clock window, which deletes them. The window's
// actions must already exist under the names listed below, because they are looked up here and not
// created.
ClockMenu::ClockMenu(TForm1& clock, ClockDialogs& dialogs)
    : QObject(&clock),
      clock_(clock),
      dialogs_(dialogs),
      menu_(new QMenu(&clock))
{
    const MenuItem items[] = {
        {"Alarme1", &ClockMenu::Alarme1Click},
        {"Liste", &ClockMenu::ListeClick},
        {"N3", nullptr},
        {"Plagehoraire1", &ClockMenu::Plagehoraire1Click},
        {"Listeplages1", &ClockMenu::Listeplages1Click},
        {"N2", nullptr},
        {"Options1", &ClockMenu::Options1Click},
        {"N1", nullptr},
        {"Reduire1", &ClockMenu::Reduire1Click},
        {"Quitter1", &ClockMenu::Quitter1Click},
    };
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    for (const MenuItem& item : items) {
        const QString name = QLatin1String(item.name);
        if (!item.run) {
            menu_->addSeparator()->setObjectName(name);
            continue;
        }
        // Only the window's own children are searched, so an action of the same name deeper in the
        // widget tree is never taken by mistake.
        QAction* action = clock.findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
        Q_ASSERT(action);
        menu_->addAction(action);
        connect(action, &QAction::triggered, this, item.run);
    }
    // The menu measures its texts once it has said it is about to show.
    connect(menu_, &QMenu::aboutToShow, this, [] { BringBackAllFonts(); });
    // Handed over last, when the menu is complete.
    clock.setMenu(menu_);
}

void ClockMenu::Alarme1Click()
{
    // The dialog is made by this call if it was not yet, so the first opening costs more than the
    // later ones.
    dialogs_.form2().Execute();
}

void ClockMenu::ListeClick()
{
    dialogs_.form3().exec();
}

void ClockMenu::Plagehoraire1Click()
{
    AddTimeRange(clock_.state(), dialogs_.form7(), &clock_);
}

void ClockMenu::Listeplages1Click()
{
    ListTimeRanges(dialogs_.form8());
}

// Runs in a fixed order: the timers stop before the dialog is even made, the size box is set from
// the current settings before it shows, and the timers start again only after the choice has been
// applied.
void ClockMenu::Options1Click()
{
    ClockTimers& timers = clock_.timers();
    timers.stopAll();
    TForm4& options = dialogs_.form4();
    ClockState& state = clock_.state();
    options.setSizeBox(state.ClockSettings.SIZE);
    // The result is not looked at: what the dialog holds when it closes is applied, whichever way
    // it was closed.
    options.exec();
    // The sound is stored separately because it comes from soundChoice(), not through the choice
    // handed to ApplyOptions.
    state.ClockSettings.SON = options.soundChoice();
    clock_.ApplyOptions(options.choice());
    timers.startAll();
}

void ClockMenu::Reduire1Click()
{
    // Only the frames stop here, not all timers as for the options; the window's restore event
    // starts the hands again.
    clock_.timers().stopFrames();
    clock_.showMinimized();
}

void ClockMenu::Quitter1Click()
{
    clock_.close();
}

} // namespace vexlo
