// SPDX-License-Identifier: MIT

#include "app/TForm1.h"

#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "alarms/WindowAlarmNotification.h"
#include "app/ClockPlacement.h"
#include "state/ClockSettings.h"
#include "render/ClockStartup.h"
#include "app/SaveSettingsPrompt.h"
#include "state/SettingsLocation.h"
#include "app/TickDelay.h"
#include "options/ApplyOptions.h"
#include "options/TForm4.h"
#include "platform/widgets/AccessibleRole.h"
#include "platform/paint/Canvas.h"
#include "platform/paint/DiscRegions.h"
#include "platform/widgets/ErrorReportingApplication.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/time/Now.h"
#include "platform/paint/PaintBands.h"
#include "platform/widgets/PaintBox.h"
#include "platform/time/TimeText.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/desktop/X11WindowShape.h"
#include "render/FacePainter.h"
#include "ranges/RangeCommands.h"
#include "ranges/TForm7.h"
#include "ranges/TForm8.h"
#include "ui_TForm1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegion>
#include <QScopeGuard>
#include <QScreen>
#include <QSessionManager>
#include <QSlider>
#include <QTimer>
#include <QWindow>

namespace vexlo {

namespace {
constexpr int HoverOpacity = 50;
constexpr int FullOpacity = 255;

// The work areas of all the screens, where the clock may lie.
QList<QRect> workAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

bool nativeWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
} // namespace

TForm1::TForm1(const QString& programDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ui(std::make_unique<Ui::TForm1>()),
      timer1_(new QTimer(this)),
      timer2_(new SchedulerTimer(this)),
      popupMenu1_(new QMenu(this))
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
    shaping_ = CurrentWindowShaping();
    // The toolkit paints every frame when this is "0": a way round a server
    // that shows pushed frames wrongly, and the measure of what pushing saves.
    directPaint_ = qEnvironmentVariable("VEXLO_DIRECT_PAINT") != QLatin1String("0");
    // Where a window system can blend windows, the window gets an alpha
    // channel from the start, so a compositor starting later only changes how
    // the disc is painted; without one the alpha is never seen.
    const bool alphaCapable = nativeWayland() || RunsOnX11();
    if (alphaCapable)
        setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(!alphaCapable);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    timer1_->setTimerType(Qt::PreciseTimer);
    timer1_->setInterval(300);
    connect(timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(timer2_, &SchedulerTimer::timeout, this, &TForm1::Timer2Timer);

    buildPopupMenu();
    PaintBox* box = ui->PaintBox1;
    connect(box, &PaintBox::paint, this, &TForm1::PaintBox1Paint);
    connect(box, &PaintBox::mouseDown, this, &TForm1::PaintBox1MouseDown);
    connect(box, &PaintBox::mouseMove, this, &TForm1::PaintBox1MouseMove);
    connect(box, &PaintBox::mouseUp, this, &TForm1::PaintBox1MouseUp);
    connect(box, &PaintBox::mouseEnter, this, &TForm1::PaintBox1MouseEnter);
    connect(box, &PaintBox::mouseLeave, this, &TForm1::PaintBox1MouseLeave);
    connect(box, &QWidget::customContextMenuRequested, this,
            [this, box](const QPoint& at) { popupMenu1_->popup(box->mapToGlobal(at)); });

    FormCreate(programDirectory);
    QCoreApplication::instance()->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        CommitSettings(session.allowsInteraction());
        session.release();
    });
    // However the event loop ends, nothing ticks while the program winds down.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        timer1_->stop();
        timer2_->stop();
    });
}

TForm1::~TForm1() = default;

PaintBox* TForm1::PaintBox1() const
{
    return ui->PaintBox1;
}

void TForm1::buildPopupMenu()
{
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    popupMenu1_->addAction(ui->Alarme1);
    popupMenu1_->addAction(ui->Liste);
    popupMenu1_->addSeparator()->setObjectName(QStringLiteral("N3"));
    popupMenu1_->addAction(ui->Plagehoraire1);
    popupMenu1_->addAction(ui->Listeplages1);
    popupMenu1_->addSeparator()->setObjectName(QStringLiteral("N2"));
    popupMenu1_->addAction(ui->Options1);
    popupMenu1_->addSeparator()->setObjectName(QStringLiteral("N1"));
    popupMenu1_->addAction(ui->Reduire1);
    popupMenu1_->addAction(ui->Quitter1);

    connect(ui->Alarme1, &QAction::triggered, this, &TForm1::Alarme1Click);
    connect(ui->Liste, &QAction::triggered, this, &TForm1::ListeClick);
    connect(ui->Plagehoraire1, &QAction::triggered, this, &TForm1::Plagehoraire1Click);
    connect(ui->Listeplages1, &QAction::triggered, this, &TForm1::Listeplages1Click);
    connect(ui->Options1, &QAction::triggered, this, &TForm1::Options1Click);
    connect(ui->Reduire1, &QAction::triggered, this, &TForm1::Reduire1Click);
    connect(ui->Quitter1, &QAction::triggered, this, &TForm1::Quitter1Click);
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
    shapeWindow(size, side, StartPlace(QGuiApplication::primaryScreen()->availableGeometry(), side));
    liveFrame_.FacePainted(state_, today);

    // The window shows the current second from the moment it appears.
    showFrame(Now::wallClock());
    startFrameTimer();
    timer2_->start();
}

void TForm1::shapeWindow(int size, int side, const QPoint& topLeft)
{
    setFixedSize(side, side);
    move(topLeft);
    // On Wayland the region only limits where clicks land, which the disc
    // still wants. Under an X compositor the alpha makes the shape, and a
    // region a pixel wider than the disc keeps the soft edge whole while the
    // compositor's shadow follows the round shape rather than the square.
    if (regionShaped() || nativeWayland())
        setMask(EllipseRegion(0, 0, size, size));
    else
        setMask(QRegion(-1, -1, size + 2, size + 2, QRegion::Ellipse));
    ui->PaintBox1->setGeometry(0, 0, size, size);
    cutToDeviceDisc();
}

void TForm1::cutToDeviceDisc()
{
    // Qt gives the X server the logical region scaled up, a rim of 2-pixel
    // steps at ratio 2, while the face is drawn at device pixels: the window
    // is cut to the disc the frame is drawn for. Qt sets its own region when
    // it makes the native window, so this follows each showing too.
    // Once cut so, it is cut so again at ratio 1 too (on a screen of another
    // ratio), where Qt would not send its unchanged region again.
    const qreal ratio = devicePixelRatioF();
    if (!regionShaped() || (ratio == 1.0 && !cutAtDevicePixels_) || !testAttribute(Qt::WA_WState_Created)
        || !RunsOnX11())
        return;
    cutAtDevicePixels_ = SetX11WindowShape(winId(), DeviceDiscRegion(state_.ClockSettings.SIZE, ratio));
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cutToDeviceDisc();
}

void TForm1::SetShaping(WindowShaping shaping)
{
    if (shaping == shaping_)
        return;
    shaping_ = shaping;
    const int size = state_.ClockSettings.SIZE;
    shapeWindow(size, width(), pos());
    // The fade goes over to the other means with the shaping.
    setWindowOpacity(fadePainted() ? 1.0 : paintedOpacity_);
    ui->PaintBox1->update();
}

bool TForm1::fadePainted() const
{
    // Wherever the disc is blended through its alpha, the fade is painted
    // into that alpha too: Wayland has no window opacity, and the X window
    // managers of some Wayland desktops (weston's, sway's XWayland) ignore
    // the opacity property, while a blended alpha shows on every one.
    return shaping_ != WindowShaping::Region;
}

void TForm1::ShowAtOpacity(int alpha)
{
    paintedOpacity_ = alpha / 255.0;
    if (!fadePainted()) {
        setWindowOpacity(paintedOpacity_);
        return;
    }
    ui->PaintBox1->update();
}

void TForm1::KeepOnScreen()
{
    // Wayland gives a window no say in its place.
    if (nativeWayland() || !isVisible())
        return;
    const QPoint place = KeepWhole(frameGeometry(), workAreas());
    if (place != frameGeometry().topLeft())
        move(place);
}

const QImage& TForm1::discCoverage()
{
    const QImage& frame = state_.FrameBitmap;
    if (discCoverage_.size() != frame.size() || discCoverage_.devicePixelRatio() != frame.devicePixelRatio()) {
        discCoverage_ = QImage(frame.size(), QImage::Format_ARGB32_Premultiplied);
        discCoverage_.fill(Qt::transparent);
        QPainter painter(&discCoverage_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(discCoverage_.rect()));
        painter.end();
        discCoverage_.setDevicePixelRatio(frame.devicePixelRatio());
    }
    return discCoverage_;
}

void TForm1::PixelRatioMayHaveChanged()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == state_.PixelRatio)
        return;
    // The face is made again at the new screen's pixels.
    state_.PixelRatio = ratio;
    cutToDeviceDisc();
    const QDate today = Now::current().date();
    PrepareFaceBitmaps(state_, !state_.ClockSettings.BITMAP.isEmpty(), false, today);
    FaceChanged();
}

void TForm1::FaceChanged()
{
    liveFrame_.FaceChanged();
    showFrame(Now::wallClock());
}

void TForm1::startFrameTimer()
{
    timer1_->start(TickDelay(Now::wallClock().time()));
    timer2_->frameTimerRunning(true);
}

void TForm1::stopFrameTimer()
{
    timer1_->stop();
    timer2_->frameTimerRunning(false);
}

void TForm1::showFrame(const QDateTime& now)
{
    describeTime(now.time());
    const QRegion changed = liveFrame_.Compose(state_, now);
    if (changed.isEmpty())
        return;
    // Painted at once rather than posted: no second wake-up of the event loop
    // for each tick.
    if (!pushFrame(changed))
        ui->PaintBox1->repaint(changed);
}

bool TForm1::pushFrame(const QRegion& changed)
{
    // A window cut to the disc by its region shows the frame's own pixels.
    // On X11 the changed ones go straight to the server, which costs far
    // less each second than the toolkit's repaint: its backing store, its
    // copy of that on the server, then a copy from there to the window.
    if (!directPaint_ || !regionShaped())
        return false;
    const QWindow* window = windowHandle();
    if (!window || !window->isExposed())
        return false;
    const qreal ratio = state_.FrameBitmap.devicePixelRatio();
    const int scale = qRound(ratio);
    if (scale < 1 || !qFuzzyCompare(ratio, qreal(scale)) || !qFuzzyCompare(ratio, state_.PixelRatio))
        return false;
    // The frame is drawn straight into memory the server reads from, once
    // moved there (again after each new face or size).
    if (!framePush_.Shared(state_.FrameBitmap))
        framePush_.Share(state_.FrameBitmap);
    const QImage& frame = state_.FrameBitmap;
    QList<QRect> pixels;
    pixels.reserve(changed.rectCount());
    for (const QRect& r : changed)
        pixels.append(QRect(r.topLeft() * scale, r.size() * scale));
    return framePush_.Push(winId(), frame, pixels, ui->PaintBox1->mapTo(this, QPoint()) * scale);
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

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's way to the menu: it opens at the clock's centre, with no
    // item highlighted until an arrow key is pressed.
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        popupMenu1_->popup(mapToGlobal(ui->PaintBox1->geometry().center()));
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
    stopFrameTimer();
    timer2_->stop();
    try {
        AskToSaveSettings(state_, [this](const QString& question, const QString& title) {
            return ConfirmYesNo(question, title, this);
        });
    } catch (...) {
        // The clock stays open: keep it running while the error is shown.
        startFrameTimer();
        timer2_->start();
        throw;
    }
}

void TForm1::paintEvent(QPaintEvent*)
{
    FormPaint();
}

void TForm1::FormPaint()
{
    // True-colour surfaces need no palette realised; the frame timer restarts
    // as after every repaint of the window, still on the change of second.
    startFrameTimer();
}

void TForm1::Timer1Timer()
{
    // Read the time once: the next tick is scheduled from the same instant
    // the frame shows.
    const QDateTime now = Now::wallClock();
    if (const int interval = NextTickInterval(now.time(), timer1_->interval()))
        timer1_->start(interval);
    showFrame(now);
    timer2_->frameTick();
}

void TForm1::Timer2Timer()
{
    // Off while the notification waits, so no second tick runs inside this
    // one; on again however the tick ends, so alarms never stop for good.
    timer2_->stop();
    const auto rearm = qScopeGuard([this] { timer2_->start(); });
    WindowAlarmNotification notification(*this, dialogs_.form5);
    if (const auto title = alarmScheduler_.tick(notification)) {
        SetApplicationTitle(*title);
        setWindowTitle(*title);
    }
}

void TForm1::PaintBox1Paint(QPainter& painter, const QRegion& area)
{
    const QImage& frame = state_.FrameBitmap;
    const qreal ratio = frame.devicePixelRatio();
    auto pixels = [ratio](const QRect& r) {
        return QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
    };
    const QList<QRect> bands = PaintBands(area, ratio);
    if (regionShaped()) {
        // One plain copy per rectangle keeps the image drawing on its fast path.
        for (const QRect& r : bands)
            if (ratio == 1.0)
                painter.drawImage(r.topLeft(), frame, r);
            else
                painter.drawImage(QRectF(r), frame, pixels(r));
        return;
    }
    // Per-pixel alpha: the frame, then cut to the disc with a soft edge; the
    // window starts each paint transparent, so the corners show what lies behind.
    const QImage& coverage = discCoverage();
    painter.setOpacity(paintedOpacity_);
    for (const QRect& r : bands)
        painter.drawImage(QRectF(r), frame, pixels(r));
    painter.setOpacity(1.0);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    for (const QRect& r : bands)
        painter.drawImage(QRectF(r), coverage, pixels(r));
}

void TForm1::PaintBox1MouseDown(Qt::MouseButton button, int x, int y)
{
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
    stopFrameTimer();
}

void TForm1::PaintBox1MouseMove(int x, int y)
{
    if (!dragging_)
        return;
    move(pos().x() + x - dragStartX_, pos().y() + y - dragStartY_);
}

void TForm1::PaintBox1MouseUp(Qt::MouseButton, int x, int y)
{
    if (!dragging_)
        return;
    move(pos().x() + x - dragStartX_, pos().y() + y - dragStartY_);
    dragging_ = false;
    startFrameTimer();
}

void TForm1::PaintBox1MouseEnter()
{
    ShowAtOpacity(HoverOpacity);
}

void TForm1::PaintBox1MouseLeave()
{
    const int opacity = dialogs_.form4 ? dialogs_.form4->trckbr1()->value() : FullOpacity;
    ShowAtOpacity(opacity);
}

void TForm1::Alarme1Click()
{
    if (dialogs_.form2)
        dialogs_.form2->Execute();
}

void TForm1::ListeClick()
{
    if (dialogs_.form3)
        dialogs_.form3->exec();
}

void TForm1::Plagehoraire1Click()
{
    if (dialogs_.form7)
        AddTimeRange(state_, *dialogs_.form7, this);
}

void TForm1::Listeplages1Click()
{
    if (dialogs_.form8)
        ListTimeRanges(*dialogs_.form8);
}

void TForm1::Options1Click()
{
    stopFrameTimer();
    timer2_->stop();
    if (dialogs_.form4) {
        TForm4& options = *dialogs_.form4;
        options.setSizeBox(state_.ClockSettings.SIZE);
        options.exec();
        state_.ClockSettings.SON = options.soundChoice();
        ApplyOptions();
    }
    startFrameTimer();
    timer2_->start();
}

void TForm1::ApplyOptions()
{
    if (!dialogs_.form4)
        return;
    ApplyOptionsToClock(state_, dialogs_.form4->choice(), Now::current().date());
    ForgetUnshownPicture(state_);
    const int size = state_.ClockSettings.SIZE;
    const int side = AppliedWindowSide(size);
    const QScreen* here = QGuiApplication::screenAt(frameGeometry().center());
    if (!here)
        here = screen();
    shapeWindow(size, side, here ? PlaceAfterSizeChange(frameGeometry(), side, here->availableGeometry()) : pos());
    // The new face at once, rather than a blank disc until the next tick,
    // without starting the frame timer the options dialog has stopped.
    FaceChanged();
}

void TForm1::Reduire1Click()
{
    stopFrameTimer();
    showMinimized();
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
    startFrameTimer();
}

void TForm1::Quitter1Click()
{
    close();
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
    const bool saved = RunReportingFailures([this] {
        AskToSaveSettings(state_, [this](const QString& question, const QString& title) {
            return ConfirmYesNo(question, title, this);
        });
    });
    if (saved)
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
