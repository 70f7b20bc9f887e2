#include "alarms/TForm3.h"

#include "ui_TForm3.h"

namespace vexlo {

TForm3::TForm3(ClockState& state, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm3>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());
}

TForm3::~TForm3() = default;

} // namespace vexlo
