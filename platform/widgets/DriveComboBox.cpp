// SPDX-License-Identifier: MIT

#include "platform/widgets/DriveComboBox.h"

#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>

namespace vexlo {

// Fills the box with the root folders of the mounted volumes and passes a change of choice on as
// driveChanged. A refill runs with the box's signals blocked, so that clearing and adding items is
// not taken for a choice; showPopup therefore compares the drive before and after and reports a
// change itself.
DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent)
{
    readVolumes();
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit driveChanged(drive()); });
}

void DriveComboBox::readVolumes()
{
    const QString chosen = drive();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Single files bound into place are mounts too, but hold no folders.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots << volume.rootPath();
    }
    // removeDuplicates leaves one entry for a folder on which several volumes are mounted.
    roots.sort();
    roots.removeDuplicates();
    const QSignalBlocker quiet(this);
    clear();
    for (const QString& root : roots)
        addItem(root, root);
    const int again = findData(chosen);
    // When the chosen volume has gone, the first in the list takes its place.
    setCurrentIndex(again >= 0 ? again : 0);
}

QString DriveComboBox::drive() const
{
    return currentData().toString();
}

void DriveComboBox::setDrive(const QString& path)
{
    const QString root = QStorageInfo(path).rootPath();
    int index = findData(root);
    if (index < 0) {
        // The volume may have been mounted since the last reading, so the list is read once more
        // before the search is given up.
        readVolumes();
        index = findData(root);
    }
    if (index >= 0)
        setCurrentIndex(index);
}

void DriveComboBox::showPopup()
{
    const QString before = drive();
    readVolumes();
    if (drive() != before)
        emit driveChanged(drive());
    QComboBox::showPopup();
}

} // namespace vexlo
