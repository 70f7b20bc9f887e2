#include "options/TForm4.h"

#include "state/ClockState.h"
#include "ui_TForm4.h"

namespace vexlo {

TForm4::TForm4(ClockState& state, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm4>()), state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());
    FormCreate();
}

TForm4::~TForm4() = default;

QSlider* TForm4::trckbr1() const
{
    return ui->trckbr1;
}

void TForm4::FormCreate()
{
    state_.SettingsChangeCount = 0;
}

} // namespace vexlo
