#include "ranges/TForm7.h"

#include "ui_TForm7.h"

namespace vexlo {

TForm7::TForm7(ClockState& state, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm7>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());
}

TForm7::~TForm7() = default;

} // namespace vexlo
