// SPDX-License-Identifier: MIT

#include "ranges/TForm7.h"

#include "platform/widgets/ColourShapes.h"
#include "platform/widgets/FocusFrame.h"
#include "platform/widgets/ShapeWidget.h"
#include "platform/widgets/SpinButton.h"
#include "platform/widgets/StandardIcon.h"
#include "ranges/RangeStepping.h"
#include "ranges/RangeTableEdits.h"
#include "ranges/RangeTimeText.h"
#include "state/ClockState.h"
#include "state/Talarm.h"
#include "ui_TForm7.h"

#include <QStyle>

namespace vexlo {

// Connects the editor's arrows, colour squares and buttons to the last range of the shared table.
// Every change is written straight into that table, so there is no local copy to commit, and
// Cancel only ends the dialog with a rejected result for the caller to act on. The state is held
// by reference and must outlive the dialog.
TForm7::TForm7(ClockState& state, QWidget* parent)
    : ActivatingDialog(parent),
      ui(std::make_unique<Ui::TForm7>()),
      state_(state)
{
    ui->setupUi(this);
    // Must follow setupUi, which gives the dialog its designed size.
    setFixedSize(size());
    move(DesignedPosition);

    struct Arrows {
        SpinButton* spin;
        void (*down)(TimeRange&);
        void (*up)(TimeRange&);
    };
    // Each entry lists the down step before the up step, as the struct does; swapping them would
    // compile and reverse the arrows.
    for (const Arrows& a : {Arrows{ui->Spinh1, StepStartHourDown, StepStartHourUp},
                            Arrows{ui->SpinMN1, StepStartMinuteDown, StepStartMinuteUp},
                            Arrows{ui->SpinH2, StepEndHourDown, StepEndHourUp},
                            Arrows{ui->SpinMn2, StepEndMinuteDown, StepEndMinuteUp}}) {
        // The step function is captured by value because the table of arrows is gone when the loop
        // ends.
        connect(a.spin, &SpinButton::downClick, this, [this, down = a.down] { step(down); });
        connect(a.spin, &SpinButton::upClick, this, [this, up = a.up] { step(up); });
    }

    // Each time box steps its hour and the minute arrows step their minute,
    // so each reaches the keyboard as a field of its own.
    ui->Spinh1->stepWithKeysOf(ui->Edit1);
    ui->SpinMN1->stepWithKeysOf(ui->SpinMN1);
    ui->SpinH2->stepWithKeysOf(ui->Edit2);
    ui->SpinMn2->stepWithKeysOf(ui->SpinMn2);
    ui->Spinh1->setArrowNames(QStringLiteral("Heure de début suivante"), QStringLiteral("Heure de début précédente"));
    ui->SpinMN1->setArrowNames(QStringLiteral("Minutes de début suivantes"),
                               QStringLiteral("Minutes de début précédentes"));
    ui->SpinH2->setArrowNames(QStringLiteral("Heure de fin suivante"), QStringLiteral("Heure de fin précédente"));
    ui->SpinMn2->setArrowNames(QStringLiteral("Minutes de fin suivantes"),
                               QStringLiteral("Minutes de fin précédentes"));
    FocusOnEachOpening(this, ui->Edit1);

    swatches_ = {ui->Shape1, ui->Shape2, ui->Shape3, ui->Shape4, ui->Shape5, ui->Shape6, ui->Shape7, ui->Shape8};
    SetUpColourShapes(swatches_, AlarmCodeColour, this, [this](ShapeWidget* swatch) { Shape1MouseDown(swatch); });

    ui->BitBtn4->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogOkButton));
    ui->BitBtn5->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogCancelButton));
    connect(ui->BitBtn4, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
}

TForm7::~TForm7() = default;

// Each activation also chooses the first square, which writes that square's colour over the one
// the range had.
void TForm7::FormActivate()
{
    ShowStartTime();
    ShowEndTime();
    Shape1MouseDown(ui->Shape1);
}

// Looked up anew on each use, since the last range changes as ranges are added and deleted. Null
// when the count is below 1 or above the capacity, and callers then leave the range alone.
TimeRange* TForm7::editedRange()
{
    return LastRange(state_.TimeRangeTable);
}

void TForm7::ShowStartTime()
{
    if (const TimeRange* range = editedRange())
        ui->Edit1->setText(EditorTimeText(range->StartHour, range->StartMinute));
}

void TForm7::ShowEndTime()
{
    if (const TimeRange* range = editedRange())
        ui->Edit2->setText(EditorTimeText(range->EndHour, range->EndMinute));
}

// Shared by all eight arrows; without a range the press does nothing.
void TForm7::step(void (*stepper)(TimeRange&))
{
    TimeRange* range = editedRange();
    if (!range)
        return;
    stepper(*range);
    ShowStartTime();
    // The end is shown again too, because a start step can move the end hour.
    ShowEndTime();
}

void TForm7::Shape1MouseDown(ShapeWidget* sender)
{
    // The choice shows even when there is no range to colour.
    ChooseColourShape(swatches_, sender);
    if (TimeRange* range = editedRange())
        range->RangeColour = sender->brushColour();
}

} // namespace vexlo
