// SPDX-License-Identifier: MIT

#pragma once

class QDialog;
class QWidget;

namespace vexlo {

struct ClockState;

// "Plage horaire": a new range joins the table at once, so the clock draws it
// while the editor is open; it stays only if the editor is closed with OK.
// With every range in use the user is told so and nothing opens.
void AddTimeRange(ClockState& state, QDialog& editor, QWidget* messageParent);

// "Liste plages": the list deletes ranges itself; how it closes changes nothing.
void ListTimeRanges(QDialog& list);

} // namespace vexlo
