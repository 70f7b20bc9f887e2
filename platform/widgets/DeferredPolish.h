// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace vexlo {

// Every widget asks to be polished as soon as it is made, which under a style
// sheet builds its rules there and then: for a window that may never open, a
// cost held for the whole run. This withdraws those requests for a hidden
// window and all it holds; showing it polishes them, as it always does.
void DeferPolishUntilShown(QWidget& window);

} // namespace vexlo
