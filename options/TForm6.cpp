#include "options/TForm6.h"

#include "ui_TForm6.h"

namespace vexlo {

TForm6::TForm6(ClockState& state, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm6>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());
}

TForm6::~TForm6() = default;

} // namespace vexlo
