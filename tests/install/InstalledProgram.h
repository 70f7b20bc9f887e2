// SPDX-License-Identifier: MIT

#pragma once

// Installing this build into a folder of the test's own, and running programs
// as a user for whom permissions bind.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace vexlo::testing {

// Runs a command to its end; answers its exit code, or -1 when it could not
// start or did not end within the time. Its output goes to output.
inline int runCommand(const QString& program, const QStringList& arguments, QString* output = nullptr,
                      int timeoutMs = 120000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted() || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// "cmake --install" of this build into prefix.
inline void installInto(const QString& prefix)
{
    QString output;
    ASSERT_EQ(
        runCommand(QStringLiteral(VEXLO_CMAKE_COMMAND),
                   {QStringLiteral("--install"), QStringLiteral(VEXLO_BUILD_DIR), QStringLiteral("--prefix"), prefix},
                   &output),
        0)
        << output.toStdString();
}

// The command that starts a program as a user who owns none of the test's
// files. Root may write anywhere, so a test running as root starts programs
// as 'nobody'; for anyone else permissions already bind. The program starts
// in the root folder, which that user may enter where the build folder may
// lie in a home only its owner enters.
inline QStringList asUnprivilegedUser()
{
    if (geteuid() != 0)
        return {};
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
        ADD_FAILURE() << "no user 'nobody' to run the program as";
        return {};
    }
    return {QStringLiteral("setpriv"),
            QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
            QStringLiteral("--regid=%1").arg(nobody->pw_gid),
            QStringLiteral("--clear-groups"),
            QStringLiteral("--"),
            QStringLiteral("env"),
            QStringLiteral("--chdir=/")};
}

// Makes path belong to the user asUnprivilegedUser() runs programs as.
inline void handToUnprivilegedUser(const QString& path)
{
    if (geteuid() != 0)
        return;
    const passwd* nobody = getpwnam("nobody");
    ASSERT_TRUE(nobody);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0) << path.toStdString();
}

// Whether that user passes test(1) with flag ("-w": may write, "-x": may
// enter or run) on path.
inline bool unprivilegedUserPasses(const QString& flag, const QString& path)
{
    QStringList command = asUnprivilegedUser();
    command << QStringLiteral("test") << flag << path;
    return runCommand(command.takeFirst(), command) == 0;
}

// Lets that user read a file or enter a folder, and write to it only when asked.
inline void openToOthers(const QString& path, bool writable)
{
    using P = QFileDevice::Permission;
    QFileDevice::Permissions read = P::ReadOwner | P::ReadGroup | P::ReadOther | P::ReadUser;
    QFileDevice::Permissions write = P::WriteOwner | P::WriteGroup | P::WriteOther | P::WriteUser;
    QFileDevice::Permissions enter = P::ExeOwner | P::ExeGroup | P::ExeOther | P::ExeUser;
    QFileDevice::Permissions permissions = read;
    if (QFileInfo(path).isDir())
        permissions |= enter;
    if (writable)
        permissions |= write;
    ASSERT_TRUE(QFile::setPermissions(path, permissions)) << path.toStdString();
}

// Gives the owner back every right under root, so the folder can be removed.
inline void restoreOwnerRights(const QString& root)
{
    using P = QFileDevice::Permission;
    QFile::setPermissions(root, QFile::permissions(root) | P::WriteOwner | P::ExeOwner | P::ReadOwner);
    const QDir dir(root);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry.isDir() && !entry.isSymLink())
            restoreOwnerRights(entry.filePath());
}

} // namespace vexlo::testing
