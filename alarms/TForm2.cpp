// SPDX-License-Identifier: MIT

#include "alarms/TForm2.h"

#include "alarms/AlarmEditing.h"
#include "platform/ColourShapes.h"
#include "platform/MessageBoxes.h"
#include "platform/Now.h"
#include "platform/ShapeWidget.h"
#include "platform/SpinButton.h"
#include "platform/TextLength.h"
#include "platform/TimeText.h"
#include "state/AlarmStore.h"
#include "state/ClockState.h"
#include "state/Talarm.h"
#include "ui_TForm2.h"

#include <QStyle>

namespace vexlo {

namespace {
constexpr int StoredLineLength = 255;
} // namespace

TForm2::TForm2(ClockState& state, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm2>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());

    connect(ui->SpinH, &SpinButton::upClick, this, &TForm2::SpinHUpClick);
    connect(ui->SpinH, &SpinButton::downClick, this, &TForm2::SpinHDownClick);
    connect(ui->SpinMN, &SpinButton::upClick, this, &TForm2::SpinMNUpClick);
    connect(ui->SpinMN, &SpinButton::downClick, this, &TForm2::SpinMNDownClick);
    connect(ui->SpinButton3, &SpinButton::upClick, this, &TForm2::SpinButton3UpClick);
    connect(ui->SpinButton3, &SpinButton::downClick, this, &TForm2::SpinButton3DownClick);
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

    ui->BitBtn4->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn5->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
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

void TForm2::SpinHUpClick()
{
    StepAlarmHour(*state_.EditAlarm, +1);
    ShowAlarmTime();
}

void TForm2::SpinHDownClick()
{
    StepAlarmHour(*state_.EditAlarm, -1);
    ShowAlarmTime();
}

void TForm2::SpinMNUpClick()
{
    StepAlarmMinute(*state_.EditAlarm, +1);
    ShowAlarmTime();
}

void TForm2::SpinMNDownClick()
{
    StepAlarmMinute(*state_.EditAlarm, -1);
    ShowAlarmTime();
}

void TForm2::SpinButton3UpClick()
{
    StepAlarmWarning(*state_.EditAlarm, +1);
    ShowWarning();
}

void TForm2::SpinButton3DownClick()
{
    StepAlarmWarning(*state_.EditAlarm, -1);
    ShowWarning();
}

void TForm2::Shape1MouseDown(ShapeWidget* shape)
{
    const Colour fill = shape->brushColour();
    // A style sheet of its own, since the skin's sheet would override palette
    // colours.
    ui->Edit1->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; }")
                                 .arg(QColor::fromRgb(rgbToQRgb(fill)).name(),
                                      QColor::fromRgb(rgbToQRgb(AlarmTextColourOn(fill))).name()));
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
