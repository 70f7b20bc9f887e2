// SPDX-License-Identifier: MIT

#pragma once

#include "alarms/AlarmScheduler.h"
#include "app/SchedulerTimer.h"
#include "platform/desktop/CompositorWatch.h"
#include "platform/desktop/X11FramePush.h"
#include "render/LiveFrame.h"
#include "state/ClockState.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
class QKeyEvent;
class QPainter;
class QTime;
class QSessionManager;

namespace Ui {
class TForm1;
}

namespace vexlo {

class PaintBox;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;

// The dialogs the clock window opens; created after it, in order.
struct ClockDialogs {
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
    TForm4* form4 = nullptr;
    TForm5* form5 = nullptr;
    TForm6* form6 = nullptr;
    TForm7* form7 = nullptr;
    TForm8* form8 = nullptr;
};

// The round clock window: the application's main window.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Keeps its settings file in programDirectory, or in the user's settings
    // folder when programDirectory cannot be written.
    explicit TForm1(const QString& programDirectory, QWidget* parent = nullptr);
    ~TForm1() override;

    void setDialogs(const ClockDialogs& dialogs) { dialogs_ = dialogs; }

    ClockState& state() { return state_; }
    QTimer* Timer1() const { return timer1_; }
    SchedulerTimer* Timer2() const { return timer2_; }
    QMenu* PopupMenu1() const { return popupMenu1_; }
    PaintBox* PaintBox1() const;
    bool dragging() const { return dragging_; }

    // To be called after the face was prepared again (new options, new
    // picture, new size): paints the face again and shows the whole clock at
    // once, whether or not the frame timer runs.
    void FaceChanged();

    // Makes the face again when the screen the clock is now on has another
    // device pixel ratio.
    void PixelRatioMayHaveChanged();

    // Rebuilds window and face from the options dialog's choices.
    void ApplyOptions();

    // Asked to stop from outside (a signal, the desktop): the same close as
    // "Quitter", with its question when changes were counted.
    void QuitRequested();

    // The session is ending: when changes were counted and the session lets
    // the program ask, the question of closing, and the save on yes; the
    // changes are not asked about again afterwards.
    void CommitSettings(bool interactionAllowed);

    // Brings the clock before the other windows, back from the task bar if
    // it was minimised.
    void BringForward();

    // Shows the clock at this opacity (0 to 255): painted by the clock into
    // its alpha wherever the disc is blended through it, else through the
    // window system's window opacity.
    void ShowAtOpacity(int alpha);

    // Moves the clock back whole inside the nearest screen's work area when
    // it no longer lies whole inside one.
    void KeepOnScreen();

    // Follows the desktop's compositing: a smooth-edged disc over per-pixel
    // alpha, or the window cut to the disc by a region.
    void SetShaping(WindowShaping shaping);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(const QString& programDirectory); // the program started
    void FormClose(); // the window is closing ("Quitter")
    void FormPaint(); // the window was uncovered or repainted
    void Timer1Timer(); // the frame timer ticked (each second)
    void Timer2Timer(); // the alarm timer ticked (every 2 s)
    void PaintBox1Paint(QPainter& painter, const QRegion& area); // the clock needs painting
    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y); // a button pressed on the clock
    void PaintBox1MouseMove(int x, int y); // the pointer moved over the clock
    void PaintBox1MouseUp(Qt::MouseButton button, int x, int y); // a button released over the clock
    void PaintBox1MouseEnter(); // the pointer came over the clock
    void PaintBox1MouseLeave(); // the pointer left the clock
    void Alarme1Click(); // menu "Alarme"
    void ListeClick(); // menu "Liste alarmes"
    void Plagehoraire1Click(); // menu "Plage horaire"
    void Listeplages1Click(); // menu "Liste plages"
    void Options1Click(); // menu "Options"
    void Reduire1Click(); // menu "Réduire"
    void Quitter1Click(); // menu "Quitter"
    void AppliOnrestore(); // the minimised clock was restored
    void buildPopupMenu();
    void showFrame(const QDateTime& now);
    // Sends the changed area of the frame straight to the window where the
    // window system allows; false when it must be repainted instead.
    bool pushFrame(const QRegion& changed);
    // Tells screen readers the time the clock shows, once per new minute.
    void describeTime(const QTime& time);
    void startFrameTimer();
    void stopFrameTimer();
    // A square window of the given side at topLeft, round over the clock's
    // diameter, with the paint box over the disc.
    void shapeWindow(int size, int side, const QPoint& topLeft);
    // Without a compositor at a pixel ratio above 1 on X11, the window's
    // region set again at device pixels.
    void cutToDeviceDisc();
    // The window is cut to the disc by a region rather than by alpha.
    bool regionShaped() const { return shaping_ == WindowShaping::Region; }
    bool fadePainted() const;
    // The smooth disc's coverage, made again when the frame's size changes.
    const QImage& discCoverage();

    std::unique_ptr<Ui::TForm1> ui;
    ClockState state_;
    AlarmScheduler alarmScheduler_{state_};
    ClockDialogs dialogs_;
    LiveFrame liveFrame_;
    X11FramePush framePush_;
    bool directPaint_ = true;
    QTimer* timer1_;
    SchedulerTimer* timer2_;
    QMenu* popupMenu1_;
    bool dragging_ = false;
    WindowShaping shaping_ = WindowShaping::Region;
    // The opacity last asked for, painted or given to the window system.
    qreal paintedOpacity_ = 1.0;
    // The window's region was last set at device pixels (cutToDeviceDisc).
    bool cutAtDevicePixels_ = false;
    QImage discCoverage_;
    bool closing_ = false;
    // The minute of the day the accessible description names; -1 before the first.
    int describedMinuteOfDay_ = -1;
    int dragStartX_ = 0;
    int dragStartY_ = 0;
};

} // namespace vexlo
