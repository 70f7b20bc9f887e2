#pragma once

#include "alarms/AlarmScheduler.h"
#include "render/LiveFrame.h"
#include "state/ClockState.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
class QPainter;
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
    QTimer* Timer2() const { return timer2_; }
    QMenu* PopupMenu1() const { return popupMenu1_; }
    PaintBox* PaintBox1() const;
    bool dragging() const { return dragging_; }

    // To be called after the face was prepared again (new options, new
    // picture, new size): paints the face again and shows the whole clock at
    // once, whether or not the frame timer runs.
    void FaceChanged();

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

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QString& programDirectory);
    void FormClose();
    void FormPaint();
    void Timer1Timer();
    void Timer2Timer();
    void PaintBox1Paint(QPainter& painter, const QRegion& area);
    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
    void PaintBox1MouseMove(int x, int y);
    void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
    void PaintBox1MouseEnter();
    void PaintBox1MouseLeave();
    void Alarme1Click();
    void ListeClick();
    void Plagehoraire1Click();
    void Listeplages1Click();
    void Options1Click();
    void Reduire1Click();
    void Quitter1Click();
    void AppliOnrestore();
    void buildPopupMenu();
    void showFrame(const QDateTime& now);
    void startFrameTimer();
    // A square window of the given side at topLeft, round over the clock's
    // diameter, with the paint box over the disc.
    void shapeWindow(int size, int side, const QPoint& topLeft);

    std::unique_ptr<Ui::TForm1> ui;
    ClockState state_;
    AlarmScheduler alarmScheduler_{state_};
    ClockDialogs dialogs_;
    LiveFrame liveFrame_;
    QTimer* timer1_;
    QTimer* timer2_;
    QMenu* popupMenu1_;
    bool dragging_ = false;
    bool closing_ = false;
    int dragStartX_ = 0;
    int dragStartY_ = 0;
};

} // namespace vexlo
