// SPDX-License-Identifier: MIT

#include "alarms/TForm5.h"

#include "alarms/AlarmTexts.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SystemSound.h"
#include "platform/widgets/StandardIcon.h"
#include "state/ClockState.h"
#include "ui_TForm5.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace vexlo {

namespace {
constexpr int InitialSnoozeMinutes = 5;
constexpr int MaximumSnoozeMinutes = 60;
} // namespace

// The sound device is kept as a pointer, not a reference, so that setSoundDevice can replace it
// later; it is not owned here.
TForm5::TForm5(const ClockState& state, QWidget* parent)
    : ActivatingDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TForm5>()),
      state_(state),
      sound_(&SystemSound())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TForm5::CheckBox1Click);
    connect(ui->SpinButton1, &SpinButton::upClick, this, &TForm5::SpinButton1UpClick);
    connect(ui->SpinButton1, &SpinButton::downClick, this, &TForm5::SpinButton1DownClick);
    ui->SpinButton1->stepWithKeysOf(ui->Edit1);
    ui->SpinButton1->setArrowNames(QStringLiteral("Délai plus long"), QStringLiteral("Délai plus court"));
    ui->BitBtn1->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogOkButton));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TForm5::~TForm5() = default;

// The texts and the place must be set before exec(), which blocks until the dialog closes.
// FormActivate runs inside exec(), so whatever it resets is fresh before the user can answer.
SnoozeRequest TForm5::ShowAlarm(const QString& alarmText, const QString& description)
{
    ui->Panel1->setText(alarmText);
    ui->Panel2->setText(description);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Puts the dialog's middle on the screen's: on a 1920 by 1080 screen the centre is (959, 539),
    // that of a 300 by 200 dialog is (149, 99), so it moves to (810, 440).
    move(screen.center() - rect().center());
    exec();
    // The result of exec() is not looked at, so the answer is the same however the dialog was
    // closed. The minutes are filled in even when the box is not ticked; the first member tells
    // whether they count.
    return {ui->CheckBox1->isChecked(), snoozeMinutes_};
}

void TForm5::FormActivate()
{
    // Settings are read at each showing, so a sound chosen since the last alarm is the one played.
    PlayAlarmSound(static_cast<std::int32_t>(state_.ClockSettings.SON), state_.ClockSettings.WAV, *sound_);
    snoozeMinutes_ = InitialSnoozeMinutes;
    ui->Edit1->setText(InitialSnoozeText(snoozeMinutes_));
    ui->CheckBox1->setChecked(false);
    // setChecked() does not emit clicked(), so the handler is called by hand to hide the minutes
    // again after a showing that left them visible.
    CheckBox1Click();
}

void TForm5::CheckBox1Click()
{
    const bool repeat = ui->CheckBox1->isChecked();
    ui->Label2->setVisible(repeat);
    ui->Edit1->setVisible(repeat);
    ui->SpinButton1->setVisible(repeat);
}

void TForm5::SpinButton1UpClick()
{
    // Stops at the bound instead of wrapping: at 60 another click leaves 60, and the down arrow
    // likewise stays at 0.
    snoozeMinutes_ = std::min(snoozeMinutes_ + 1, MaximumSnoozeMinutes);
    showSnooze();
}

void TForm5::SpinButton1DownClick()
{
    snoozeMinutes_ = std::max(snoozeMinutes_ - 1, 0);
    showSnooze();
}

void TForm5::showSnooze()
{
    ui->Edit1->setText(SnoozeText(snoozeMinutes_));
}

} // namespace vexlo
