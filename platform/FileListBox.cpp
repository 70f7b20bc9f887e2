/*
 * Lists one folder's files through a file system model and emits picked for clicks and for keys
 * that move to another file, not for a folder set by code.
 */
#include "platform/FileListBox.h"

#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>

namespace vexlo {

FileListBox::FileListBox(QWidget* parent) : QListView(parent), model_(new QFileSystemModel(this))
{
    // Without QDir::CaseSensitive the mask matches in any letter case; hidden
    // and system files stay out.
    model_->setFilter(QDir::Files);
    // Files outside the mask are left out instead of shown greyed.
    model_->setNameFilterDisables(false);
    model_->setReadOnly(true);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QListView::clicked, this, &FileListBox::picked);
}

void FileListBox::setMask(const QString& mask)
{
    model_->setNameFilters(mask.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

void FileListBox::setDirectory(const QString& path)
{
    // Cleared before the root moves, so no file of the former folder stays chosen.
    selectionModel()->clear();
    setRootIndex(model_->setRootPath(path));
}

QString FileListBox::directory() const
{
    return model_->rootPath();
}

QString FileListBox::fileName() const
{
    const QModelIndex current = currentIndex();
    // A current index can outlast its selection; such a file does not count as chosen.
    if (!current.isValid() || current.parent() != rootIndex() || !selectionModel()->isSelected(current))
        return {};
    return model_->filePath(current);
}

int FileListBox::fileCount() const
{
    return model_->rowCount(rootIndex());
}

void FileListBox::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    if (currentIndex() != before && currentIndex().isValid())
        emit picked();
}

} // namespace vexlo
