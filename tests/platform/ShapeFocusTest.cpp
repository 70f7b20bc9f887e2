// SPDX-License-Identifier: MIT

#include "platform/widgets/ShapeWidget.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// A dialog as the editors make them: a field holding the focus, two shapes,
// an OK button that Return presses.
class ShapeDialog : public QDialog {
public:
    ShapeDialog()
    {
        // A fixed size gives the click a 20 by 20 target whatever room the layout has.
        first->setFixedSize(20, 20);
        second->setFixedSize(20, 20);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(ok);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    // These initialisers run before the constructor's body, which can therefore lay the widgets
    // out. Qt's default tab order follows creation order, so Tab goes from the field to the first
    // shape; reordering the fields would change that.
    QLineEdit* field = new QLineEdit(this);
    ShapeWidget* first = new ShapeWidget(this);
    ShapeWidget* second = new ShapeWidget(this);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), this);
};

class ShapeFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.show();
        // QApplication::focusWidget() stays null until a window of the application is active, so
        // the wait comes before the focus check. A failed ASSERT here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), dialog.field);
    }
    ShapeDialog dialog;
};

TEST_F(ShapeFocus, AClickPressesTheShapeAndLeavesTheFocusWhereItWasSoReturnValidates)
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        QSignalSpy pressed(dialog.second, &ShapeWidget::mouseDown);
        // Through the window, as the platform delivers a click: the widget
        // takes the focus its policy allows on the way.
        QTest::mouseClick(dialog.windowHandle(), button, {}, dialog.second->geometry().center());
        EXPECT_EQ(pressed.size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), dialog.field) << "the click took the focus";
    }
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // The key goes to the widget that has the focus. A QLineEdit lets Return pass on to its
    // dialog, which clicks the default button and so reaches accept().
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(accepted.size(), 1) << "Return did not press the default button";
}

TEST_F(ShapeFocus, TabStillReachesTheShapesWhereSpaceChoosesOne)
{
    QTest::keyClick(dialog.field, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog.first);
    // The arrow key, not a second Tab, moves on to the neighbouring shape.
    QTest::keyClick(dialog.first, Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), dialog.second);
    QSignalSpy pressed(dialog.second, &ShapeWidget::mouseDown);
    // Space must report through the same signal as a mouse press, so an owner needs one connection
    // for both.
    QTest::keyClick(dialog.second, Qt::Key_Space);
    EXPECT_EQ(pressed.size(), 1);
}

} // namespace
} // namespace vexlo
