// SPDX-License-Identifier: MIT

#pragma once

#include <QComboBox>

namespace vexlo {

// The mounted volumes to choose from, named by the folder they are mounted
// on. The list is read again each time it is opened, so a volume mounted
// meanwhile appears.
class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent = nullptr);

    // Root folder of the chosen volume.
    QString drive() const;
    // Chooses the volume that holds path.
    void setDrive(const QString& path);
    void showPopup() override;

signals:
    void driveChanged(const QString& rootPath);

private:
    void readVolumes();
};

} // namespace vexlo
