// SPDX-License-Identifier: MIT

#include "platform/widgets/FileListBox.h"

#include <QDir>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace vexlo {

// Lists the files of directory_ that match mask_. Setting either one, or a change the watcher sees
// on the disk, leads to readFolder, which rebuilds the list with signals blocked and selects the
// same name again if it is still there. Clicks and keys raise picked by their own routes, so a
// rebuild does not.
FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, &FileListBox::picked);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileListBox::readFolder);
}

void FileListBox::setMask(const QString& mask)
{
    // Empty parts are dropped, so "*.BMP;" gives one mask.
    mask_ = mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    readFolder();
}

void FileListBox::setDirectory(const QString& path)
{
    if (!directory_.isEmpty())
        watcher_.removePath(directory_);
    directory_ = path;
    // Emptied before the new folder is read; otherwise readFolder would carry the old choice over
    // to a file of the same name there.
    clear();
    if (!directory_.isEmpty())
        watcher_.addPath(directory_);
    readFolder();
}

void FileListBox::readFolder()
{
    if (directory_.isEmpty())
        return;
    const QString chosen = currentItem() && currentItem()->isSelected() ? currentItem()->text() : QString();
    // Without QDir::CaseSensitive the mask matches in any letter case; hidden
    // and system files stay out.
    const QStringList names = QDir(directory_).entryList(mask_, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QSignalBlocker quiet(this);
    clear();
    addItems(names);
    const QList<QListWidgetItem*> again = findItems(chosen, Qt::MatchExactly);
    if (!chosen.isEmpty() && !again.isEmpty())
        setCurrentItem(again.constFirst());
}

QString FileListBox::fileName() const
{
    const QListWidgetItem* item = currentItem();
    if (!item || !item->isSelected())
        return {};
    return QDir(directory_).filePath(item->text());
}

void FileListBox::keyPressEvent(QKeyEvent* event)
{
    // The base class moves the current item, so only a comparison across its call tells whether
    // the key chose another file. An arrow key at the end of the list raises nothing.
    const QListWidgetItem* before = currentItem();
    QListWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before)
        emit picked();
}

} // namespace vexlo
