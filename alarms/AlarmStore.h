#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace vexlo {

// The alarms of the run, one stored line each (see Talarm), in ascending text
// order with letters compared without regard to case. It is the only record of
// which alarms exist, lives from start-up to exit, and is the model the alarm
// list shows, so any change repaints the rows it touches. Window-free.
class AlarmStore : public QAbstractListModel {
    Q_OBJECT
public:
    explicit AlarmStore(QObject* parent = nullptr);

    int count() const;
    // The line at index i, 0-based.
    QString line(int i) const;
    // Inserts the line at its sorted place; answers that place.
    int add(const QString& line);
    // The new text takes index i; nothing is re-sorted.
    void replace(int i, const QString& line);
    // The lines after i move up by one place.
    void remove(int i);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Qt::DisplayRole: the line.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList lines_;
};

} // namespace vexlo
