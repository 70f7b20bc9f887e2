// SPDX-License-Identifier: MIT

#include "platform/widgets/ErrorReportingApplication.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/ShapeWidget.h"
#include "platform/widgets/SpinButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vexlo {
namespace {

// Drives small widgets and message helpers with simulated input and checks what they report
// through signals, pixels or captured text. The error tests replace the application-wide presenter
// with one that fills a local list, then clear it before that list goes away. The message box
// calls block until answered, so a BoxAnswer must be queued before each of them; it then acts from
// inside the box's own event loop and keeps what it saw for the checks that follow.
TEST(SpinButton, EachArrowReportsItsOwnClickAndRepeats)
{
    SpinButton spin;
    spin.resize(17, 30);
    spin.show();
    QSignalSpy up(&spin, &SpinButton::upClick);
    QSignalSpy down(&spin, &SpinButton::downClick);
    QTest::mouseClick(spin.upButton(), Qt::LeftButton);
    QTest::mouseClick(spin.upButton(), Qt::LeftButton);
    QTest::mouseClick(spin.downButton(), Qt::LeftButton);
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(down.count(), 1);
    EXPECT_TRUE(spin.upButton()->autoRepeat());
    EXPECT_TRUE(spin.downButton()->autoRepeat());
    EXPECT_EQ(spin.upButton()->arrowType(), Qt::UpArrow);
}

TEST(ShapeWidget, PaintsItsOutlineAndFillAndReportsPresses)
{
    ShapeWidget shape;
    shape.resize(20, 20);
    shape.setPenWidth(3);
    // Colours are written with red in the low byte, so 0x0000FF paints red, where qRgb() takes red
    // first.
    shape.setPenColour(0x0000FF);
    shape.setBrushColour(0x00FF00);
    const QImage image = shape.grab().toImage();
    // The outline lies wholly inside the widget: with a pen of 3 on 20 pixels it takes 0 to 2 and
    // 17 to 19. Hence 1 and 18 show the pen, while (3, 3) is the first pixel of the fill.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(18, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 255, 0));

    shape.show();
    QSignalSpy pressed(&shape, &ShapeWidget::mouseDown);
    QTest::mousePress(&shape, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(pressed.at(0).at(1).toPoint(), QPoint(5, 6));
}

// Only the last resort for a handler that does not catch its own failures:
// an exception through Qt's input dispatch leaks what Qt was holding, so the
// net is shown with a plain event of its own.
class Throwing : public QObject {
public:
    bool event(QEvent* event) override
    {
        // Other events keep their normal handling, so only the ones sent by the test fail.
        if (event->type() == QEvent::User)
            throw std::runtime_error("Unable to write to /x/VEXLO.INI");
        return QObject::event(event);
    }
};

TEST(ErrorReportingApplication, ShowsAnEscapingExceptionAndGoesOn)
{
    QStringList shown;
    ErrorReportingApplication::setErrorPresenter([&](const QString& text) { shown << text; });
    Throwing receiver;
    QEvent first(QEvent::User);
    QEvent second(QEvent::User);
    // Getting false back, and no exception, shows that the failure was stopped during dispatch and
    // the event counted as not handled. The second event shows that the same receiver is still
    // served and its error shown again.
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &first));
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &second));
    // The presenter holds a reference to the local list and would outlive it if left in place.
    ErrorReportingApplication::setErrorPresenter({});
    EXPECT_EQ(shown, (QStringList{"Unable to write to /x/VEXLO.INI", "Unable to write to /x/VEXLO.INI"}));
}

TEST(ErrorReportingApplication, AFailingHandlerIsShownWhereItFails)
{
    QStringList shown;
    ErrorReportingApplication::setErrorPresenter([&](const QString& text) { shown << text; });
    EXPECT_TRUE(RunReportingFailures([] {}));
    EXPECT_FALSE(RunReportingFailures([] { throw std::runtime_error("Unable to write to /x/VEXLO.INI"); }));
    // A thrown value that is not a std::exception has no text to show, so a general message takes
    // its place.
    EXPECT_FALSE(RunReportingFailures([] { throw 42; }));

    QAction action;
    bool checkedSeen = false;
    QObject::connect(&action, &QAction::triggered, ReportingFailures([&](bool checked) {
        checkedSeen = checked;
        throw std::runtime_error("dans le menu");
    }));
    // A checkable action flips when triggered, so the handler gets true. That proves the wrapper
    // passes the argument on before the failure is caught.
    action.setCheckable(true);
    action.trigger();
    ErrorReportingApplication::setErrorPresenter({});
    EXPECT_TRUE(checkedSeen);
    EXPECT_EQ(shown, (QStringList{"Unable to write to /x/VEXLO.INI", "Erreur inattendue", "dans le menu"}));
}

// Answers the next modal box with the button whose text is given, after
// recording what the box showed.
struct BoxAnswer {
    QString title, text, buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    // The zero timer cannot fire until an event loop runs, which is the one the box starts, so
    // this is called before the blocking function. The timer keeps a pointer to this object, which
    // must still exist when it fires.
    void clickLater(const QString& buttonText)
    {
        QTimer::singleShot(0, [this, buttonText] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Leaves only the lambda, not the test: without a box nothing is recorded or clicked.
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) {
                // Texts are appended, so a second box needs a fresh BoxAnswer.
                buttons += b->text() + QLatin1Char(' ');
                // The comparison includes the mnemonic's ampersand, so callers ask for "&Non", not
                // "Non".
                if (b->text() == buttonText)
                    b->click();
            }
        });
    }
};

TEST(MessageBoxes, ConfirmationAsksWithOuiAndNon)
{
    BoxAnswer no;
    no.clickLater(QStringLiteral("&Non"));
    EXPECT_FALSE(ConfirmYesNo(QStringLiteral("Enregistrer vos paramètres ?"), QStringLiteral("Confirmation")));
    EXPECT_EQ(no.title, QStringLiteral("Confirmation"));
    EXPECT_EQ(no.text, QStringLiteral("Enregistrer vos paramètres ?"));
    EXPECT_EQ(no.icon, QMessageBox::Question);
    EXPECT_TRUE(no.buttons.contains(QStringLiteral("&Oui")));
    EXPECT_TRUE(no.buttons.contains(QStringLiteral("&Non")));

    BoxAnswer yes;
    yes.clickLater(QStringLiteral("&Oui"));
    EXPECT_TRUE(ConfirmYesNo(QStringLiteral("Question ?"), QStringLiteral("Confirmation")));
}

TEST(MessageBoxes, PlainMessageHasTheApplicationTitleAndOk)
{
    // ShowMessage() takes no title of its own, so this one has to be set first.
    SetApplicationTitle(QStringLiteral("VEXLO"));
    BoxAnswer ok;
    ok.clickLater(QStringLiteral("OK"));
    ShowMessage(QStringLiteral("Lecteur a non prêt"));
    EXPECT_EQ(ok.title, QStringLiteral("VEXLO"));
    EXPECT_EQ(ok.text, QStringLiteral("Lecteur a non prêt"));
}

TEST(PaintBox, HandsItsEventsToItsOwner)
{
    PaintBox box;
    box.resize(50, 50);
    box.show();
    QSignalSpy down(&box, &PaintBox::mouseDown);
    QSignalSpy up(&box, &PaintBox::mouseUp);
    QSignalSpy painted(&box, &PaintBox::paint);
    QTest::mousePress(&box, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
    QTest::mouseRelease(&box, Qt::RightButton, Qt::NoModifier, QPoint(9, 10));
    ASSERT_EQ(down.count(), 1);
    // The coordinates come as two integers after the signal's first argument, unlike ShapeWidget,
    // which sends a point.
    EXPECT_EQ(down.at(0).at(1).toInt(), 7);
    EXPECT_EQ(down.at(0).at(2).toInt(), 8);
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(up.at(0).at(1).toInt(), 9);
    // grab() paints the widget at once, without waiting for the window system. Showing the box may
    // have painted it already, hence at least one and not exactly one.
    box.grab();
    EXPECT_GE(painted.count(), 1);
}

} // namespace
} // namespace vexlo
