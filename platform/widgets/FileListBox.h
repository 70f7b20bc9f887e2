// SPDX-License-Identifier: MIT

#pragma once

#include <QFileSystemWatcher>
#include <QListWidget>
#include <QStringList>

namespace vexlo {

// The files of one folder whose names match a mask in any letter case,
// sorted by name and read again when the folder changes. picked() tells of
// the user's own choices: a click, or a key that moves the selection.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    // Masks such as "*.BMP;*.JPG".
    void setMask(const QString& mask);
    void setDirectory(const QString& path);
    QString directory() const { return directory_; }
    // Full path of the selected file; empty when none is selected.
    QString fileName() const;

signals:
    void picked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readFolder();

    QStringList mask_;
    QString directory_;
    QFileSystemWatcher watcher_;
};

} // namespace vexlo
