// SPDX-License-Identifier: MIT
// A binary of its own: the fonts can be limited only before any text is
// measured, which the other suites do from their first test.

#include "app/FewFontsWhenAlone.h"
#include "app/StartupFonts.h"
#include "app/TForm1.h"
#include "render/FacePainter.h"
#include "support/ClockFixture.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace vexlo {
namespace {

TEST(StartupFonts, TheFaceIsDrawnAlikeWithItsFewFontsAndEveryFontComesBackForAnotherWindow)
{
    ASSERT_FALSE(FontsLimited());
    ASSERT_TRUE(LimitFontsTo(FaceFontFamilies()));
    ASSERT_TRUE(FontsLimited());
    const qsizetype fewFamilies = QFontDatabase::families().size();

    const int sizes[] = {96, 180, 360, 700};
    const QDate days[] = {QDate(2026, 12, 12), QDate(2027, 1, 1)};
    std::map<std::pair<int, QDate>, QImage> withFewFonts;
    for (const int size : sizes)
        for (const QDate& day : days)
            withFewFonts[{size, day}] = testing::makeClock(size, day).FaceBitmap;
    // Nothing else happened to bring the fonts back.
    EXPECT_TRUE(FontsLimited());

    const AllFontsForOtherWindows allFonts(TForm1::staticMetaObject);
    // A menu is polished with its window long before it opens.
    QMenu menu;
    menu.addAction(QStringLiteral("Quitter"));
    menu.ensurePolished();
    EXPECT_TRUE(FontsLimited());
    QLabel box(QStringLiteral("Lecteur X non prêt"));
    box.ensurePolished();
    EXPECT_FALSE(FontsLimited());
    EXPECT_GT(QFontDatabase::families().size(), fewFamilies);

    for (const int size : sizes)
        for (const QDate& day : days) {
            SCOPED_TRACE(::testing::Message() << "SIZE " << size << ", " << day.toString(Qt::ISODate).toStdString());
            const QImage& few = withFewFonts[{size, day}];
            EXPECT_EQ(testing::makeClock(size, day).FaceBitmap, few);
        }
}

// After the test above: every font is back, as after the clock's first menu.
TEST(StartupFonts, FewFontsComeBackOnlyOnceTheClockStandsAloneAndEveryFontForTheNextWindow)
{
    BringBackAllFonts();
    ASSERT_FALSE(FontsLimited());
    const qsizetype everyFamily = QFontDatabase::families().size();
    const QImage withEveryFont = testing::makeClock(180, QDate(2026, 12, 14)).FaceBitmap;

    const AllFontsForOtherWindows allFonts(TForm1::staticMetaObject);
    FewFontsWhenAlone fewFonts(TForm1::staticMetaObject, FaceFontFamilies(), std::chrono::milliseconds(10));
    QTimer* wait = fewFonts.findChild<QTimer*>();
    ASSERT_NE(wait, nullptr);
    QSignalSpy waited(wait, &QTimer::timeout);

    // A box closes while a dialog stays open: every font stays.
    QLabel dialog(QStringLiteral("Options")), box(QStringLiteral("Enregistrer les modifications ?"));
    dialog.show();
    box.show();
    box.hide();
    EXPECT_FALSE(fewFonts.clockAlone());
    ASSERT_TRUE(waited.wait(5000));
    EXPECT_FALSE(FontsLimited());
    EXPECT_EQ(QFontDatabase::families().size(), everyFamily);

    // The last one closes: a while later, few fonts again, and Qt's list is
    // only theirs; the face stays the same.
    dialog.hide();
    EXPECT_TRUE(fewFonts.clockAlone());
    ASSERT_TRUE(waited.wait(5000));
    EXPECT_TRUE(FontsLimited());
    EXPECT_LT(QFontDatabase::families().size(), everyFamily);
    EXPECT_EQ(testing::makeClock(180, QDate(2026, 12, 14)).FaceBitmap, withEveryFont);

    // The next window brings every font back before it measures a text.
    QLabel next(QStringLiteral("Alarme"));
    next.ensurePolished();
    EXPECT_FALSE(FontsLimited());
    EXPECT_EQ(QFontDatabase::families().size(), everyFamily);
}

} // namespace
} // namespace vexlo
