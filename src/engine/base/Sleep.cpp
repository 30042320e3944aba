/*
 * Waits on a condition that is never true, so that only the time running out or a stop request
 * ends it.
 */
#include "engine/base/Sleep.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

bool Sleep(double seconds, const std::stop_token& stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, std::chrono::duration<double>(seconds), [] { return false; });
    return !stop.stop_requested();
}

}  // namespace engine
