// SPDX-License-Identifier: MIT

#include "state/AlarmStore.h"

#include "state/Talarm.h"

namespace vexlo {

AlarmStore::AlarmStore(QObject* parent) : QAbstractListModel(parent) {}

int AlarmStore::count() const
{
    return static_cast<int>(lines_.size());
}

QString AlarmStore::line(int i) const
{
    return contains(i) ? lines_.at(i) : QString();
}

bool AlarmStore::contains(int i) const
{
    return i >= 0 && i < count();
}

int AlarmStore::add(const QString& line)
{
    if (!isAlarmLine(line))
        return -1;
    const int row = placeFor(line);
    beginInsertRows(QModelIndex(), row, row);
    lines_.insert(row, line);
    endInsertRows();
    return row;
}

bool AlarmStore::isAlarmLine(const QString& line)
{
    // Reading back and writing again gives the same text only for a line of
    // the exact layout, so a year of five digits, a longer description or a
    // stray flag never enter the store and the scheduler can read every line.
    Talarm alarm;
    return alarm.FromLine(line) && alarm.ToLine() == line;
}

int AlarmStore::placeFor(const QString& line) const
{
    // Before the first line that sorts after it, found in order rather than by
    // halving: a line rewritten in place as fired may stand among later
    // active lines, and halving across it could put the new line after a
    // later alarm. Equal lines keep the order they were added in.
    int row = 0;
    while (row < count() && QString::compare(lines_.at(row), line, Qt::CaseInsensitive) <= 0)
        ++row;
    return row;
}

bool AlarmStore::replace(int i, const QString& line)
{
    if (!contains(i) || !isAlarmLine(line))
        return false;
    lines_[i] = line;
    const QModelIndex changed = index(i);
    emit dataChanged(changed, changed);
    return true;
}

void AlarmStore::remove(int i)
{
    if (!contains(i))
        return;
    beginRemoveRows(QModelIndex(), i, i);
    lines_.removeAt(i);
    endRemoveRows();
}

int AlarmStore::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AlarmStore::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !contains(index.row()) || role != Qt::DisplayRole)
        return {};
    return lines_.at(index.row());
}

} // namespace vexlo
