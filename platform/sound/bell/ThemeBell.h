// SPDX-License-Identifier: MIT

#pragma once

#include "platform/sound/DesktopBell.h"

#include <QObject>

#include <memory>

namespace vexlo {

struct ThemeBellWorker;

// The desktop-bell plugin: the sound theme's "bell" event played with
// libcanberra. The sound server is reached from a thread of the plugin's own,
// so a server that is slow or never answers cannot hold the clock up.
class ThemeBell : public QObject, public DesktopBell {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VexloDesktopBell_iid)
    Q_INTERFACES(vexlo::DesktopBell)
public:
    ThemeBell();
    ~ThemeBell() override;

    void ring(std::function<void()> noServer) override;

private:
    std::shared_ptr<ThemeBellWorker> worker_;
};

} // namespace vexlo
