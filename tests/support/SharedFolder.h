// SPDX-License-Identifier: MIT

#pragma once

#include "support/SettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace vexlo::testing {

// The user nobody logs in as: the other user of these tests.
constexpr uid_t OtherUser = 65534;

// A folder every user may write into and whose sticky bit is set, as /tmp,
// with a file of the test user's own beside it. Making a link that belongs
// to another user takes root, as the tests have in CI; elsewhere the tests
// that need it are skipped.
class SharedFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString shared;
    QString own; // the user's own settings, outside the shared folder

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "giving a link to another user takes root";
        shared = dir.filePath(QStringLiteral("partage"));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("partage")));
        setMode(shared, 01777);
        // Other users must reach the shared folder, as they reach /tmp.
        setMode(dir.path(), 0755);
        own = dir.filePath(QStringLiteral("mes-reglages.ini"));
        writeWholeFile(own, "[QUARN]\nSIZE=200\n");
    }

    static void setMode(const QString& path, mode_t mode)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    }

    // A link at path to target, belonging to owner.
    static void link(const QString& target, const QString& path, uid_t owner)
    {
        ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner, owner), 0) << path.toStdString();
    }
};

} // namespace vexlo::testing
