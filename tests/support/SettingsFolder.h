#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vexlo::testing {

// A folder of its own for each test, with the settings file's path in it.
class SettingsFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path() const { return dir.filePath(QStringLiteral("VEXLO.INI")); }

    void write(const QByteArray& content) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QByteArray read() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace vexlo::testing
