#pragma once

#include <QListView>

class QFileSystemModel;

namespace vexlo {

// The files of one folder whose names match a mask in any letter case.
// picked() tells of the user's own choices: a click, or a key that moves
// the selection.
class FileListBox : public QListView {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    // Masks such as "*.BMP;*.JPG".
    void setMask(const QString& mask);
    void setDirectory(const QString& path);
    QString directory() const;
    // Full path of the selected file; empty when none is selected.
    QString fileName() const;
    // Number of files listed so far (the folder is read in the background).
    int fileCount() const;

signals:
    void picked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFileSystemModel* model_;
};

} // namespace vexlo
