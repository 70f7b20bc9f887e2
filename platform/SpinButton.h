#pragma once

#include <QWidget>

class QToolButton;

namespace vexlo {

// Two arrow buttons stacked vertically, each repeating while held down.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void upClick();
    void downClick();

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace vexlo
