#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/SettingsFolder.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using IniFileTest = testing::SettingsFolder;

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseAndValuesAreTrimmed)
{
    write("; a comment\n[quarn]\nsize = 200 \nWav=\"/sons/réveil.wav\"\n[Other]\nSIZE=1\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.readString("QUARN", "SIZE"), "200");
    EXPECT_EQ(ini.readString("Quarn", "wav"), QStringLiteral("/sons/réveil.wav"));
    EXPECT_EQ(ini.readString("OTHER", "size"), "1");
    EXPECT_EQ(ini.readString("QUARN", "DATE", "x"), "x");
    EXPECT_EQ(ini.readString("NONE", "SIZE", "y"), "y");
}

TEST_F(IniFileTest, AByteOrderMarkIsReadPastAndKept)
{
    write("\xEF\xBB\xBF[QUARN]\nSIZE=200\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("QUARN", "SIZE"), "200");
    ini.writeString("QUARN", "SIZE", "220");
    EXPECT_EQ(read(), QByteArray("\xEF\xBB\xBF[QUARN]\nSIZE=220\n"));
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsNotCreated)
{
    const IniFile ini(path());
    EXPECT_EQ(ini.readString("QUARN", "SIZE"), QString());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, LongValuesAreCutTo2047Characters)
{
    write("[QUARN]\nBITMAP=" + QByteArray(3000, 'a') + "\n");
    EXPECT_EQ(IniFile(path()).readString("QUARN", "BITMAP").size(), 2047);
}

TEST_F(IniFileTest, WritingOneKeyKeepsEverythingElseByteForByte)
{
    const QByteArray before = "; kept\r\n[Other]\r\nA=1\r\n\r\n[quarn]\r\nSize=100\r\n; note\r\nX = y\r\n";
    write(before);
    IniFile ini(path());
    ini.writeString("QUARN", "SIZE", "240");
    EXPECT_EQ(read(), QByteArray("; kept\r\n[Other]\r\nA=1\r\n\r\n[quarn]\r\nSIZE=240\r\n; note\r\nX = y\r\n"));
    ini.writeString("QUARN", "DATE", "2");
    EXPECT_EQ(read(), QByteArray("; kept\r\n[Other]\r\nA=1\r\n\r\n[quarn]\r\nSIZE=240\r\n; note\r\nX = y\r\nDATE=2\r\n"));
    EXPECT_EQ(IniFile(path()).readString("QUARN", "date"), "2");
}

TEST_F(IniFileTest, KeyIsAddedAtTheEndOfItsSectionBeforeBlankLines)
{
    write("[QUARN]\nSIZE=1\n\n[Next]\nB=2");
    IniFile ini(path());
    ini.writeString("QUARN", "WAV", "");
    ini.writeString("Next", "C", "3");
    EXPECT_EQ(read(), QByteArray("[QUARN]\nSIZE=1\nWAV=\n\n[Next]\nB=2\nC=3\n"));
}

TEST_F(IniFileTest, MissingSectionAndFileAreCreated)
{
    IniFile created(path());
    created.writeString("QUARN", "SIZE", "180");
    created.writeString("QUARN", "FOND", "0");
    EXPECT_EQ(read(), QByteArray("[QUARN]\nSIZE=180\nFOND=0\n"));

    write("[Other]\nA=1");
    IniFile appended(path());
    appended.writeString("QUARN", "SIZE", "180");
    EXPECT_EQ(read(), QByteArray("[Other]\nA=1\n\n[QUARN]\nSIZE=180\n"));
}

TEST_F(IniFileTest, FailedWriteRaisesTheMessageAndLeavesTheFile)
{
    // A folder in the file's place cannot be written, not even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("VEXLO.INI")));
    IniFile ini(path());
    try {
        ini.writeString("QUARN", "SIZE", "200");
        FAIL() << "no error";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Unable to write to ") + path());
    }
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

} // namespace
} // namespace vexlo
