/*
 * Holds the alarm lines as a Qt list model and tells attached views of each change. Adding finds
 * the sorted place by binary search, and insertions and removals are wrapped in the begin and end
 * calls that Qt requires around them. Callers of line, replace and remove must pass an index from
 * 0 to count() - 1.
 */
#include "alarms/AlarmStore.h"

#include <algorithm>

namespace vexlo {

AlarmStore::AlarmStore(QObject* parent) : QAbstractListModel(parent) {}

int AlarmStore::count() const
{
    return static_cast<int>(lines_.size());
}

QString AlarmStore::line(int i) const
{
    return lines_.at(i);
}

int AlarmStore::add(const QString& line)
{
    // After the equal lines already there, as a sorted list box inserts.
    const auto at = std::upper_bound(lines_.begin(), lines_.end(), line, [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Turned into an index before inserting, since the insertion invalidates the iterator and
    // beginInsertRows needs the row beforehand.
    const int row = static_cast<int>(at - lines_.begin());
    beginInsertRows(QModelIndex(), row, row);
    lines_.insert(row, line);
    endInsertRows();
    return row;
}

void AlarmStore::replace(int i, const QString& line)
{
    lines_[i] = line;
    const QModelIndex changed = index(i);
    emit dataChanged(changed, changed);
}

void AlarmStore::remove(int i)
{
    beginRemoveRows(QModelIndex(), i, i);
    lines_.removeAt(i);
    endRemoveRows();
}

int AlarmStore::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant AlarmStore::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != Qt::DisplayRole)
        return {};
    return lines_.at(index.row());
}

} // namespace vexlo
