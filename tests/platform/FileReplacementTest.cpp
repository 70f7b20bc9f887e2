// SPDX-License-Identifier: MIT

#include "platform/files/FileReplacement.h"
#include "platform/files/IniFile.h"

#include "support/FileSizeLimit.h"
#include "support/SettingsFolder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using FileReplacementTest = testing::SettingsFolder;

QStringList folderEntries(const QTemporaryDir& dir)
{
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The disk fills up while the new content is written: whether the content is
// much smaller than a buffer (the failure then comes only when it is flushed)
// or larger, the old file stays as it was and nothing is left beside it.
TEST_F(FileReplacementTest, AFullDiskLeavesTheOldFileByteForByte)
{
    const QByteArray old = "; mes réglages\n[Ailleurs]\nX=1\n[QUARN]\nSIZE=200\n";
    for (const qsizetype newSize : {qsizetype(120), qsizetype(200000)}) {
        SCOPED_TRACE(newSize);
        write(old);
        IniFile ini(path());
        {
            const testing::FileSizeLimit limit(100);
            EXPECT_THROW(ini.writeString("QUARN", "BITMAP", QString(newSize, QLatin1Char('a'))), IniWriteError);
        }
        EXPECT_EQ(read(), old);
        EXPECT_EQ(folderEntries(dir), QStringList{"VEXLO.INI"});
        EXPECT_EQ(IniFile(path()).readString("QUARN", "SIZE"), "200");
    }
}

TEST_F(FileReplacementTest, LeftoversOfStoppedSavesGoAtTheNextSave)
{
    write("[QUARN]\nSIZE=200\n");
    const QString prefix = dir.filePath(ReplacementFilePrefix(QStringLiteral("VEXLO.INI")));
    testing::writeWholeFile(prefix + "Ab3xY9", "[QUARN]\nSIZE=210\n");
    testing::writeWholeFile(prefix + "Zz0000", "[QUARN]\nSIZE=");
    // One a save running right now holds: not a leftover.
    const QString running = prefix + "Run123";
    testing::writeWholeFile(running, "[QUA");
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Files of the user's, whatever their names.
    testing::writeWholeFile(dir.filePath("VEXLO.INI.backup"), "mine");
    testing::writeWholeFile(prefix + "longer-name", "mine");

    IniFile(path()).writeString("QUARN", "SIZE", "220");
    ::close(held);
    EXPECT_EQ(read(), QByteArray("[QUARN]\nSIZE=220\n"));
    EXPECT_EQ(folderEntries(dir),
              (QStringList{"VEXLO.INI", "VEXLO.INI.backup", ReplacementFilePrefix("VEXLO.INI") + "Run123",
                           ReplacementFilePrefix("VEXLO.INI") + "longer-name"}));
}

TEST_F(FileReplacementTest, TheFileKeepsItsPermissionsAndALinkStaysALink)
{
    const QString target = dir.filePath("réglages.ini");
    testing::writeWholeFile(target, "[QUARN]\nSIZE=200\n");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, path()));

    ASSERT_TRUE(ReplaceFileContent(path(), "[QUARN]\nSIZE=220\n"));
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(testing::readWholeFile(target), QByteArray("[QUARN]\nSIZE=220\n"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A new file takes the usual permissions, not those of a temporary file.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(ReplaceFileContent(dir.filePath("nouveau.ini"), "x"));
    ::umask(mask);
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("nouveau.ini")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

} // namespace
} // namespace vexlo
