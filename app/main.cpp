#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "alarms/TForm5.h"
#include "app/Skin.h"
#include "app/TForm1.h"
#include "options/TForm4.h"
#include "options/TForm6.h"
#include "platform/ErrorReportingApplication.h"
#include "platform/MessageBoxes.h"
#include "ranges/TForm7.h"
#include "ranges/TForm8.h"

#include <memory>

int main(int argc, char** argv)
{
    vexlo::ErrorReportingApplication application(argc, argv);
    vexlo::SetApplicationTitle(QStringLiteral("VEXLO"));
    vexlo::ApplySkin(application);

    // The windows are created once each, in order, and live until the end.
    vexlo::TForm1 form1(QCoreApplication::applicationDirPath());
    vexlo::ClockState& state = form1.state();
    vexlo::TForm2 form2(state);
    vexlo::TForm3 form3(state);
    vexlo::TForm4 form4(state);
    vexlo::TForm5 form5(state);
    vexlo::TForm6 form6(state);
    vexlo::TForm7 form7(state);
    vexlo::TForm8 form8(state);
    form1.setDialogs({&form2, &form3, &form4, &form5, &form6, &form7, &form8});

    form1.show();
    return application.exec();
}
