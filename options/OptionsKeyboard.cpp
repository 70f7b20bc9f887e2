// SPDX-License-Identifier: MIT

#include "options/OptionsKeyboard.h"

#include "platform/widgets/FocusFrame.h"

#include <QString>
#include <QWidget>

#include <utility>

namespace vexlo {

namespace {

// Controls whose visible text does not say what they are.
constexpr std::pair<const char*, const char*> names[] = {
    {"SpinEdit1", "Dimension de l'horloge"},
    {"trckbr1", "Opacité"},
    {"Button1", "Ouvrir un fichier image"},
    {"Panel01", "Couleur du boîtier, intérieur"},
    {"Panel02", "Couleur du boîtier, extérieur"},
    {"Panel03", "Couleur du cadran, intérieur"},
    {"Panel04", "Couleur du cadran, extérieur"},
    {"Panel05", "Couleur du tracé des aiguilles"},
    {"Panel06", "Couleur des aiguilles"},
    {"Panel07", "Couleur de la trotteuse"},
    {"Panel08", "Couleur du fond des graduations"},
    {"Panel09", "Couleur des graduations des heures"},
    {"Panel10", "Couleur des graduations des minutes"},
    {"Panel11", "Couleur des chiffres"},
    {"Panel12", "Couleur de l'ombre des chiffres"},
    {"Panel13", "Couleur de la date"},
    {"Panel14", "Couleur de l'ombre de la date"},
    {"Button3", "Ouvrir un fichier son"},
    {"Button2", "Tester le fichier son"},
};

// Left to right, then top to bottom, finishing each box before the next: the
// clock box and the colours box share the top row, the alarm box is below.
constexpr const char* tabOrder[] = {
    "SpinEdit1",        "RadioGroup1Item0", "RadioGroup1Item1", "trckbr1",          "Button1",
    "Panel01",          "Panel02",          "Panel03",          "Panel04",          "Panel05",
    "Panel06",          "Panel07",          "Panel08",          "Panel09",          "Panel10",
    "Panel11",          "Panel12",          "Panel13",          "Panel14",          "RadioGroup3Item0",
    "RadioGroup3Item2", "RadioGroup3Item1", "RadioGroup3Item3", "RadioGroup2Item0", "RadioGroup2Item1",
    "RadioGroup2Item2", "Button3",          "Button2",          "Bttester",         "BitBtn1",
};

// Finds a descendant at whatever depth by its object name. The result is null when no widget bears
// that name, and the loops below rely on this to skip the entry.
QWidget* control(QWidget* dialog, const char* name)
{
    return dialog->findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

void PrepareOptionsForKeyboard(QWidget* dialog)
{
    // The French names hold accented letters, stored as UTF-8, while the object names are plain
    // ASCII. Hence the two different conversions.
    for (const auto& [name, accessibleName] : names)
        if (QWidget* w = control(dialog, name))
            w->setAccessibleName(QString::fromUtf8(accessibleName));
    QWidget* previous = nullptr;
    // Qt sets the Tab order one pair at a time, so the chain is built by linking each control
    // found to the one found before it. The pairs must be linked in table order, since each call
    // starts from where the last one ended.
    for (const char* name : tabOrder) {
        QWidget* w = control(dialog, name);
        // A missing control leaves previous untouched, so the chain closes over the gap: without
        // Panel03, Panel02 would lead straight to Panel04.
        if (!w)
            continue;
        // The first control found has no predecessor and just starts the chain.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    FocusOnEachOpening(dialog, control(dialog, "SpinEdit1"));
}

} // namespace vexlo
