// SPDX-License-Identifier: MIT

#pragma once

#include <QTreeView>

class QFileSystemModel;

namespace vexlo {

// The folders of one volume as a tree; the chosen folder is the current one.
class DirectoryListBox : public QTreeView {
    Q_OBJECT
public:
    explicit DirectoryListBox(QWidget* parent = nullptr);

    // Shows the folders below rootPath and makes it the current folder.
    void setDrive(const QString& rootPath);
    // Opens the tree down to path and makes it the current folder.
    void setDirectory(const QString& path);
    QString directory() const { return directory_; }

signals:
    void directoryChanged(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeModel();
    void showDrive();
    void showDirectory(const QString& path);
    void take(const QString& path);

    QFileSystemModel* model_ = nullptr;
    QString rootPath_;
    // The folder chosen before the tree was first shown.
    QString shownDirectory_;
    QString directory_;
};

} // namespace vexlo
