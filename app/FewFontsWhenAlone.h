// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

namespace vexlo {

// A clock used once in the morning would hold the machine's whole font list,
// read for its menu or a dialog, for the rest of the day. Once the clock has
// stood alone for a while after its last other window (a menu, a dialog, a
// box) closed, its fonts are again only those of a few families, and what the
// whole list held is given back to the system. The next menu or window brings
// every font back before it measures a text (see StartupFonts.h).
class FewFontsWhenAlone : public QObject {
public:
    // The clock is the window of the class given; families are the ones it
    // keeps; after is how long it must have stood alone.
    FewFontsWhenAlone(const QMetaObject& clockClass, QStringList families, std::chrono::milliseconds after,
                      QObject* parent = nullptr);

    // Whether no window but the clock shows.
    bool clockAlone() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limitIfAlone();

    const QMetaObject& clockClass_;
    const QStringList families_;
    const std::chrono::milliseconds after_;
    QTimer timer_;
};

} // namespace vexlo
