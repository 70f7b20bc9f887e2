// SPDX-License-Identifier: MIT

#include "alarms/TForm3.h"

#include "alarms/AlarmRowDelegate.h"
#include "alarms/AlarmRowWords.h"
#include "platform/widgets/StandardIcon.h"
#include "state/AlarmStore.h"
#include "state/ClockState.h"
#include "ui_TForm3.h"

#include <QStyle>

// The tick picture lives in a static library: its resources are registered
// by name before the form reads them.
static void loadAlarmResources()
{
    // The macro declares an external function, so it must expand outside any namespace; inside
    // vexlo it would name a symbol that nothing defines, and the link would fail.
    Q_INIT_RESOURCE(alarms);
}

namespace vexlo {

TForm3::TForm3(ClockState& state, QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm3>()), state_(state)
{
    loadAlarmResources();
    ui->setupUi(this);
    setFixedSize(size());

    // The panels are measured when this is called, not here, so the caller gets their places of
    // that moment. It reads through the form and must not be called once the form is gone.
    const auto columns = [this] {
        return AlarmListColumns{ui->Panel3->x(), ui->Panel4->x(),     ui->Panel4->width(),
                                ui->Panel5->x(), ui->Panel5->width(), ui->Panel6->x()};
    };
    // Neither setter takes ownership of what it is given: the list box as parent is what deletes
    // the delegate and the model.
    ui->ListBox1->setItemDelegate(new AlarmRowDelegate(columns, ui->Image1->pixmap().toImage(), ui->ListBox1));
    ui->ListBox1->setModel(new AlarmRowsInWords(state_.Alarms.get(), state_.Locale, ui->ListBox1));

    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    ui->BitBtn1->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogOkButton));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TForm3::~TForm3() = default;

void TForm3::Button1Click()
{
    // The current row goes to the store as it is, which holds only while the model keeps one row
    // per stored alarm, in the same order. With no current row the index is invalid and nothing is
    // removed.
    const QModelIndex current = ui->ListBox1->currentIndex();
    if (current.isValid())
        state_.Alarms->remove(current.row());
}

} // namespace vexlo
