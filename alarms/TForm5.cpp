#include "alarms/TForm5.h"

#include "ui_TForm5.h"

namespace vexlo {

TForm5::TForm5(ClockState& state, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm5>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());
}

TForm5::~TForm5() = default;

} // namespace vexlo
