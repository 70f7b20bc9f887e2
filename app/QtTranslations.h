// SPDX-License-Identifier: MIT

#pragma once

class QCoreApplication;

namespace vexlo {

// Qt's own dialogs (the colour and file choosers, standard buttons) speak
// French like the rest of the clock, whatever the user's locale. Answers false
// when Qt's French texts are not installed; the dialogs then stay in English.
bool InstallFrenchQtTexts(QCoreApplication& application);

} // namespace vexlo
