// SPDX-License-Identifier: MIT

#include "app/TForm1.h"

#include "alarms/WindowAlarmNotification.h"
#include "app/ClockPlacement.h"
#include "app/ClockShape.h"
#include "app/ClockTimers.h"
#include "app/FramePresenter.h"
#include "app/SaveSettingsPrompt.h"
#include "options/ApplyOptions.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/time/Now.h"
#include "platform/time/TimeText.h"
#include "platform/widgets/AccessibleRole.h"
#include "platform/widgets/ErrorReportingApplication.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/PaintBox.h"
#include "render/ClockStartup.h"
#include "state/ClockSettings.h"
#include "state/SettingsLocation.h"
#include "render/FacePainter.h"
#include "ui_TForm1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>

namespace vexlo {

namespace {
constexpr int HoverOpacity = 50;

// The work areas of all the screens, where the clock may lie.
QList<QRect> workAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// A due alarm as the window shows it, the notification dialog asked for only
// when one comes, so that a clock without alarms never makes it.
class NotificationWhenDue final : public AlarmNotification {
public:
    NotificationWhenDue(QWidget& clock, const std::function<TForm5*()>& dialog) : clock_(clock), dialog_(dialog) {}
    void bringClockForward() override { WindowAlarmNotification(clock_, nullptr).bringClockForward(); }
    SnoozeRequest show(const QString& alarmText, const QString& description) override
    {
        return WindowAlarmNotification(clock_, dialog_ ? dialog_() : nullptr).show(alarmText, description);
    }

private:
    QWidget& clock_;
    const std::function<TForm5*()>& dialog_;
};
} // namespace

TForm1::TForm1(const QString& programDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ui(std::make_unique<Ui::TForm1>()),
      timers_(new ClockTimers([this](const QDateTime& now) { showFrame(now); }, [this] { Timer2Timer(); }, this)),
      hover_(OnXWayland())
{
    ui->setupUi(this);
    setWindowTitle(ApplicationTitle());
    // The window title follows the next alarm; screen readers keep one name
    // for the clock, and hear the time it shows as its description.
    setAccessibleName(QStringLiteral("Vexlo"));
    // A window of its own, whose content is a picture of the time: read as a
    // frame holding an image, not as two fillers a reader passes over. (Qt's
    // clock role reaches the desktop's bus as "unknown", and a dial would
    // offer a value to change.)
    SetAccessibleRole(this, QAccessible::Window);
    SetAccessibleRole(ui->PaintBox1, QAccessible::Graphic);
    // Focus from the window manager, Alt+Tab or a click, so the menu keys
    // reach the clock.
    setFocusPolicy(Qt::StrongFocus);
    shape_ = std::make_unique<ClockShape>(*this, *ui->PaintBox1, state_, CurrentWindowShaping());
    presenter_ = std::make_unique<FramePresenter>(*this, *ui->PaintBox1, state_, *shape_);
    // Where a window system can blend windows, the window gets an alpha
    // channel from the start, so a compositor starting later only changes how
    // the disc is painted; without one the alpha is never seen.
    const bool alphaCapable = NativeWayland() || RunsOnX11();
    if (alphaCapable)
        setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(!alphaCapable);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    PaintBox* box = ui->PaintBox1;
    connect(box, &PaintBox::paint, this,
            [this](QPainter& painter, const QRegion& area) { presenter_->paint(painter, area); });
    connect(box, &PaintBox::mouseDown, this, &TForm1::PaintBox1MouseDown);
    connect(box, &PaintBox::mouseMove, this, &TForm1::PaintBox1MouseMove);
    connect(box, &PaintBox::mouseUp, this, &TForm1::PaintBox1MouseUp);
    connect(box, &PaintBox::mouseEnter, this, &TForm1::PaintBox1MouseEnter);
    connect(box, &PaintBox::mouseLeave, this, &TForm1::PaintBox1MouseLeave);
    connect(box, &QWidget::customContextMenuRequested, this,
            [this, box](const QPoint& at) { popupMenu(box->mapToGlobal(at)); });

    FormCreate(programDirectory);
    QCoreApplication::instance()->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        CommitSettings(session.allowsInteraction());
        session.release();
    });
    // However the event loop ends, nothing ticks while the program winds down.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { timers_->stopAll(); });
}

TForm1::~TForm1() = default;

PaintBox* TForm1::PaintBox1() const
{
    return ui->PaintBox1;
}

void TForm1::FormCreate(const QString& programDirectory)
{
    const QDate today = Now::current().date();
    ClockStartup startup = StartupFromSettingsFile(SettingsLocationFor(programDirectory, UserSettingsFolder()));
    startup.pixelRatio = devicePixelRatioF();
    startup.today = today;
    startup.report = [this](const QString& text) { ShowMessage(text, this); };
    PrepareClock(state_, startup);
    dragging_ = false;

    const int size = state_.ClockSettings.SIZE;
    const int side = size + 4;
    // Panels excluded: the clock must not start under one.
    shape_->shape(size, side, StartPlace(QGuiApplication::primaryScreen()->availableGeometry(), side));
    presenter_->facePainted(today);

    // The window shows the current second from the moment it appears.
    showFrame(Now::wallClock());
    timers_->startAll();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    shape_->cutToDeviceDisc();
    followHover(hover_.shown());
}

void TForm1::SetShaping(WindowShaping shaping)
{
    shape_->setShaping(shaping);
}

void TForm1::ShowAtOpacity(int alpha)
{
    shape_->showAtOpacity(alpha);
}

void TForm1::KeepOnScreen()
{
    // Wayland gives a window no say in its place.
    if (NativeWayland() || !isVisible())
        return;
    const QPoint place = KeepWhole(frameGeometry(), workAreas());
    if (place != frameGeometry().topLeft())
        move(place);
}

void TForm1::PixelRatioMayHaveChanged()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == state_.PixelRatio)
        return;
    // The face is made again at the new screen's pixels.
    state_.PixelRatio = ratio;
    shape_->cutToDeviceDisc();
    const QDate today = Now::current().date();
    PrepareFaceBitmaps(state_, !state_.ClockSettings.BITMAP.isEmpty(), false, today);
    FaceChanged();
}

void TForm1::FaceChanged()
{
    presenter_->faceChanged();
    showFrame(Now::wallClock());
}

void TForm1::showFrame(const QDateTime& now)
{
    describeTime(now.time());
    presenter_->present(now);
}

void TForm1::describeTime(const QTime& time)
{
    // Only a new minute changes the words: no text is built on the other ticks.
    const int minuteOfDay = time.hour() * 60 + time.minute();
    if (minuteOfDay == describedMinuteOfDay_)
        return;
    describedMinuteOfDay_ = minuteOfDay;
    const QString shown = EditorTimeText(time.hour(), time.minute(), false);
    setAccessibleDescription(shown);
    ui->PaintBox1->setAccessibleDescription(shown);
}

void TForm1::popupMenu(const QPoint& globalPosition) const
{
    if (menu_)
        menu_->popup(globalPosition);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's way to the menu: it opens at the clock's centre, with no
    // item highlighted until an arrow key is pressed.
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        popupMenu(mapToGlobal(ui->PaintBox1->geometry().center()));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A second request while the question waits is the same request.
    if (closing_) {
        event->ignore();
        return;
    }
    closing_ = true;
    const auto reset = qScopeGuard([this] { closing_ = false; });
    // Closing goes on only once FormClose has run to its end; a failed save
    // is shown here and leaves the window open.
    if (RunReportingFailures([this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
}

void TForm1::FormClose()
{
    timers_->stopAll();
    try {
        askToSave();
    } catch (...) {
        // The clock stays open: keep it running while the error is shown.
        timers_->startAll();
        throw;
    }
}

void TForm1::askToSave()
{
    AskToSaveSettings(
        state_, [this](const QString& question, const QString& title) { return ConfirmYesNo(question, title, this); });
}

void TForm1::paintEvent(QPaintEvent*)
{
    FormPaint();
}

void TForm1::FormPaint()
{
    // True-colour surfaces need no palette realised; the frame timer restarts
    // as after every repaint of the window, still on the change of second.
    timers_->startFrames();
}

void TForm1::Timer2Timer()
{
    NotificationWhenDue notification(*this, notification_);
    if (const auto title = alarmScheduler_.tick(notification)) {
        SetApplicationTitle(*title);
        setWindowTitle(*title);
    }
}

void TForm1::PaintBox1MouseDown(Qt::MouseButton button, int x, int y)
{
    followHover(hover_.moved());
    if (button != Qt::LeftButton)
        return;
    // The window manager carries the drag wherever it offers to: a Wayland
    // window is moved by the compositor alone, and the X window managers of
    // some Wayland desktops ignore the place a window gives itself. The
    // clock moves itself only where nothing would move it (a bare X server).
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    dragStartX_ = x;
    dragStartY_ = y;
    timers_->stopFrames();
}

void TForm1::PaintBox1MouseMove(int x, int y)
{
    followHover(hover_.moved());
    if (dragging_)
        dragTo(x, y);
}

void TForm1::PaintBox1MouseUp(Qt::MouseButton, int x, int y)
{
    if (!dragging_)
        return;
    dragTo(x, y);
    dragging_ = false;
    timers_->startFrames();
}

void TForm1::dragTo(int x, int y)
{
    // The point grabbed stays under the pointer.
    move(pos().x() + x - dragStartX_, pos().y() + y - dragStartY_);
}

void TForm1::PaintBox1MouseEnter()
{
    followHover(hover_.entered());
}

void TForm1::PaintBox1MouseLeave()
{
    followHover(hover_.left());
}

void TForm1::followHover(bool changed)
{
    if (changed)
        ShowAtOpacity(hover_.faded() ? HoverOpacity : state_.ChosenOpacity);
}

void TForm1::ApplyOptions(const OptionsChoice& choice)
{
    ApplyOptionsToClock(state_, choice, Now::current().date());
    ForgetUnshownPicture(state_);
    const int size = state_.ClockSettings.SIZE;
    const int side = AppliedWindowSide(size);
    const QScreen* here = QGuiApplication::screenAt(frameGeometry().center());
    if (!here)
        here = screen();
    shape_->shape(size, side, here ? PlaceAfterSizeChange(frameGeometry(), side, here->availableGeometry()) : pos());
    // The new face at once, rather than a blank disc until the next tick,
    // without starting the frame timer the options dialog has stopped.
    FaceChanged();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Colours given as desktop colours are taken from the desktop's scheme
    // when painted: a new scheme makes a new face.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        FaceChanged();
    // The server lost what the window showed: the toolkit's copy, which
    // frames pushed past it left behind, is painted again before it is shown.
    if (event->type() == QEvent::Expose && watched == windowHandle())
        ui->PaintBox1->update();
    if (watched == this && event->type() == QEvent::ScreenChangeInternal)
        QTimer::singleShot(0, this, &TForm1::PixelRatioMayHaveChanged);
    return QWidget::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            AppliOnrestore();
    }
    QWidget::changeEvent(event);
}

void TForm1::AppliOnrestore()
{
    // The clock comes back showing the time of its return, not of its leaving.
    showFrame(Now::wallClock());
    timers_->startFrames();
}

void TForm1::QuitRequested()
{
    // A dialog left open (the options, a list) would otherwise keep the
    // program running once the clock is closed.
    if (closing_)
        return; // the question of the first request is waiting
    if (close())
        QCoreApplication::exit(0);
}

void TForm1::CommitSettings(bool interactionAllowed)
{
    if (state_.SettingsChangeCount <= 0 || !interactionAllowed || closing_)
        return;
    closing_ = true;
    const auto reset = qScopeGuard([this] { closing_ = false; });
    if (RunReportingFailures([this] { askToSave(); }))
        state_.SettingsChangeCount = 0;
}

void TForm1::BringForward()
{
    if (windowState() & Qt::WindowMinimized)
        showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace vexlo
