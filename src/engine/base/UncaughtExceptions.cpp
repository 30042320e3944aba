/*
 * Keeps a process-wide list of callbacks and passes exceptions to them, with one mutex around
 * adding, removing and notifying.
 */
#include "engine/base/UncaughtExceptions.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine::UncaughtExceptions {
namespace {

struct Listeners {
    std::mutex mutex;
    int lastId = 0;
    std::vector<std::pair<int, std::function<void(const std::exception&)>>> all;
};

Listeners& GetListeners() {
    // Never destroyed, so threads that still run while the process exits can use it.
    static auto& listeners = *new Listeners;
    return listeners;
}

}  // namespace

int AddListener(std::function<void(const std::exception&)> listener) {
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    listeners.all.emplace_back(++listeners.lastId, std::move(listener));
    return listeners.lastId;
}

// Waits for a running `Notify`, so the listener is not called after this returns. An unknown id
// does nothing.
void RemoveListener(int id) {
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    std::erase_if(listeners.all, [id](const auto& each) { return each.first == id; });
}

void Notify(const std::exception& error) {
    Listeners& listeners = GetListeners();
    // Held during the calls, so a listener must not add or remove listeners.
    const std::lock_guard lock(listeners.mutex);
    for (const auto& [id, listener] : listeners.all) {
        listener(error);
    }
}

}  // namespace engine::UncaughtExceptions
