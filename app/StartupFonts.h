// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QStringList>

namespace vexlo {

// Qt reads the list of every font the machine has the first time a text is
// measured, and keeps it to the end: on a desktop with thousands of fonts,
// megabytes the clock's face never looks at again. Until another window
// needs text, the fonts are only those of a few families.

// Leaves the program only the files that the families given resolve to in
// their regular style, with the machine's font settings unchanged: before any
// text is measured, or later, when Qt is made to read the list again. False,
// with every font kept, when the font configuration cannot be read as
// expected.
bool LimitFontsTo(const QStringList& families);

// Gives back every font and has Qt read the list again; nothing when the
// fonts were not limited.
void BringBackAllFonts();

// Whether the fonts are limited now.
bool FontsLimited();

// Whether the object is a window of the program other than the clock, whose
// class is given.
bool IsOtherWindow(const QMetaObject& clockClass, const QObject* object);

// Gives back every font as soon as a window other than the clock or a menu
// is polished (a dialog, a message box, a tooltip), before it measures any
// text, as often as the fonts were limited again since. A menu calls
// BringBackAllFonts as it is about to show, a dialog kept between two
// openings as it is opened again.
class AllFontsForOtherWindows : public QObject {
public:
    // The clock is the window of the class given.
    explicit AllFontsForOtherWindows(const QMetaObject& clockClass, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QMetaObject& clockClass_;
};

} // namespace vexlo
