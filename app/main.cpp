#include "app/ClockWindows.h"
#include "app/QtTranslations.h"
#include "app/Skin.h"
#include "app/TForm1.h"
#include "app/WindowSystemChoice.h"
#include "platform/ErrorReportingApplication.h"
#include "platform/MessageBoxes.h"

int main(int argc, char** argv)
{
    // Each second sends the X server a few small rectangles. Sent inline they
    // cost less than through a shared-memory image, after each use of which
    // the program waits for the server to answer.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    vexlo::ChooseWindowSystem();
    vexlo::ErrorReportingApplication application(argc, argv);
    vexlo::SetApplicationTitle(QStringLiteral("VEXLO"));
    // Lets the desktop match the clock's window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vexlo.Vexlo"));
    vexlo::InstallFrenchQtTexts(application);
    vexlo::ApplySkin(application);

    const vexlo::ClockWindows windows = vexlo::CreateClockWindows(QCoreApplication::applicationDirPath());
    windows.form1->show();
    return application.exec();
}
