/*
 * Shows the folders below one root as a tree and tells of the current one. Moves in the tree and
 * setDrive both end in take, which signals only a path that differs from the last.
 */
#include "platform/DirectoryListBox.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>

namespace vexlo {

DirectoryListBox::DirectoryListBox(QWidget* parent) : QTreeView(parent), model_(new QFileSystemModel(this))
{
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);
    setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            take(model_->filePath(current));
    });
}

void DirectoryListBox::setDrive(const QString& rootPath)
{
    model_->setRootPath(rootPath);
    setRootIndex(model_->index(rootPath));
    // This leaves an invalid current index, which the handler ignores, so only the root is
    // reported below.
    selectionModel()->clearCurrentIndex();
    take(rootPath);
}

void DirectoryListBox::setDirectory(const QString& path)
{
    const QModelIndex folder = model_->index(QDir::cleanPath(path));
    if (!folder.isValid())
        return;
    for (QModelIndex above = folder.parent(); above.isValid() && above != rootIndex(); above = above.parent())
        expand(above);
    // The move fires currentChanged, and through it take; there is no direct call here.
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
