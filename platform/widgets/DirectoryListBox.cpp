// SPDX-License-Identifier: MIT

#include "platform/widgets/DirectoryListBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

namespace vexlo {

DirectoryListBox::DirectoryListBox(QWidget* parent) : QTreeView(parent)
{
    header()->hide();
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void DirectoryListBox::setDrive(const QString& rootPath)
{
    rootPath_ = rootPath;
    shownDirectory_.clear();
    if (model_)
        showDrive();
    take(rootPath);
}

void DirectoryListBox::setDirectory(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    if (!model_) {
        // Until the tree is first shown it only remembers where it stands.
        if (!QFileInfo(folder).isDir())
            return;
        shownDirectory_ = folder;
        take(folder);
        return;
    }
    showDirectory(folder);
}

void DirectoryListBox::showEvent(QShowEvent* event)
{
    if (!model_) {
        makeModel();
        showDrive();
        if (!shownDirectory_.isEmpty())
            showDirectory(shownDirectory_);
    }
    QTreeView::showEvent(event);
}

void DirectoryListBox::makeModel()
{
    // Made when the tree is first shown: the model runs a thread that watches
    // the file system, which a clock that never frames a picture does not need.
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);
    setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column)
        hideColumn(column);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            take(model_->filePath(current));
    });
}

void DirectoryListBox::showDrive()
{
    model_->setRootPath(rootPath_);
    setRootIndex(model_->index(rootPath_));
    selectionModel()->clearCurrentIndex();
}

void DirectoryListBox::showDirectory(const QString& path)
{
    const QModelIndex folder = model_->index(path);
    if (!folder.isValid())
        return;
    for (QModelIndex above = folder.parent(); above.isValid() && above != rootIndex(); above = above.parent())
        expand(above);
    setCurrentIndex(folder);
    scrollTo(folder);
}

void DirectoryListBox::take(const QString& path)
{
    if (path == directory_)
        return;
    directory_ = path;
    emit directoryChanged(path);
}

} // namespace vexlo
