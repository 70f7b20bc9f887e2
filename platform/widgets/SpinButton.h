// SPDX-License-Identifier: MIT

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

    // Lets the keyboard drive the arrows: field (a read-only box beside them,
    // or the spin button itself) takes focus, and Up and Down in it step as
    // the arrows do, through the same upClick and downClick.
    void stepWithKeysOf(QWidget* field);
    // Names the two arrows for screen readers ("Heure suivante", ...).
    void setArrowNames(const QString& up, const QString& down);

signals:
    void upClick();
    void downClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QWidget* field_ = nullptr;
};

} // namespace vexlo
