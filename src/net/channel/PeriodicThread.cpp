/*
 * Repeats a function on its own named thread, with a pause after each round, until the destructor
 * stops and joins it. The mutex is held during a round and released only while waiting, so
 * destruction waits for a running round, and a round must never destroy its own thread object.
 */
#include "net/channel/PeriodicThread.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/scene/FrameLoop.h"

namespace BraskClient::Net {
namespace {

constexpr size_t kLongestThreadName = 15;

}  // namespace

struct PeriodicThread::State {
    void Run(const std::string& name, std::chrono::duration<double> pause, const std::function<void()>& round) {
        // Linux refuses thread names longer than 15 characters.
        pthread_setname_np(pthread_self(), name.substr(0, kLongestThreadName).c_str());
        std::unique_lock lock(mutex);
        do {
            engine::Guarded(name, round);
        } while (!stopped.wait_for(lock, pause, [this] { return isStopped; }));
    }

    std::mutex mutex;
    std::condition_variable stopped;
    bool isStopped = false;
    std::thread thread;
};

PeriodicThread::PeriodicThread(std::string_view name, double pauseSeconds, std::function<void()> round)
    : m_state(std::make_unique<State>()) {
    m_state->thread = std::thread(&State::Run, m_state.get(), std::string(name),
                                  std::chrono::duration<double>(pauseSeconds), std::move(round));
}

PeriodicThread::~PeriodicThread() {
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->isStopped = true;
    }
    m_state->stopped.notify_one();
    m_state->thread.join();
}

}  // namespace BraskClient::Net
