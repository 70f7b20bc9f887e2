// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/ActivatingDialog.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <memory>

class QFrame;
class QLineEdit;
class QPushButton;

namespace Ui {
class TForm8;
}

namespace vexlo {

struct ClockState;

// The time range list: one row per range of the clock's range table, each
// with its own "Supprimer" button. Every row is rewritten from the table.
class TForm8 : public ActivatingDialog {
    Q_OBJECT
public:
    static constexpr QPoint DesignedPosition{256, 130};

    explicit TForm8(ClockState& state, QWidget* parent = nullptr);
    ~TForm8() override;

private:
    struct Row {
        QLineEdit* start;
        QLineEdit* end;
        QFrame* colourBox;
        QPushButton* deleteButton;
    };
    // What a screen reader says of the row's controls.
    void describeRow(std::int32_t row, const QString& words);

    void FormActivate() override;        // the list opened ("Liste plages")
    void Button1Click(std::int32_t row); // a row's "Supprimer" pressed
    void ClearRangeRows();
    void ShowRangeRow(std::int32_t row);
    void ShowRangeRows();

    std::unique_ptr<Ui::TForm8> ui;
    ClockState& state_;
    std::array<Row, 4> rows_{};
};

} // namespace vexlo
