// SPDX-License-Identifier: MIT

#pragma once

#include <QSpinBox>

namespace vexlo {

// A spin box that takes any digits while they are typed and, when the text is
// taken (the box loses the focus, Enter, interpretText), holds the typed
// number within its range, where QSpinBox refuses keys that lead out of the
// range and puts back its previous value. An empty text gives the minimum.
// The arrows step as in any spin box.
class ClampingSpinBox : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

} // namespace vexlo
