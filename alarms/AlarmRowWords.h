// SPDX-License-Identifier: MIT

#pragma once

#include <QIdentityProxyModel>
#include <QLocale>
#include <QString>

namespace vexlo {

// A stored alarm line as a screen reader says it, e.g. "Vendredi 15 mars
// 10 h 01, bleu, avertir 10 minutes avant, Dentiste, sonnée": day name and
// date in the locale's words, the time, the colour, the warning, the
// description when there is one, and whether the alarm is still to come or
// has rung. A text that is not an alarm line is answered as it is.
QString AlarmRowWords(const QString& line, const QLocale& locale);

// The alarm store as the list shows it, each row also answering its words
// for Qt::AccessibleTextRole, which screen readers read in place of the line.
class AlarmRowsInWords : public QIdentityProxyModel {
    Q_OBJECT
public:
    AlarmRowsInWords(QAbstractItemModel* store, const QLocale& locale, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The clock's locale, read at each use; it outlives the model.
    const QLocale& locale_;
};

} // namespace vexlo
