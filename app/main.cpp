// SPDX-License-Identifier: MIT

#include "app/ClockWindows.h"
#include "app/FewFontsWhenAlone.h"
#include "app/FreedMemory.h"
#include "app/ProgramIcon.h"
#include "app/ProgramIconOnceShown.h"
#include "app/QtTranslations.h"
#include "app/QuitRequests.h"
#include "state/SettingsLocation.h"
#include "app/SingleClock.h"
#include "app/StartupFonts.h"
#include "app/Skin.h"
#include "app/TForm1.h"
#include "platform/desktop/WindowSystemChoice.h"
#include "render/FacePainter.h"
#include "platform/widgets/ErrorReportingApplication.h"
#include "platform/widgets/MessageBoxes.h"

#include <csignal>

int main(int argc, char** argv)
{
    // A settings file reaching the file-size limit must fail its write, which
    // the save checks and reports, rather than end the clock on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    // Each second sends the X server a few small rectangles. Sent inline they
    // cost less than through a shared-memory image, after each use of which
    // the program waits for the server to answer.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    if (!vexlo::SetUpWindowSystem(argc, argv))
        return 1;
    vexlo::ErrorReportingApplication application(argc, argv);

    const QString programDirectory = QCoreApplication::applicationDirPath();
    // Two clocks on one settings file would each save over the other's changes.
    vexlo::SingleClock single(vexlo::SettingsLocationFor(programDirectory, vexlo::UserSettingsFolder()).writePath);
    if (!single.first())
        return 0;

    vexlo::SetApplicationTitle(QStringLiteral("VEXLO"));
    // Lets the desktop match the clock's window with its menu entry and icon;
    // task bars that read the icon from the window itself find it there, a
    // moment after the window first shows.
    QGuiApplication::setDesktopFileName(vexlo::ProgramIconName());
    const vexlo::ProgramIconOnceShown icon(vexlo::ProgramIcon, std::chrono::seconds(1));
    vexlo::InstallFrenchQtTexts(application);
    const vexlo::WindowSkin skin(application);

    // The face needs the numerals' family, and the one its canvas starts
    // with; any other window brings every font back before it measures a text.
    vexlo::LimitFontsTo(vexlo::FaceFontFamilies());
    const vexlo::AllFontsForOtherWindows allFonts(vexlo::TForm1::staticMetaObject);
    // And a minute after the last of them closed, the face's few fonts again.
    const vexlo::FewFontsWhenAlone fewFonts(vexlo::TForm1::staticMetaObject, vexlo::FaceFontFamilies(),
                                            std::chrono::minutes(1));
    const vexlo::ClockWindows windows = vexlo::CreateClockWindows(programDirectory);
    vexlo::TForm1* clock = windows.form1.get();
    QObject::connect(&single, &vexlo::SingleClock::forwardRequested, clock, &vexlo::TForm1::BringForward);
    // Asked to stop by a signal: the same close as the menu's "Quitter".
    vexlo::QuitRequests quitRequests;
    QObject::connect(&quitRequests, &vexlo::QuitRequests::quitRequested, clock, &vexlo::TForm1::QuitRequested);
    clock->show();
    // The font list read and the pictures decoded while starting are freed.
    vexlo::GiveBackFreedMemorySoon();
    return application.exec();
}
