// SPDX-License-Identifier: MIT

#include "alarms/AlarmRowWords.h"

#include "platform/widgets/ColourShapes.h"
#include "platform/time/TimeText.h"
#include "state/Talarm.h"

#include <QDate>
#include <QStringList>

namespace vexlo {

namespace {
QString capitalised(QString text)
{
    // The first character may be indexed only when there is one; an empty text is returned as it
    // came.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString warningWords(std::int32_t minutes)
{
    if (minutes == 0)
        return QStringLiteral("sans avertissement");
    if (minutes == 1)
        return QStringLiteral("avertir 1 minute avant");
    return QStringLiteral("avertir %1 minutes avant").arg(minutes);
}
} // namespace

QString AlarmRowWords(const QString& line, const QLocale& locale)
{
    Talarm alarm;
    // A line that cannot be read is passed back whole, so the reader still has something to say
    // for that row.
    if (!alarm.FromLine(line))
        return line;
    const QDate date(alarm.Year, alarm.Month, alarm.Day);
    QStringList parts;
    parts << capitalised(locale.toString(date, QStringLiteral("dddd d MMMM"))) + QLatin1Char(' ')
                 + EditorTimeText(alarm.Hour, alarm.Minute, false);
    parts << ColourCodeWord(alarm.ColourCode);
    parts << warningWords(alarm.WarningMinutes);
    // A description made of blanks counts as none; otherwise the joined text would hold an empty
    // item between two commas.
    const QString description = alarm.Description.trimmed();
    if (!description.isEmpty())
        parts << description;
    parts << (alarm.Active ? QStringLiteral("à venir") : QStringLiteral("sonnée"));
    return parts.join(QStringLiteral(", "));
}

AlarmRowsInWords::AlarmRowsInWords(QAbstractItemModel* store, const QLocale& locale, QObject* parent)
    : QIdentityProxyModel(parent),
      locale_(locale)
{
    // Rows and change signals come from the store through the proxy, so nothing is copied here and
    // the words follow the store's present lines.
    setSourceModel(store);
}

QVariant AlarmRowsInWords::data(const QModelIndex& index, int role) const
{
    // The line is fetched through the base class under the display role and put into words at each
    // request. Other roles pass through unchanged, so the row delegate still receives the raw line
    // it cuts up by position.
    if (role == Qt::AccessibleTextRole && index.isValid())
        return AlarmRowWords(QIdentityProxyModel::data(index, Qt::DisplayRole).toString(), locale_);
    return QIdentityProxyModel::data(index, role);
}

} // namespace vexlo
