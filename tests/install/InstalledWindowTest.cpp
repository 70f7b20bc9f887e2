// SPDX-License-Identifier: MIT

// The clock installed the usual way, in a folder its user cannot write: it
// starts, finds its settings, and keeps what the user saves.

#include "state/ClockSettings.h"
#include "install/InstalledProgram.h"
#include "support/FormGeometry.h"
#include "support/RealClock.h"

#include <QDir>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// The window of a clock SIZE pixels across, placed as at every start.
QRect startGeometry(int size)
{
    const int side = size + 4;
    return QRect(1920 - side - 32, 1080 - side - 32, side, side);
}

class InstalledClock : public RealClock {
protected:
    QTemporaryDir root;
    QString prefix = root.filePath(QStringLiteral("usr"));
    QString bin = prefix + QStringLiteral("/bin");
    QString home = root.filePath(QStringLiteral("home"));
    QString configHome = home + QStringLiteral("/.config");
    QString besideProgram = bin + QStringLiteral("/VEXLO.INI");
    QString userFile = configHome + QStringLiteral("/vexlo/VEXLO.INI");

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
        installInto(prefix);
        const QString runtime = root.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_TRUE(QDir().mkpath(runtime));
        openToOthers(root.path(), false);
        handToUnprivilegedUser(home);
        handToUnprivilegedUser(runtime);
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_TRUE(unprivilegedUserPasses(QStringLiteral("-x"), bin + QStringLiteral("/vexlo")))
            << "the user the clock runs as cannot reach " << root.path().toStdString();

        program = bin + QStringLiteral("/vexlo");
        launcher = asUnprivilegedUser();
        extraEnvironment.insert(QStringLiteral("HOME"), home);
        extraEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        extraEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }

    void TearDown() override
    {
        RealClock::TearDown();
        restoreOwnerRights(root.path());
    }

    // The installed folder as a system keeps it: nobody but its owner writes.
    void makeProgramFolderReadOnly()
    {
        openToOthers(bin, false);
        ASSERT_FALSE(unprivilegedUserPasses(QStringLiteral("-w"), bin))
            << "the program's folder is still writable for the program";
    }

    void writeFile(const QString& path, const QByteArray& content)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(content);
    }

    // A settings file of the user's own, which the program may rewrite.
    void writeUserFile(const QByteArray& content)
    {
        writeFile(userFile, content);
        handToUnprivilegedUser(configHome);
        handToUnprivilegedUser(QFileInfo(userFile).absolutePath());
        handToUnprivilegedUser(userFile);
    }

    void quitWithoutChanges()
    {
        chooseMenuItem(ClockMenu::Quitter);
        ASSERT_TRUE(clock.waitForFinished(15000)) << "the clock did not quit";
        EXPECT_EQ(clock.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(clock.exitCode(), 0);
    }

    bool windowIsAt(const QRect& expected)
    {
        return waitUntil([&] { return geometry() == expected; }, 10000);
    }
};

TEST_F(InstalledClock, ReadOnlyProgramStartsAndQuitsWithoutWritingAnywhere)
{
    makeProgramFolderReadOnly();
    startClock();
    EXPECT_TRUE(windowIsAt(startGeometry(180))) << geometry();
    quitWithoutChanges();
    EXPECT_FALSE(QFileInfo::exists(besideProgram));
    EXPECT_FALSE(QFileInfo::exists(configHome));
}

TEST_F(InstalledClock, ReadOnlyProgramReadsTheAdministratorsFileUntilTheUserHasOne)
{
    writeFile(besideProgram, "[QUARN]\nSIZE=200\n");
    makeProgramFolderReadOnly();

    startClock();
    EXPECT_TRUE(windowIsAt(startGeometry(200))) << geometry();
    quitWithoutChanges();

    writeUserFile("[QUARN]\nSIZE=240\n");
    startClock();
    EXPECT_TRUE(windowIsAt(startGeometry(240))) << geometry();
    quitWithoutChanges();
}

TEST_F(InstalledClock, SizeChangedInTheOptionsOfAReadOnlyProgramIsKeptInTheUsersFolder)
{
    makeProgramFolderReadOnly();
    startClock();
    ASSERT_TRUE(windowIsAt(startGeometry(180))) << geometry();

    // A new size typed into the options' size box, then Enter for "Fermer".
    chooseMenuItem(ClockMenu::Options);
    const QString options = waitForDialog(QStringLiteral("Vexlo Options de l'horloge"));
    ASSERT_FALSE(options.isEmpty()) << "the options dialog did not open";
    // The size box's text, where the form places it.
    clickIn(options, FormGeometry("options/TForm4.ui").leftThird("SpinEdit1"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("240"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntilClosed(options)) << "the options dialog did not close";
    ASSERT_TRUE(waitUntil([&] { return geometry().width() >= 244; }, 15000)) << geometry();

    // Quit, and answer "&Oui" to the question.
    chooseMenuItem(ClockMenu::Quitter);
    const QString question = waitForDialog(QStringLiteral("Confirmation"));
    ASSERT_FALSE(question.isEmpty()) << "no question on quitting";
    xdotool({"windowfocus", "--sync", question});
    key(QStringLiteral("Return"));
    ASSERT_TRUE(clock.waitForFinished(20000)) << "the clock did not quit";
    EXPECT_EQ(clock.exitCode(), 0);

    EXPECT_FALSE(QFileInfo::exists(besideProgram));
    ASSERT_TRUE(QFileInfo::exists(userFile)) << "nothing saved in the user's folder";
    EXPECT_EQ(LoadClockSettings(userFile).SIZE, 240);

    // The next start comes up at the size chosen.
    startClock();
    EXPECT_TRUE(windowIsAt(startGeometry(240))) << geometry();
    quitWithoutChanges();
}

} // namespace
} // namespace vexlo
