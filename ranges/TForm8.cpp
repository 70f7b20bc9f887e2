// SPDX-License-Identifier: MIT

#include "ranges/TForm8.h"

#include "platform/paint/Canvas.h"
#include "platform/widgets/StandardIcon.h"
#include "ranges/RangeRowWords.h"
#include "ranges/RangeTableEdits.h"
#include "ranges/RangeTimeText.h"
#include "state/ClockState.h"
#include "ui_TForm8.h"

#include <QStyle>

#include <algorithm>

namespace vexlo {

namespace {
// Shows the table's ranges in four fixed rows and lets each row's button delete its range. Rows
// count from 1 while both arrays count from 0, hence the row - 1 throughout. Nothing is cached: on
// activation and after each press all rows are cleared and filled again from the table. Deletions
// act on the shared state at once, so closing the dialog has nothing to save or undo.
constexpr int ButtonFace = 15;

// Changes only the Window role in a copy of the box's palette, leaving its other colours as they
// were.
void fillColourBox(QFrame* box, Colour colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(ResolveColour(colour)));
    box->setPalette(palette);
}
} // namespace

TForm8::TForm8(ClockState& state, QWidget* parent)
    : ActivatingDialog(parent),
      ui(std::make_unique<Ui::TForm8>()),
      state_(state)
{
    ui->setupUi(this);
    setFixedSize(size());
    move(DesignedPosition);

    // The order here ties each row to its range: the first entry shows Ranges[0], and its button
    // deletes row 1.
    rows_ = {Row{ui->Edit1, ui->Edit2, ui->Panel2, ui->Button1}, Row{ui->Edit3, ui->Edit4, ui->Panel3, ui->Button2},
             Row{ui->Edit5, ui->Edit6, ui->Panel4, ui->Button3}, Row{ui->Edit7, ui->Edit8, ui->Panel5, ui->Button4}};
    for (std::int32_t row = 1; row <= 4; ++row) {
        const Row& controls = rows_[static_cast<std::size_t>(row - 1)];
        // The row is captured by value, since the loop variable is gone by the time of a click.
        connect(controls.deleteButton, &QPushButton::clicked, this, [this, row] { Button1Click(row); });
        controls.start->setAccessibleName(QStringLiteral("Début de la plage %1").arg(row));
        controls.end->setAccessibleName(QStringLiteral("Fin de la plage %1").arg(row));
        controls.colourBox->setAccessibleName(QStringLiteral("Couleur de la plage %1").arg(row));
        controls.deleteButton->setAccessibleName(QStringLiteral("Supprimer la plage %1").arg(row));
    }
    ui->BitBtn1->setIcon(StandardIconWhenDrawn(QStyle::SP_DialogOkButton));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TForm8::~TForm8() = default;

void TForm8::FormActivate()
{
    ShowRangeRows();
}

void TForm8::Button1Click(std::int32_t row)
{
    // The result can be ignored: a press on an empty row leaves the table unchanged.
    DeleteRange(state_.TimeRangeTable, row);
    // Rewritten even when nothing was deleted: typed text never survives a press.
    ShowRangeRows();
}

// Puts all four rows in the empty state, spoken text included, so rows without a range need no
// further work.
void TForm8::ClearRangeRows()
{
    for (const Row& row : rows_) {
        row.start->clear();
        row.end->clear();
        fillColourBox(row.colourBox, systemColourCode(ButtonFace));
    }
    for (std::int32_t row = 1; row <= 4; ++row)
        describeRow(row, EmptyRangeRowWords(row));
}

// The accessible names set in the constructor stay fixed; only this description follows the row's
// content.
void TForm8::describeRow(std::int32_t row, const QString& words)
{
    const Row& controls = rows_[static_cast<std::size_t>(row - 1)];
    for (QWidget* control : {static_cast<QWidget*>(controls.colourBox), static_cast<QWidget*>(controls.deleteButton)})
        control->setAccessibleDescription(words);
}

// The row must be from 1 to 4 and hold a range in use, as neither index is checked here.
void TForm8::ShowRangeRow(std::int32_t row)
{
    const TimeRange& range = state_.TimeRangeTable.Ranges[static_cast<std::size_t>(row - 1)];
    const Row& controls = rows_[static_cast<std::size_t>(row - 1)];
    controls.start->setText(ListTimeText(range.StartHour, range.StartMinute));
    controls.end->setText(ListTimeText(range.EndHour, range.EndMinute));
    fillColourBox(controls.colourBox, range.RangeColour);
    describeRow(row, RangeRowWords(row, range));
}

void TForm8::ShowRangeRows()
{
    // Clearing first matters after a deletion: going from three ranges to two, row 3 would
    // otherwise keep its old times.
    ClearRangeRows();
    // A count above the capacity is cut to it, and a negative one runs no loop.
    const std::int32_t count = std::min(state_.TimeRangeTable.RangeCount, TimeRangeList::Capacity);
    for (std::int32_t row = 1; row <= count; ++row)
        ShowRangeRow(row);
}

} // namespace vexlo
