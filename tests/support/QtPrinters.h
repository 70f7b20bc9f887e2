// SPDX-License-Identifier: MIT

#pragma once

// Readable failure messages for the Qt values the tests compare.

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

// GoogleTest finds these overloads by argument-dependent lookup, so they stay in the global
// namespace beside Qt's types; the stream operators also serve messages a test writes itself.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{";
    // An empty list prints as { }, and a, b as { "a", "b" }.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *os << (i ? ", " : " ");
        PrintTo(texts[i], os);
    }
    *os << " }";
}

// The time zone is left out, so unequal moments can print alike.
inline void PrintTo(const QDateTime& moment, std::ostream* os)
{
    *os << moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString();
}

inline std::ostream& operator<<(std::ostream& os, const QPoint& p)
{
    return os << "(" << p.x() << ", " << p.y() << ")";
}

inline std::ostream& operator<<(std::ostream& os, const QRect& r)
{
    return os << "[" << r.x() << ", " << r.y() << " " << r.width() << "x" << r.height() << "]";
}
