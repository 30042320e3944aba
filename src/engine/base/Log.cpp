#include "engine/base/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Listeners {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Listener>> entries;
    int nextId = 1;
    bool notifying = false;
};

// Never destroyed, so that destructors of statics may still log.
Listeners& GetListeners() {
    static auto& listeners = *new Listeners;
    return listeners;
}

std::atomic<bool> s_enabled = true;
std::atomic<bool> s_alwaysOnTerminal = false;

void Print(LogType type, std::string_view message, std::string_view trace) {
    constexpr std::string_view kPrefixes[] = {"error: ", "assert: ", "warning: ", "", "exception: "};
    const std::string line =
        fmt::format("{}{}{}{}\n", kPrefixes[static_cast<int>(type)], message, trace.empty() ? "" : "\n  in ", trace);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Notify(LogType type, std::string_view message, std::string_view trace) {
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    if (std::exchange(listeners.notifying, true)) {
        return;
    }
    for (const auto& [id, listener] : std::vector(listeners.entries)) {
        if (std::ranges::none_of(listeners.entries, [&id](const auto& entry) { return entry.first == id; })) {
            continue;
        }
        try {
            listener(type, message, trace);
        } catch (const std::exception& error) {
            Print(LogType::Exception, error.what(), "a log listener");
        } catch (...) {
            // Anything else would leave the listeners silenced for good.
            Print(LogType::Exception, "an unknown exception", "a log listener");
        }
    }
    listeners.notifying = false;
}

}  // namespace

void Log::Write(LogType type, std::string_view message, std::string_view trace) {
    const bool passes = s_enabled || type == LogType::Exception;
    if (passes || s_alwaysOnTerminal) {
        Print(type, message, trace);
    }
    if (passes) {
        Notify(type, message, trace);
    }
}

int Log::AddListener(Listener listener) {
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    listeners.entries.emplace_back(listeners.nextId, std::move(listener));
    return listeners.nextId++;
}

void Log::RemoveListener(int id) {
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    std::erase_if(listeners.entries, [id](const auto& entry) { return entry.first == id; });
}

bool Log::IsEnabled() {
    return s_enabled;
}

void Log::SetEnabled(bool enabled) {
    s_enabled = enabled;
}

void Log::SetAlwaysOnTerminal(bool always) {
    s_alwaysOnTerminal = always;
}

}  // namespace engine
