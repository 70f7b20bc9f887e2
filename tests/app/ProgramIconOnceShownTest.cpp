// SPDX-License-Identifier: MIT

// The program's icon, given to its windows once the first of them shows.

#include "app/ProgramIconOnceShown.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>

namespace vexlo {
namespace {

using std::chrono::milliseconds;

// A plain picture the test can tell from no icon at all, counting how often
// the program asks for it.
QIcon countedIcon(int& asked)
{
    ++asked;
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    return QIcon(picture);
}

class ProgramIconOnceShownTest : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::setWindowIcon(QIcon()); }
    void TearDown() override { QGuiApplication::setWindowIcon(QIcon()); }
    int asked = 0;
};

TEST_F(ProgramIconOnceShownTest, TheWindowsTakeTheIconOnlyOnceTheFirstOfThemIsOnTheScreen)
{
    const ProgramIconOnceShown icon([this] { return countedIcon(asked); }, std::chrono::minutes(1));
    QWidget window;
    // Made and laid out, not yet shown: nothing is drawn for the icon.
    window.resize(40, 40);
    QCoreApplication::processEvents();
    EXPECT_FALSE(icon.given());
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(window.windowIcon().isNull());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return icon.given(); }, 2000));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(window.windowIcon().isNull());
    // A window opened later has it from the start, and nothing asks again.
    QWidget later;
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    QCoreApplication::processEvents();
    EXPECT_FALSE(later.windowIcon().isNull());
    EXPECT_EQ(asked, 1);
}

TEST_F(ProgramIconOnceShownTest, AWindowThatNeverShowsIsGivenTheIconOnceTheLongestWaitHasPassed)
{
    const ProgramIconOnceShown icon([this] { return countedIcon(asked); }, milliseconds(50));
    QWidget hidden;
    EXPECT_FALSE(icon.given());
    ASSERT_TRUE(QTest::qWaitFor([&] { return icon.given(); }, 2000));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(hidden.windowIcon().isNull());
    // Shown after that, it asks for nothing more.
    hidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace vexlo
