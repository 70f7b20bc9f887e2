#include "alarms/TForm2.h"

#include "ui_TForm2.h"

namespace vexlo {

TForm2::TForm2(ClockState& state, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm2>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());
}

TForm2::~TForm2() = default;

} // namespace vexlo
