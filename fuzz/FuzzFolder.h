// SPDX-License-Identifier: MIT

#pragma once

// A scratch folder for the whole fuzzing run, and the input written into it
// as the file the program would read.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vexlo::fuzz {

inline const QTemporaryDir& folder()
{
    // In memory where there is such a place: the settings file is synced on every save.
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/vexlo-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/vexlo-fuzz-XXXXXX"));
    return dir;
}

inline QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != qint64(size))
        std::abort(); // the scratch folder itself failed: nothing to learn from this run
    return path;
}

} // namespace vexlo::fuzz
