// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vexlo::testing {

inline void writeWholeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The file's bytes, or nothing when it cannot be read.
inline QByteArray readWholeFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder of its own for each test, with the settings file's path in it.
class SettingsFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path() const { return dir.filePath(QStringLiteral("VEXLO.INI")); }

    void write(const QByteArray& content) const { writeWholeFile(path(), content); }
    QByteArray read() const { return readWholeFile(path()); }
};

} // namespace vexlo::testing
