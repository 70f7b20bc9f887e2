// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QMenu;

namespace vexlo {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;

// The dialogs of the program, created after the clock window, in order.
struct ClockDialogs {
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
    TForm4* form4 = nullptr;
    TForm5* form5 = nullptr;
    TForm6* form6 = nullptr;
    TForm7* form7 = nullptr;
    TForm8* form8 = nullptr;
};

// The clock's menu and the commands it runs: most open a dialog; the options
// hold the clock still while they are open and apply what was chosen.
class ClockMenu : public QObject {
public:
    // Builds the menu from the clock window's commands (the actions of its
    // form) and hands it to the clock; owned by the clock window.
    ClockMenu(TForm1& clock, const ClockDialogs& dialogs);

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
    ClockDialogs dialogs_;
    QMenu* menu_;
};

} // namespace vexlo
