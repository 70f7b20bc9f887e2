// SPDX-License-Identifier: MIT

#include "platform/widgets/AccessibleRole.h"
#include "platform/widgets/PaintBox.h"

#include <QAccessibleInterface>
#include <QWidget>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(AccessibleRole, AGivenRoleIsReadWhereQtWouldSayFillerAndTheRestStays)
{
    QWidget window;
    window.setAccessibleName(QStringLiteral("Vexlo"));
    auto* face = new PaintBox(&window);
    face->setAccessibleName(QStringLiteral("Horloge"));
    face->setAccessibleDescription(QStringLiteral("10 h 00"));
    auto* other = new PaintBox(&window);
    // Asked before the role is given: the interface Qt made keeps no old role.
    ASSERT_EQ(QAccessible::queryAccessibleInterface(face)->role(), QAccessible::Client);

    SetAccessibleRole(&window, QAccessible::Window);
    SetAccessibleRole(face, QAccessible::Graphic);

    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(face);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Graphic);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Horloge"));
    EXPECT_EQ(read->text(QAccessible::Description), QStringLiteral("10 h 00"));
    EXPECT_EQ(read->parent()->object(), &window);
    EXPECT_EQ(read->parent()->role(), QAccessible::Window);
    EXPECT_EQ(read->parent()->text(QAccessible::Name), QStringLiteral("Vexlo"));
    // A widget given no role is read as before.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(other)->role(), QAccessible::Client);
}

} // namespace
} // namespace vexlo
