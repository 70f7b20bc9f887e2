// SPDX-License-Identifier: MIT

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
    // The line at index i, 0-based; an empty text for an index outside the
    // store. No index, however wrong, stops the clock.
    QString line(int i) const;
    // Inserts the line before the first line that sorts after it (fired
    // lines, which start with "0", sort before every line added); answers its
    // index. A text that is not an alarm line as Talarm::ToLine writes it
    // (from FromLine it would not come back the same) is refused: answers -1
    // and the store is unchanged.
    int add(const QString& line);
    static bool isAlarmLine(const QString& line);
    // The new text takes index i; nothing is re-sorted. Answers false, with
    // the store unchanged, for an index outside it or a text that is not an
    // alarm line.
    bool replace(int i, const QString& line);
    // The lines after i move up by one place; an index outside the store
    // changes nothing.
    void remove(int i);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Qt::DisplayRole: the line.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    bool contains(int i) const;
    int placeFor(const QString& line) const;

    QStringList lines_;
};

} // namespace vexlo
