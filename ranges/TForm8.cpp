#include "ranges/TForm8.h"

#include "ui_TForm8.h"

namespace vexlo {

TForm8::TForm8(ClockState& state, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm8>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());
}

TForm8::~TForm8() = default;

} // namespace vexlo
