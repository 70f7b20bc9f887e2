// SPDX-License-Identifier: MIT

// Where the settings file is read and written: beside a program that may
// write there, else in the user's own settings folder.

#include "install/InstalledProgram.h"

#include "state/ClockSettings.h"
#include "render/ClockStartup.h"
#include "app/SaveSettingsPrompt.h"
#include "state/SettingsLocation.h"
#include "state/ClockState.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Checks the choice of settings file at three depths: the user's folder worked out from two
// strings, the file chosen from a flag handed in, and the file chosen by a separate process from
// real permissions. The in-memory tests pass a SettingsLocation through PrepareClock and
// AskToSaveSettings, then read the files back from temporary folders. The on-disk test lays out
// folders, sets their modes, runs the probe and compares the two lines it prints. There the order
// matters: files are written before the modes are closed, and the owner's rights come back before
// anything is removed.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(content);
}

// A file that cannot be opened gives the same empty array as an empty one, so a comparison with
// real content fails either way.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Both values come in as arguments, so the test's own environment plays no part. A relative path
// counts as no path: "conf" falls back to the home, and with the home "maison", relative too, the
// answer is empty.
TEST(UserSettingsFolder, FollowsAnAbsoluteXdgConfigHomeElseDotConfig)
{
    struct Case {
        QString xdgConfigHome, home, expected;
    };
    for (const Case& c : {
             Case{"/srv/conf", "/home/anne", "/srv/conf/vexlo"},
             Case{"/srv/conf/", "/home/anne", "/srv/conf/vexlo"},
             Case{"", "/home/anne", "/home/anne/.config/vexlo"},
             Case{"conf", "/home/anne", "/home/anne/.config/vexlo"},
             // No home: nothing is guessed.
             Case{"/srv/conf", "", "/srv/conf/vexlo"},
             Case{"", "", ""},
             Case{"conf", "maison", ""},
         }) {
        SCOPED_TRACE(("XDG_CONFIG_HOME=" + c.xdgConfigHome).toStdString());
        EXPECT_EQ(UserSettingsFolder(c.xdgConfigHome, c.home), c.expected);
    }
}

// A program folder with the settings file beside it, and a user's settings
// file in a folder that does not exist yet.
class SettingsPlaces : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the temporary folders must stay
    // above the paths built from them.
    QTemporaryDir programFolder;
    QTemporaryDir configHome;
    QString beside = SettingsFilePath(programFolder.path());
    QString userFolder = configHome.filePath(QStringLiteral("vexlo"));
    QString userFile = SettingsFilePath(userFolder);

    // Takes the place of the confirmation dialog: whatever the two texts say, the answer is to
    // save.
    static ConfirmQuestion yes()
    {
        return [](const QString&, const QString&) { return true; };
    }

    // Starts as the clock does, changes the size in memory, and quits saving.
    static void startChangeSizeAndSave(const SettingsLocation& location, int size)
    {
        ClockState state;
        PrepareClock(state, StartupFromSettingsFile(location));
        state.ClockSettings.SIZE = size;
        // Applying the options raises this count, but assigning SIZE directly does not, so it is
        // set by hand.
        state.SettingsChangeCount = 1;
        AskToSaveSettings(state, yes());
    }

    // Returns the record by value, as the state it comes from ends with the call.
    static ClockSettingsRecord start(const SettingsLocation& location)
    {
        ClockState state;
        PrepareClock(state, StartupFromSettingsFile(location));
        return state.ClockSettings;
    }
};

// The flag is passed in, so no permissions need changing and the file beside the program need not
// even exist. The two paths part in one case only: read-only with nothing saved yet reads beside
// the program but writes to the user's file.
TEST_F(SettingsPlaces, BesideWhenWritableElseTheUsersFileOnceItExists)
{
    struct Case {
        const char* name;
        bool besideWritable;
        bool userFileSaved;
        bool readsUsersFile;
        bool writesUsersFile;
    };
    for (const Case& c : {
             Case{"writable program folder", true, false, false, false},
             Case{"writable program folder, user's file left from elsewhere", true, true, false, false},
             Case{"read-only program folder, nothing saved yet", false, false, false, true},
             Case{"read-only program folder, user's file saved", false, true, true, true},
         }) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture. Without this the file saved by the second case would still
        // be there for the third, which needs it absent.
        QDir(userFolder).removeRecursively();
        if (c.userFileSaved) {
            ASSERT_TRUE(QDir().mkpath(userFolder));
            writeFile(userFile, "[QUARN]\nSIZE=240\n");
        }
        // Must follow the writing above: the last two cases pass the same arguments and differ
        // only in whether the user's file exists.
        const SettingsLocation location = ChooseSettingsLocation(beside, c.besideWritable, userFile);
        EXPECT_EQ(location.readPath, c.readsUsersFile ? userFile : beside);
        EXPECT_EQ(location.writePath, c.writesUsersFile ? userFile : beside);
    }
}

TEST_F(SettingsPlaces, ReadOnlyProgramStartsFromTheAdministratorsFileAndTheUsersSaveWinsAfterwards)
{
    const QByteArray administrators = "[QUARN]\nSIZE=200\nDATE=2\n";
    writeFile(beside, administrators);

    EXPECT_EQ(start(ChooseSettingsLocation(beside, false, userFile)).SIZE, 200);
    // The location is worked out anew for each start. This one still reads SIZE=200 beside the
    // program and writes 300 to the user's file; the same call further down finds that file and
    // reads it instead.
    startChangeSizeAndSave(ChooseSettingsLocation(beside, false, userFile), 300);

    // The user's folder was made for the save; what the administrator set and
    // the user did not change comes along.
    const ClockSettingsRecord saved = LoadClockSettings(userFile);
    EXPECT_EQ(saved.SIZE, 300);
    EXPECT_EQ(saved.DATE, 2);
    // Compares the bytes, so even a rewrite with equal values but another layout would show.
    EXPECT_EQ(readFile(beside), administrators);

    // Later starts read the user's file, whatever the administrator's says.
    writeFile(beside, "[QUARN]\nSIZE=150\n");
    // The file beside the program now says 150, so reading the wrong one could not pass for 300.
    EXPECT_EQ(start(ChooseSettingsLocation(beside, false, userFile)).SIZE, 300);
}

TEST_F(SettingsPlaces, WritableProgramSavesBesideItAndNeverMakesTheUsersFolder)
{
    startChangeSizeAndSave(ChooseSettingsLocation(beside, true, userFile), 260);
    EXPECT_EQ(LoadClockSettings(beside).SIZE, 260);
    EXPECT_FALSE(QFileInfo::exists(userFolder));
}

TEST(SettingsLocationFor, WithoutAUsersFolderTheFileBesideTheProgramIsReadAndWritten)
{
    QTemporaryDir programFolder;
    const QString beside = SettingsFilePath(programFolder.path());
    const SettingsLocation location = SettingsLocationFor(programFolder.path(), QString());
    EXPECT_EQ(location.readPath, beside);
    EXPECT_EQ(location.writePath, beside);
}

// The decision as a user who cannot write everywhere gets it from the disk:
// the probe runs as 'nobody' when the tests run as root.
class SettingsPlacesOnDisk : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString programFolder = root.filePath(QStringLiteral("bin"));
    QString configHome = root.filePath(QStringLiteral("config"));
    QString beside = SettingsFilePath(programFolder);
    QString userFile = SettingsFilePath(configHome + QStringLiteral("/vexlo"));

    // Runs before the members are destroyed, so the folder is writable again when QTemporaryDir
    // removes it.
    void TearDown() override { restoreOwnerRights(root.path()); }

    // The probe, copied where the other user may run it from: the build
    // folder may lie in a home only its owner enters.
    QTemporaryDir probeFolder;
    // Copies once per test and hands out the same path afterwards. The copy lies outside root, so
    // the clearing and mode changes between cases do not touch it.
    QString probeProgram() const
    {
        const QString copy = probeFolder.filePath(QStringLiteral("settings-location-probe"));
        if (!QFile::exists(copy)) {
            QFile::copy(QStringLiteral(VEXLO_PROBE_PATH), copy);
            // QTemporaryDir makes its folder for the owner alone; others need these rights to
            // reach the copy.
            QFile::setPermissions(probeFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | QFile::ReadOther | QFile::ExeOther);
        }
        return copy;
    }

    QStringList probe()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        env.insert(QStringLiteral("HOME"), root.path());
        p.setProcessEnvironment(env);
        QStringList command = asUnprivilegedUser();
        command << probeProgram() << programFolder;
        // For root the first entry is setpriv and the probe is among its arguments; for anyone
        // else the prefix is empty and the probe itself is first.
        p.start(command.takeFirst(), command);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The output ends in a newline, which would otherwise add an empty third entry.
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(SettingsPlacesOnDisk, TheProgramFolderAndItsFileDecideAsPermissionsSay)
{
    enum File { None, Writable, ReadOnly };
    struct Case {
        const char* name;
        bool folderWritable;
        File besideFile;
        bool userFileSaved;
        bool readsUsersFile;
        bool writesUsersFile;
    };
    for (const Case& c : {
             Case{"writable folder, no file yet", true, None, false, false, false},
             Case{"writable folder and file", true, Writable, false, false, false},
             Case{"writable folder, read-only file", true, ReadOnly, false, false, true},
             Case{"read-only folder, no file at all", false, None, false, false, true},
             Case{"read-only folder, administrator's file", false, ReadOnly, false, false, true},
             Case{"read-only folder, user's file saved", false, ReadOnly, true, true, true},
         }) {
        SCOPED_TRACE(c.name);
        // The case before may have taken the owner's own write right from these folders, and then
        // their contents could not be removed.
        restoreOwnerRights(root.path());
        QDir(programFolder).removeRecursively();
        QDir(configHome).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(programFolder));
        // Made in every case, so only the presence of the file tells "saved" from "not saved".
        ASSERT_TRUE(QDir().mkpath(configHome + QStringLiteral("/vexlo")));
        if (c.besideFile != None) {
            writeFile(beside, "[QUARN]\nSIZE=200\n");
            openToOthers(beside, c.besideFile == Writable);
        }
        if (c.userFileSaved)
            writeFile(userFile, "[QUARN]\nSIZE=240\n");
        // Modes are set last, since a folder closed here takes no new entries from an ordinary
        // owner.
        openToOthers(root.path(), false);
        openToOthers(programFolder, c.folderWritable);
        openToOthers(configHome, true);
        openToOthers(configHome + QStringLiteral("/vexlo"), true);

        const QStringList answer = probe();
        EXPECT_EQ(answer, (QStringList{c.readsUsersFile ? userFile : beside, c.writesUsersFile ? userFile : beside}));
    }
}

} // namespace
} // namespace vexlo
