// SPDX-License-Identifier: MIT

#include "alarms/TForm2.h"

#include "alarms/AlarmEditing.h"
#include "platform/widgets/ColourShapes.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/time/Now.h"
#include "platform/widgets/ShapeWidget.h"
#include "platform/widgets/SpinButton.h"
#include "platform/widgets/StandardIcon.h"
#include "state/TextLength.h"
#include "platform/time/TimeText.h"
#include "state/AlarmStore.h"
#include "state/ClockState.h"
#include "state/Talarm.h"
#include "ui_TForm2.h"

#include <QStyle>

namespace vexlo {

namespace {
constexpr int StoredLineLength = 255;
} // namespace

TForm2::TForm2(ClockState& state, QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm2>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());

    // Each pair of arrows steps one field of the alarm being edited and shows
    // the box that field is written in.
    struct Arrows {
        SpinButton* spin;
        void (*step)(Talarm&, int direction);
        void (TForm2::*show)();
    };
    for (const Arrows& a : {Arrows{ui->SpinH, StepAlarmHour, &TForm2::ShowAlarmTime},
                            Arrows{ui->SpinMN, StepAlarmMinute, &TForm2::ShowAlarmTime},
                            Arrows{ui->SpinButton3, StepAlarmWarning, &TForm2::ShowWarning}}) {
        connect(a.spin, &SpinButton::upClick, this, [this, a] { stepField(a.step, +1, a.show); });
        connect(a.spin, &SpinButton::downClick, this, [this, a] { stepField(a.step, -1, a.show); });
    }
    // The time box steps the hour and the minute arrows step the minute, so
    // each of the two reaches the keyboard as a field of its own.
    ui->SpinH->stepWithKeysOf(ui->Edit1);
    ui->SpinMN->stepWithKeysOf(ui->SpinMN);
    ui->SpinButton3->stepWithKeysOf(ui->Edit3);
    ui->SpinH->setArrowNames(QStringLiteral("Heure suivante"), QStringLiteral("Heure précédente"));
    ui->SpinMN->setArrowNames(QStringLiteral("Minute suivante"), QStringLiteral("Minute précédente"));
    ui->SpinButton3->setArrowNames(QStringLiteral("Avertir une minute plus tôt"),
                                   QStringLiteral("Avertir une minute plus tard"));

    shapes_ = {ui->Shape1, ui->Shape2, ui->Shape3, ui->Shape4, ui->Shape5, ui->Shape6, ui->Shape7, ui->Shape8};
    SetUpColourShapes(shapes_, AlarmCodeColour, this, [this](ShapeWidget* shape) { Shape1MouseDown(shape); });

    ui->BitBtn4->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogOkButton));
    ui->BitBtn5->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogCancelButton));
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TForm2::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
}

TForm2::~TForm2() = default;

void TForm2::Execute()
{
    state_.EditAlarm->Reset();
    ui->Panel1->setText(AlarmEditorTitle(Now::current(), state_.Locale));
    Talarm& alarm = *state_.EditAlarm;
    alarm.SetDateTime(Now::current());
    alarm.AddMinutes(1);
    ui->Edit1->setText(EditorTimeText(alarm.Hour, alarm.Minute, false));
    alarm.WarningMinutes = 0;
    ShowWarning();
    ui->Edit2->clear();
    Shape1MouseDown(ui->Shape1);
    ui->Edit1->setFocus();

    if (exec() == QDialog::Accepted) {
        alarm.Active = true;
        alarm.Description = LeftCharacters(ui->Edit2->text(), Talarm::MaxDescriptionLength);
        state_.Alarms->add(alarm.ToLine(StoredLineLength));
    } else {
        alarm.Reset();
    }
}

void TForm2::BitBtn4Click()
{
    // An alarm the store would refuse is never dropped in silence: the editor
    // says so and stays open.
    Talarm& alarm = *state_.EditAlarm;
    alarm.Description = LeftCharacters(ui->Edit2->text(), Talarm::MaxDescriptionLength);
    if (const QString refusal = AlarmStoreRefusal(alarm); !refusal.isEmpty()) {
        ShowMessage(refusal, this);
        return;
    }
    accept();
}

void TForm2::stepField(void (*step)(Talarm&, int direction), int direction, void (TForm2::*show)())
{
    step(*state_.EditAlarm, direction);
    (this->*show)();
}

void TForm2::Shape1MouseDown(ShapeWidget* shape)
{
    const Colour fill = shape->brushColour();
    // A style sheet of its own, since the skin's sheet would override palette
    // colours.
    ui->Edit1->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: %1; color: %2; }")
            .arg(QColor::fromRgb(rgbToQRgb(fill)).name(), QColor::fromRgb(rgbToQRgb(AlarmTextColourOn(fill))).name()));
    state_.EditAlarm->ColourCode = ChooseColourShape(shapes_, shape);
}

void TForm2::ShowAlarmTime()
{
    ui->Edit1->setText(EditorTimeText(state_.EditAlarm->Hour, state_.EditAlarm->Minute));
}

void TForm2::ShowWarning()
{
    ui->Edit3->setText(WarningText(state_.EditAlarm->WarningMinutes));
}

} // namespace vexlo
