// SPDX-License-Identifier: MIT

#include "platform/time/DateLocale.h"

#include <QDate>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Checks which language spells out a date: each system name becomes a QLocale, passes through
// DateNamesLocale and formats one fixed Sunday. C and POSIX carry no language, so they must come
// out in French, while de_DE and en_US keep their own words.
TEST(DateLocale, ASystemWithoutALanguageNamesDatesInFrenchAnyOtherKeepsItsOwn)
{
    struct Case {
        const char* system;
        const char* expected;
    };
    const Case cases[] = {
        {"C", "dimanche 13 décembre 2026"},     {"POSIX", "dimanche 13 décembre 2026"},
        {"de_DE", "Sonntag 13 Dezember 2026"},  {"en_US", "Sunday 13 December 2026"},
        {"fr_FR", "dimanche 13 décembre 2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        const QLocale locale = DateNamesLocale(QLocale(QString::fromLatin1(c.system)));
        EXPECT_EQ(locale.toString(QDate(2026, 12, 13), QStringLiteral("dddd d MMMM yyyy")),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
} // namespace vexlo
