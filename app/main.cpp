#include "app/ClockWindows.h"
#include "app/Skin.h"
#include "app/TForm1.h"
#include "platform/ErrorReportingApplication.h"
#include "platform/MessageBoxes.h"

int main(int argc, char** argv)
{
    vexlo::ErrorReportingApplication application(argc, argv);
    vexlo::SetApplicationTitle(QStringLiteral("VEXLO"));
    // Lets the desktop match the clock's window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vexlo.Vexlo"));
    vexlo::ApplySkin(application);

    const vexlo::ClockWindows windows = vexlo::CreateClockWindows(QCoreApplication::applicationDirPath());
    windows.form1->show();
    return application.exec();
}
