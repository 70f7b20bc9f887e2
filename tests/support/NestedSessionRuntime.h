// SPDX-License-Identifier: MIT

#pragma once

// The private runtime folder of a Wayland session a test nests in its X
// server, and the file in which the session's first command says the Wayland
// and X displays it serves: the session is ready once that file is there.

#include <QFile>
#include <QTemporaryDir>

namespace vexlo::testing {

class NestedSessionRuntime {
public:
    NestedSessionRuntime()
    {
        if (runtime_.isValid())
            QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    bool valid() const { return runtime_.isValid(); }
    QString path() const { return runtime_.path(); }
    QString filePath(const QString& name) const { return runtime_.filePath(name); }

    // The command the session runs first: it writes both displays at once,
    // so a reader never sees half of them.
    QString tellDisplaysCommand() const
    {
        return QStringLiteral("sh -c 'echo \"$WAYLAND_DISPLAY $DISPLAY\" > %1.part && mv %1.part %1'")
            .arg(displaysFile());
    }

    QString waylandDisplay() const { return displays().section(QLatin1Char(' '), 0, 0); }
    QString xDisplay() const { return displays().section(QLatin1Char(' '), 1, 1); }

private:
    QString displaysFile() const { return runtime_.filePath(QStringLiteral("displays")); }
    QString displays() const
    {
        QFile f(displaysFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    QTemporaryDir runtime_;
};

} // namespace vexlo::testing
