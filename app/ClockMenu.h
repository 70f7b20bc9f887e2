// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QMenu;

namespace vexlo {

class ClockDialogs;
class TForm1;

// The clock's menu and the commands it runs: most open a dialog; the options
// hold the clock still while they are open and apply what was chosen.
class ClockMenu : public QObject {
public:
    // Builds the menu from the clock window's commands (the actions of its
    // form) and hands it to the clock; owned by the clock window.
    ClockMenu(TForm1& clock, ClockDialogs& dialogs);

    QMenu* menu() const { return menu_; }

private:
    void Alarme1Click();       // "Alarme"
    void ListeClick();         // "Liste alarmes"
    void Plagehoraire1Click(); // "Plage horaire"
    void Listeplages1Click();  // "Liste plages"
    void Options1Click();      // "Options"
    void Reduire1Click();      // "Réduire"
    void Quitter1Click();      // "Quitter"

    TForm1& clock_;
    ClockDialogs& dialogs_;
    QMenu* menu_;
};

} // namespace vexlo
