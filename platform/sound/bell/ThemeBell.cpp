// SPDX-License-Identifier: MIT

#include "platform/sound/bell/ThemeBell.h"

#include <QMetaObject>

#include <canberra.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vexlo {

// What the plugin and its thread share. The thread keeps it alive, so that
// the plugin object may go first without waiting for a server that hangs.
struct ThemeBellWorker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::vector<std::function<void()>> requests;
    bool stopping = false;
    bool stopped = false;
    // Where the answers for a missing server go; null once the plugin is
    // gone. Read and written under the mutex only.
    QObject* receiver = nullptr;
};

namespace {

// One connection to the sound server, kept between beeps so that the sound
// theme's sample stays cached there.
class ServerConnection {
public:
    ~ServerConnection() { close(); }

    // Plays the theme's beep; false when no sound server (nor any other
    // output libcanberra knows) played it.
    bool playBell()
    {
        const bool wasOpen = context_ != nullptr;
        if (play())
            return true;
        // A server that went away since the last beep, or one started since:
        // once more with a fresh connection.
        close();
        return wasOpen && play();
    }

private:
    bool open()
    {
        if (context_)
            return true;
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return false;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_ID, "org.vexlo.Vexlo", CA_PROP_APPLICATION_NAME, "Vexlo",
                                CA_PROP_APPLICATION_ICON_NAME, "org.vexlo.Vexlo", nullptr);
        if (ca_context_open(context_) != CA_SUCCESS) {
            close();
            return false;
        }
        return true;
    }

    bool play()
    {
        return open()
               && ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Alarme",
                                  CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr)
                      == CA_SUCCESS;
    }

    void close()
    {
        if (context_)
            ca_context_destroy(context_);
        context_ = nullptr;
    }

    ca_context* context_ = nullptr;
};

void serve(const std::shared_ptr<ThemeBellWorker>& worker)
{
    ServerConnection server;
    std::unique_lock lock(worker->mutex);
    for (;;) {
        worker->wake.wait(lock, [&] { return worker->stopping || !worker->requests.empty(); });
        if (worker->stopping)
            break;
        // Beeps asked while the previous one was starting sound as one.
        std::vector<std::function<void()>> requests = std::exchange(worker->requests, {});
        lock.unlock();
        const bool played = server.playBell();
        lock.lock();
        if (!played && worker->receiver && requests.front())
            QMetaObject::invokeMethod(worker->receiver, requests.front(), Qt::QueuedConnection);
    }
    worker->stopped = true;
    worker->ended.notify_all();
}

} // namespace

ThemeBell::ThemeBell() : worker_(std::make_shared<ThemeBellWorker>())
{
    worker_->receiver = this;
    std::thread(serve, worker_).detach();
}

ThemeBell::~ThemeBell()
{
    std::unique_lock lock(worker_->mutex);
    worker_->receiver = nullptr;
    worker_->stopping = true;
    worker_->wake.notify_all();
    // A thread still waiting for a server that never answers is left to end
    // with the program: it holds nothing of this object.
    worker_->ended.wait_for(lock, std::chrono::seconds(1), [&] { return worker_->stopped; });
}

void ThemeBell::ring(std::function<void()> noServer)
{
    const std::lock_guard lock(worker_->mutex);
    worker_->requests.push_back(std::move(noServer));
    worker_->wake.notify_all();
}

} // namespace vexlo
