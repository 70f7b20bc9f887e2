// SPDX-License-Identifier: MIT

#pragma once

class QAbstractItemView;

namespace vexlo {

// Gives every row of a list or tree the same height in pixels, whatever its
// font asks for, so that the rows fill the view's designed height.
void SetRowHeight(QAbstractItemView* view, int height);

} // namespace vexlo
