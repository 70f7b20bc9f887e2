#pragma once

#include <QWidget>

class QToolButton;

namespace vexlo {

// Two arrow buttons stacked vertically, each repeating while held down. A box
// opening over the window lets go of a held arrow.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void upClick();
    void downClick();

protected:
    bool event(QEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace vexlo
