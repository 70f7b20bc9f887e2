// SPDX-License-Identifier: MIT

// A keyboard-only user makes an alarm in the real program while a screen
// reader's view of it is read through an accessibility bus of the test's own.

#include "support/AtSpiBus.h"
#include "support/RealClock.h"
#include "support/WindowManager.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using namespace vexlo::testing;

class AccessibilityJourney : public RealClock {
protected:
    WindowManager wm;
    AtSpiBus bus;

    void SetUp() override
    {
        ASSERT_TRUE(wm.start()) << "openbox did not start";
        ASSERT_TRUE(bus.start()) << "the accessibility bus did not start";
        extraEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    }

    QList<AccessibleNode> tree() const { return bus.tree(QStringLiteral("vexlo")); }

    static bool hasNode(const QList<AccessibleNode>& nodes, const QString& name, const QString& description = {})
    {
        for (const AccessibleNode& n : nodes)
            if (n.name == name && (description.isEmpty() || n.description == description))
                return true;
        return false;
    }

    static QString roleOf(const QList<AccessibleNode>& nodes, const QString& name)
    {
        for (const AccessibleNode& n : nodes)
            if (n.name == name)
                return n.role;
        return {};
    }

    static QString dump(const QList<AccessibleNode>& nodes)
    {
        QString text;
        for (const AccessibleNode& n : nodes)
            text += QString(n.depth * 2, QLatin1Char(' ')) + n.role + QStringLiteral(" '") + n.name
                    + QStringLiteral("' '") + n.description + QStringLiteral("'\n");
        return text;
    }

    // Gives the clock the focus as Alt+Tab would, and opens its menu with
    // Shift+F10; answers once the menu is shown.
    void openMenuByKeyboard()
    {
        xdotool({"windowactivate", "--sync", window});
        const int before = static_cast<int>(visibleWindows(clock.processId()).size());
        xdotool({"key", "--clearmodifiers", "shift+F10"});
        ASSERT_TRUE(waitUntil([&] { return visibleWindows(clock.processId()).size() > before; }))
            << "Shift+F10 opened no menu";
    }
};

TEST_F(AccessibilityJourney, AnAlarmMadeWithKeysAloneIsReadAsWords)
{
    // A minute before the one the editor proposes: time enough to read the
    // tree and open the editor before 10:01 on a busy machine.
    startClock(QStringLiteral("@2024-03-15 10:00:00"));
    ASSERT_FALSE(HasFatalFailure());

    // The clock is named after the program and tells the time it shows.
    QList<AccessibleNode> nodes;
    ASSERT_TRUE(waitUntil(
        [&] {
            nodes = tree();
            return hasNode(nodes, QStringLiteral("Vexlo"));
        },
        30000, 500))
        << dump(nodes).toStdString();
    EXPECT_TRUE(hasNode(nodes, QStringLiteral("Vexlo"), QStringLiteral("10 h 00"))
                || hasNode(nodes, QStringLiteral("Vexlo"), QStringLiteral("10 h 01")))
        << dump(nodes).toStdString();
    // Read as a window holding a picture of the time, not as fillers.
    EXPECT_EQ(roleOf(nodes, QStringLiteral("Vexlo")), QStringLiteral("frame")) << dump(nodes).toStdString();
    EXPECT_EQ(roleOf(nodes, QStringLiteral("Horloge")), QStringLiteral("image")) << dump(nodes).toStdString();

    openMenuByKeyboard();
    ASSERT_FALSE(HasFatalFailure());
    xdotool({"key", "Down", "Return"});
    const QString editor = waitForDialog(QStringLiteral("Vexlo Alarme"));
    ASSERT_FALSE(editor.isEmpty()) << "Down then Return did not open the alarm editor";

    // The focus starts on the hour: Up makes 11 h 01.
    xdotool({"key", "Up"});
    nodes = tree();
    for (const char* name : {"Heure de l'alarme", "Minutes", "Avertir avant", "Couleur bleue", "Heure suivante",
                             "Minute précédente", "Description"})
        EXPECT_TRUE(hasNode(nodes, QString::fromUtf8(name))) << name << "\n" << dump(nodes).toStdString();

    // Ten Tabs lead past the minutes, the warning and seven squares to the
    // blue one; Space chooses it, Tab goes on to the description.
    QStringList keys{QStringLiteral("key")};
    for (int i = 0; i < 10; ++i)
        keys << QStringLiteral("Tab");
    keys << QStringLiteral("space") << QStringLiteral("Tab");
    xdotool(keys);
    xdotool({"type", "--delay", "30", "Dentiste"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(waitUntilClosed(editor)) << "Enter did not close the editor";

    EXPECT_TRUE(waitUntil([&] { return windowTitle(window) == QStringLiteral("Quarn 11h01"); }, 15000, 250))
        << windowTitle(window).toStdString();

    // The list reads the new alarm in words.
    openMenuByKeyboard();
    ASSERT_FALSE(HasFatalFailure());
    xdotool({"key", "Down", "Down", "Return"});
    const QString list = waitForDialog(QStringLiteral("Vexlo"));
    ASSERT_FALSE(list.isEmpty()) << "the alarm list did not open";
    const QString row = QStringLiteral("Vendredi 15 mars 11 h 01, bleu, sans avertissement, Dentiste, à venir");
    EXPECT_TRUE(waitUntil(
        [&] {
            nodes = tree();
            return hasNode(nodes, row);
        },
        15000, 500))
        << dump(nodes).toStdString();
    xdotool({"key", "Escape"});
    EXPECT_TRUE(waitUntilClosed(list));
}

} // namespace
} // namespace vexlo
