// SPDX-License-Identifier: MIT

#pragma once

#include "alarms/AlarmScheduler.h"
#include "app/PointerHover.h"
#include "platform/desktop/CompositorWatch.h"
#include "state/ClockState.h"

#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QKeyEvent;
class QTime;

namespace Ui {
class TForm1;
}

namespace vexlo {

class ClockShape;
class ClockTimers;
class FramePresenter;
class PaintBox;
class TForm5;
struct OptionsChoice;

// The round clock window: the application's main window.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Keeps its settings file in programDirectory, or in the user's settings
    // folder when programDirectory cannot be written.
    explicit TForm1(const QString& programDirectory, QWidget* parent = nullptr);
    ~TForm1() override;

    // The menu the right button and the menu keys open (see ClockMenu).
    void setMenu(QMenu* menu) { menu_ = menu; }
    // Gives the dialog that shows an alarm when it comes due, asked for only
    // then.
    void setAlarmNotification(std::function<TForm5*()> notification) { notification_ = std::move(notification); }

    ClockState& state() { return state_; }
    ClockTimers& timers() const { return *timers_; }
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
    void ApplyOptions(const OptionsChoice& choice);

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
    void FormCreate(const QString& programDirectory);              // the program started
    void FormClose();                                              // the window is closing ("Quitter")
    void FormPaint();                                              // the window was uncovered or repainted
    void Timer2Timer();                                            // the alarm timer ticked (every 2 s)
    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y); // a button pressed on the clock
    void PaintBox1MouseMove(int x, int y);                         // the pointer moved over the clock
    void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);   // a button released over the clock
    void PaintBox1MouseEnter();                                    // the pointer came over the clock
    void PaintBox1MouseLeave();                                    // the pointer left the clock
    void AppliOnrestore();                                         // the minimised clock was restored
    void showFrame(const QDateTime& now);
    // Shows the clock faded or not, as the pointer over it asks, when that
    // changed.
    void followHover(bool changed);
    // The question asked on closing; throws when the file cannot be written.
    void askToSave();
    // Moves the window with the pointer, now at (x, y) on the disc.
    void dragTo(int x, int y);
    void popupMenu(const QPoint& globalPosition) const;
    // Tells screen readers the time the clock shows, once per new minute.
    void describeTime(const QTime& time);

    std::unique_ptr<Ui::TForm1> ui;
    ClockState state_;
    AlarmScheduler alarmScheduler_{state_};
    std::unique_ptr<ClockShape> shape_;
    std::unique_ptr<FramePresenter> presenter_;
    ClockTimers* timers_;
    QMenu* menu_ = nullptr;
    std::function<TForm5*()> notification_;
    PointerHover hover_;
    bool dragging_ = false;
    bool closing_ = false;
    // The minute of the day the accessible description names; -1 before the first.
    int describedMinuteOfDay_ = -1;
    int dragStartX_ = 0;
    int dragStartY_ = 0;
};

} // namespace vexlo
